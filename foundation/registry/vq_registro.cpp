/*
 * Wraps one registry key handle: opening or creating a key puts the handle in the object, and the
 * reads, writes, listings and deletions then work on it. Opening and creating first pick the root,
 * local or on the remote machine, then close the key held before and store the new one. Closing
 * spares the predefined roots. Text reads may also expand environment variables, using the helpers
 * at the top.
 */
#include "foundation/registry/vq_registro.h"

#include "foundation/system/vq_caminhos.h"
#include "platform/process.h"

namespace {

constexpr REGSAM kLeitura = KEY_READ;                  // 0x20019
constexpr REGSAM kLeituraGravacao = KEY_READ | KEY_WRITE;  // 0x2001F

// The value of an environment variable; false when it is not set.
bool VariavelAmbiente(const std::string& nome, std::string& valor) {
  DWORD tamanho = GetEnvironmentVariableA(nome.c_str(), nullptr, 0);
  // With no buffer, the call returns the size needed including the terminator, so 0 means there is
  // no such variable.
  if (tamanho == 0) return false;
  std::string buffer(tamanho, '\0');
  DWORD n = GetEnvironmentVariableA(nome.c_str(), buffer.data(), tamanho);
  // On success the second call returns the length without the terminator, so it must be below the
  // buffer size; a larger number means the variable grew between the calls.
  if (n == 0 || n >= tamanho) return false;
  buffer.resize(n);
  valor = buffer;
  return true;
}

// %NAME% replaced by the variable's value; an unknown name is kept with its '%'s.
std::string ExpandeVariaveisAmbiente(const std::string& texto) {
  std::string resultado;
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t inicio = texto.find('%', i);
    if (inicio == std::string::npos) break;
    resultado.append(texto, i, inicio - i);
    std::size_t fim = texto.find('%', inicio + 1);
    std::string valor;
    // A name needs a closing percent sign and at least one character, so "%%" is not a name.
    if (fim != std::string::npos && fim > inicio + 1 &&
        VariavelAmbiente(texto.substr(inicio + 1, fim - inicio - 1), valor)) {
      resultado += valor;
      i = fim + 1;
    } else {
      // Only the opening percent sign is consumed, so the next one may still open a name. With X
      // set to "a", "50%%X%" keeps the first sign, expands the rest and gives "50%a". Replaced
      // text is not scanned again.
      resultado += '%';
      i = inicio + 1;
    }
  }
  if (i < texto.size()) resultado.append(texto, i, std::string::npos);
  return resultado;
}

bool EhTipoTexto(DWORD tipo) { return tipo == REG_SZ || tipo == REG_EXPAND_SZ || tipo == REG_MULTI_SZ; }

}  // namespace

// Compares handle values only. Fecha relies on it to leave the roots open.
bool EhChavePredefinida(HKEY hChave) {
  for (HKEY raiz : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                    HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA})
    if (hChave == raiz) return true;
  return false;
}

CVQRegistro::CVQRegistro() { Limpa(); }

// Takes over the handle: the destructor closes it unless it is a predefined root or Desanexa has
// released it.
CVQRegistro::CVQRegistro(HKEY hChave) {
  Limpa();
  m_hChave = hChave;
}

// Only stores the name; the remote machine is first contacted by Conecta. Limpa has to run before
// the assignment because it clears the name.
CVQRegistro::CVQRegistro(const std::string& maquina_remota) {
  Limpa();
  m_strMaquina = maquina_remota;
}

CVQRegistro::~CVQRegistro() { Fecha(); }

// Resets the members without closing anything, so a key still held must be closed with Fecha
// first. The constructors depend on it to give the handle and the flag their first values.
void CVQRegistro::Limpa() {
  m_strMaquina.clear();
  m_hChave = nullptr;
  m_bGravaVazios = TRUE;
}

// Ownership passes to the caller, who must close the key; the destructor then finds nothing to
// close.
HKEY CVQRegistro::Desanexa() {
  HKEY hChave = m_hChave;
  m_hChave = nullptr;
  return hChave;
}

LONG CVQRegistro::Conecta(HKEY hRaiz, HKEY* hRaizUsada) {
  *hRaizUsada = hRaiz;
  if (m_strMaquina.empty()) return ERROR_SUCCESS;
  return RegConnectRegistryA(m_strMaquina.c_str(), hRaiz, hRaizUsada);
}

LONG CVQRegistro::Abre(HKEY hRaiz, const std::string& subchave, bool bGravacao) {
  HKEY hRaizUsada = nullptr;
  LONG resultado = Conecta(hRaiz, &hRaizUsada);
  if (resultado != ERROR_SUCCESS) return resultado;
  // Closed only after the connection succeeded: a machine that cannot be reached leaves the old
  // key open, while a sub-key that cannot be opened leaves the object with no key.
  Fecha();
  resultado = RegOpenKeyExA(hRaizUsada, subchave.c_str(), 0, bGravacao ? kLeituraGravacao : kLeitura, &m_hChave);
  // Keeps EstaAberta truthful and stops Fecha from closing a handle that was never opened.
  if (resultado != ERROR_SUCCESS) m_hChave = nullptr;
  // The two differ only when Conecta opened a remote root. It was needed just for this call, and
  // the opened sub-key stays valid without it.
  if (hRaizUsada != hRaiz) RegCloseKey(hRaizUsada);
  return resultado;
}

LONG CVQRegistro::AbreUsuario(const std::string& nome, bool bGravacao) {
  return Abre(HKEY_CURRENT_USER, JuntaCaminho(kChaveFamilia, nome), bGravacao);
}

LONG CVQRegistro::AbreMaquina(const std::string& nome, bool bGravacao) {
  return Abre(HKEY_LOCAL_MACHINE, JuntaCaminho(kChaveFamilia, nome), bGravacao);
}

// Follows the same steps as Abre, but a missing key is created and survives a restart. The caller
// is not told whether the key was new or already there.
LONG CVQRegistro::Cria(HKEY hRaiz, const std::string& subchave) {
  HKEY hRaizUsada = nullptr;
  LONG resultado = Conecta(hRaiz, &hRaizUsada);
  if (resultado != ERROR_SUCCESS) return resultado;
  Fecha();
  resultado = RegCreateKeyExA(hRaizUsada, subchave.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &m_hChave, nullptr);
  if (resultado != ERROR_SUCCESS) m_hChave = nullptr;
  if (hRaizUsada != hRaiz) RegCloseKey(hRaizUsada);
  return resultado;
}

LONG CVQRegistro::CriaUsuario(const std::string& nome) {
  return Cria(HKEY_CURRENT_USER, JuntaCaminho(kChaveFamilia, nome));
}

LONG CVQRegistro::CriaMaquina(const std::string& nome) {
  return Cria(HKEY_LOCAL_MACHINE, JuntaCaminho(kChaveFamilia, nome));
}

LONG CVQRegistro::Fecha() {
  // A predefined root counts as success and stays in the object, which can go on using it.
  if (m_hChave == nullptr || EhChavePredefinida(m_hChave)) return ERROR_SUCCESS;
  LONG resultado = RegCloseKey(m_hChave);
  // Forgotten even when closing fails, so a second call or the destructor does not close the same
  // handle twice.
  m_hChave = nullptr;
  return resultado;
}

DWORD CVQRegistro::LeDWORD(const std::string& valor, DWORD padrao) {
  DWORD tipo = 0;
  DWORD dado = 0;
  DWORD tamanho = sizeof dado;
  LONG resultado = RegQueryValueExA(m_hChave, valor.c_str(), nullptr, &tipo, reinterpret_cast<BYTE*>(&dado),
                                    &tamanho);
  // All three must hold: a text of four bytes would fit the buffer, but its type gives it away and
  // the default is returned.
  if (resultado != ERROR_SUCCESS || tipo != REG_DWORD || tamanho != sizeof dado) return padrao;
  return dado;
}

std::string CVQRegistro::LeString(const std::string& valor, const char* padrao, bool bExpande) {
  // A std::string must not be built from a null pointer, so null becomes "".
  std::string falha = padrao ? padrao : "";
  DWORD tipo = 0;
  DWORD tamanho = 0;
  if (RegQueryValueExA(m_hChave, valor.c_str(), nullptr, &tipo, nullptr, &tamanho) != ERROR_SUCCESS ||
      !EhTipoTexto(tipo))
    return falha;
  // The value may grow between the two queries; then ask again.
  std::string buffer;
  LONG resultado = ERROR_MORE_DATA;
  // At most three tries, so a value that keeps growing ends in the default. If 5 bytes became 9,
  // the first try fails, reports 9, and the second allocates 10.
  for (int tentativa = 0; tentativa < 3 && resultado == ERROR_MORE_DATA; ++tentativa) {
    // The extra zero byte guarantees an end to the text, because registry strings may be stored
    // without their terminator.
    buffer.assign(static_cast<std::size_t>(tamanho) + 1, '\0');
    DWORD lido = tamanho;
    resultado = RegQueryValueExA(m_hChave, valor.c_str(), nullptr, &tipo, reinterpret_cast<BYTE*>(buffer.data()),
                                 &lido);
    tamanho = lido;
  }
  // The type is checked again because the value may have been replaced since the size was asked.
  if (resultado != ERROR_SUCCESS || !EhTipoTexto(tipo)) return falha;
  // Copies up to the first NUL, which drops the stored terminator and, for a REG_MULTI_SZ, leaves
  // only its first string.
  std::string texto(buffer.c_str());
  if (tipo == REG_EXPAND_SZ && bExpande) texto = ExpandeVariaveisAmbiente(texto);
  return texto;
}

// The error code is passed on as it is: ERROR_MORE_DATA means the buffer was too small, and
// *tamanho then holds the size needed.
LONG CVQRegistro::LeBinario(const std::string& valor, void* buffer, DWORD* tamanho) {
  return RegQueryValueExA(m_hChave, valor.c_str(), nullptr, nullptr, static_cast<BYTE*>(buffer), tamanho);
}

DWORD CVQRegistro::GetTipoValor(const std::string& valor) {
  DWORD tipo = 0;
  if (RegQueryValueExA(m_hChave, valor.c_str(), nullptr, &tipo, nullptr, nullptr) != ERROR_SUCCESS) return 0;
  return tipo;
}

// A failed query also gives 0, so the result alone does not tell an empty key from an unreadable
// one.
DWORD CVQRegistro::QuantidadeSubchaves() {
  DWORD quantidade = 0;
  if (RegQueryInfoKeyA(m_hChave, nullptr, nullptr, nullptr, &quantidade, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return 0;
  return quantidade;
}

DWORD CVQRegistro::QuantidadeValores() {
  DWORD quantidade = 0;
  if (RegQueryInfoKeyA(m_hChave, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &quantidade, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return 0;
  return quantidade;
}

void CVQRegistro::ListaSubchaves(std::vector<std::string>& lista) { ListaNomes(Lista::kSubchaves, lista); }

void CVQRegistro::ListaValores(std::vector<std::string>& lista) { ListaNomes(Lista::kValores, lista); }

// Asks for the number of names and the longest one, then reads them by index into a list of that
// size.
void CVQRegistro::ListaNomes(Lista qual, std::vector<std::string>& lista) {
  DWORD quantidade = 0;
  DWORD maior = 0;
  bool subchaves = qual == Lista::kSubchaves;
  LONG resultado =
      subchaves ? RegQueryInfoKeyA(m_hChave, nullptr, nullptr, nullptr, &quantidade, &maior, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr)
                : RegQueryInfoKeyA(m_hChave, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &quantidade,
                                   &maior, nullptr, nullptr, nullptr);
  // Cleared before the result is checked, so a failure never leaves the caller with names from an
  // earlier call.
  lista.clear();
  if (resultado != ERROR_SUCCESS) return;
  lista.resize(quantidade);
  for (DWORD i = 0; i < quantidade; ++i) {
    std::string nome(static_cast<std::size_t>(maior) + 1, '\0');
    // Set anew on each pass, since the call overwrites it with the length of the name just read.
    // The longest length excludes the terminator, hence the + 1.
    DWORD tamanho = maior + 1;
    resultado = subchaves ? RegEnumKeyExA(m_hChave, i, nome.data(), &tamanho, nullptr, nullptr, nullptr, nullptr)
                          : RegEnumValueA(m_hChave, i, nome.data(), &tamanho, nullptr, nullptr, nullptr, nullptr);
    if (resultado == ERROR_SUCCESS) lista[i] = nome.substr(0, tamanho);
  }
}

LONG CVQRegistro::GravaDWORD(const std::string& valor, DWORD dado) {
  if (dado == 0 && !m_bGravaVazios) return ERROR_SUCCESS;
  return RegSetValueExA(m_hChave, valor.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dado), sizeof dado);
}

LONG CVQRegistro::GravaString(const std::string& valor, const char* texto) {
  if ((texto == nullptr || *texto == '\0') && !m_bGravaVazios) return ERROR_SUCCESS;
  // Null is written as an empty text when empty values are allowed.
  std::string dado = texto ? texto : "";
  // The stored size includes the terminator: "abc" is written as 4 bytes.
  return RegSetValueExA(m_hChave, valor.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(dado.c_str()),
                        static_cast<DWORD>(dado.size() + 1));
}

LONG CVQRegistro::GravaBinario(const std::string& valor, const void* dados, DWORD tamanho) {
  if (tamanho == 0 && !m_bGravaVazios) return ERROR_SUCCESS;
  return RegSetValueExA(m_hChave, valor.c_str(), 0, REG_BINARY, static_cast<const BYTE*>(dados), tamanho);
}

// The registry refuses to delete a key that still has sub-keys, so those must go first.
LONG CVQRegistro::ExcluiChave(const std::string& subchave) { return RegDeleteKeyA(m_hChave, subchave.c_str()); }

LONG CVQRegistro::ExcluiValor(const std::string& valor) { return RegDeleteValueA(m_hChave, valor.c_str()); }

LONG CVQRegistro::ExcluiValores() {
  std::vector<std::string> nomes;
  // The names are collected before any deletion, because removing values while reading them by
  // index would shift the rest and skip some.
  ListaValores(nomes);
  LONG primeira_falha = ERROR_SUCCESS;
  for (const std::string& nome : nomes) {
    LONG resultado = ExcluiValor(nome);
    // Keeps the first error but goes on, so one value that cannot be deleted does not protect
    // those after it.
    if (resultado != ERROR_SUCCESS && primeira_falha == ERROR_SUCCESS) primeira_falha = resultado;
  }
  return primeira_falha;
}
