// CVQRegistro: one open registry key of this machine or of a remote one, with typed
// reads that fall back to a default and writes that skip empty values when told to.
//
// Every operation returns (or passes on) the registry's error code, 0 on success; none
// throws. Reads only accept data of their own kind: a DWORD read of a value that is
// not a REG_DWORD, or a string read of a value that is not a string, fails (and gives
// the default) instead of reinterpreting its bytes. Predefined root keys are never
// closed, so a wrapper around one may be destroyed safely.
//
// REQUIRES: one thread at a time per wrapper. Value names: empty = the default value.
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

// The family's key, under the current user or the local machine.
inline constexpr const char* kChaveFamilia = "Software\\VQ Davevuzi\\";

class CVQRegistro {
 public:
  CVQRegistro();
  explicit CVQRegistro(HKEY hChave);
  explicit CVQRegistro(const std::string& maquina_remota);
  ~CVQRegistro();
  CVQRegistro(const CVQRegistro&) = delete;
  CVQRegistro& operator=(const CVQRegistro&) = delete;

  // Local machine, no key, empty values written.
  void Limpa();

  HKEY GetChave() const { return m_hChave; }
  bool EstaAberta() const { return m_hChave != nullptr; }
  void Anexa(HKEY hChave) { m_hChave = hChave; }
  HKEY Desanexa();
  void SetGravaVazios(BOOL bGrava) { m_bGravaVazios = bGrava; }
  BOOL GetGravaVazios() const { return m_bGravaVazios; }

  // hRaizUsada = hRaiz, or the remote machine's hRaiz when one is set; the caller
  // closes a remote handle.
  LONG Conecta(HKEY hRaiz, HKEY* hRaizUsada);
  // Closes the key held and opens sub-key under hRaiz for reading (and writing).
  LONG Abre(HKEY hRaiz, const std::string& subchave, bool bGravacao = false);
  LONG AbreUsuario(const std::string& nome, bool bGravacao = false);
  LONG AbreMaquina(const std::string& nome, bool bGravacao = false);
  // Closes the key held and creates or opens sub-key with all access.
  LONG Cria(HKEY hRaiz, const std::string& subchave);
  LONG CriaUsuario(const std::string& nome);
  LONG CriaMaquina(const std::string& nome);
  // Closes the key unless it is a predefined root key.
  LONG Fecha();

  DWORD LeDWORD(const std::string& valor, DWORD padrao);
  // The text up to its first NUL; padrao (or "" when null) on any failure. With
  // bExpande, %NAME% of an expandable string is replaced from the environment.
  std::string LeString(const std::string& valor, const char* padrao = nullptr, bool bExpande = false);
  // *tamanho: the buffer's size in, the data's size out.
  LONG LeBinario(const std::string& valor, void* buffer, DWORD* tamanho);
  // The value's type; 0 when it cannot be read.
  DWORD GetTipoValor(const std::string& valor);
  DWORD QuantidadeSubchaves();
  DWORD QuantidadeValores();
  void ListaSubchaves(std::vector<std::string>& lista);
  void ListaValores(std::vector<std::string>& lista);

  // With empty values off, a write of 0, of an empty (or null) text or of no bytes
  // is skipped and returns 0.
  LONG GravaDWORD(const std::string& valor, DWORD dado);
  LONG GravaString(const std::string& valor, const char* texto);
  LONG GravaBinario(const std::string& valor, const void* dados, DWORD tamanho);
  LONG ExcluiChave(const std::string& subchave);
  LONG ExcluiValor(const std::string& valor);
  // Deletes every value of the key; the first failure, or 0.
  LONG ExcluiValores();

 private:
  enum class Lista { kSubchaves, kValores };
  void ListaNomes(Lista qual, std::vector<std::string>& lista);

  HKEY m_hChave;
  BOOL m_bGravaVazios;
  std::string m_strMaquina;
};

// True for HKEY_CLASSES_ROOT ... HKEY_DYN_DATA.
bool EhChavePredefinida(HKEY hChave);
