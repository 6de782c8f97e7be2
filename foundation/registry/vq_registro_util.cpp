/*
 * Each value helper builds its own CVQRegistro for the machine, reaches the key and passes on a
 * single operation, so calls share no state here. Writers go through Cria and make a missing key;
 * readers and the deletion go through Abre and leave the registry's keys as they were. Readers
 * turn a failed open into the default, the others return its code.
 */
#include "foundation/registry/vq_registro_util.h"

LONG GravaRegistroString(HKEY hRaiz, const std::string& subchave, const std::string& valor, const char* texto,
                         const std::string& maquina) {
  CVQRegistro registro(maquina);
  LONG resultado = registro.Cria(hRaiz, subchave);
  if (resultado != ERROR_SUCCESS) return resultado;
  return registro.GravaString(valor, texto);
}

LONG GravaRegistroDWORD(HKEY hRaiz, const std::string& subchave, const std::string& valor, DWORD dado,
                        const std::string& maquina) {
  CVQRegistro registro(maquina);
  LONG resultado = registro.Cria(hRaiz, subchave);
  if (resultado != ERROR_SUCCESS) return resultado;
  return registro.GravaDWORD(valor, dado);
}

std::string LeRegistroString(HKEY hRaiz, const std::string& subchave, const std::string& valor, const char* padrao,
                             bool bExpande, const std::string& maquina) {
  CVQRegistro registro(maquina);
  // A null default becomes "", because a std::string must not be built from a null pointer.
  if (registro.Abre(hRaiz, subchave) != ERROR_SUCCESS) return padrao ? padrao : "";
  return registro.LeString(valor, padrao, bExpande);
}

DWORD LeRegistroDWORD(HKEY hRaiz, const std::string& subchave, const std::string& valor, DWORD padrao,
                      const std::string& maquina) {
  CVQRegistro registro(maquina);
  if (registro.Abre(hRaiz, subchave) != ERROR_SUCCESS) return padrao;
  return registro.LeDWORD(valor, padrao);
}

LONG ExcluiRegistroValor(HKEY hRaiz, const std::string& subchave, const std::string& valor,
                         const std::string& maquina) {
  CVQRegistro registro(maquina);
  LONG resultado = registro.Abre(hRaiz, subchave, true);
  if (resultado != ERROR_SUCCESS) return resultado;
  return registro.ExcluiValor(valor);
}

LONG TestaRegistroRemoto(const std::string& maquina) {
  HKEY hRemota = nullptr;
  LONG resultado = RegConnectRegistryA(maquina.c_str(), HKEY_LOCAL_MACHINE, &hRemota);
  if (resultado != ERROR_SUCCESS) return resultado;
  HKEY hSistema = nullptr;
  // Asking for write access too makes a machine that can be reached but refuses writing fail the
  // test.
  resultado = RegOpenKeyExA(hRemota, "SYSTEM", 0, KEY_READ | KEY_WRITE, &hSistema);
  if (resultado == ERROR_SUCCESS) RegCloseKey(hSistema);
  // The connection is closed whether or not SYSTEM opened, and resultado keeps the code of the
  // open.
  RegCloseKey(hRemota);
  return resultado;
}

void GetPortasSeriais(std::vector<std::string>& portas) {
  // Clearing comes before the open, so a machine without the key gives an empty list.
  portas.clear();
  CVQRegistro registro;
  if (registro.Abre(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM") != ERROR_SUCCESS) return;
  std::vector<std::string> valores;
  registro.ListaValores(valores);
  for (const std::string& valor : valores) {
    // The port name is the value's data, not its name: \Device\Serial0 holds COM1. A value that
    // cannot be read as text gives "" and is skipped.
    std::string porta = registro.LeString(valor, "", false);
    if (!porta.empty()) portas.push_back(porta);
  }
  registro.Fecha();
}
