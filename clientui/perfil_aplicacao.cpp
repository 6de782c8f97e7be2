/*
 * Reads and writes profile entries as registry values, with one key per section. Each call builds
 * the key path, opens its own handle and closes it on return, so no handle is kept between calls.
 * Reads need an existing key and otherwise fall back on the caller's default; writes create the
 * key when it is absent.
 */
#include "clientui/perfil_aplicacao.h"

#include <vector>

#include "platform/registry.h"

namespace {

// Closes a key handle on every path out.
class ChaveAberta {
 public:
  ~ChaveAberta() {
    if (h) RegCloseKey(h);
  }
  HKEY h = nullptr;
};

}  // namespace

// Key "Loja", profile "Caixa" and section "Janela" give Software\Loja\Caixa\Janela.
std::string CPerfilAplicacao::ChaveSecao(const std::string& secao) const {
  return "Software\\" + m_chave + "\\" + m_perfil + "\\" + secao;
}

std::string CPerfilAplicacao::GetProfileString(const std::string& secao, const std::string& entrada,
                                               const std::string& padrao) const {
  ChaveAberta chave;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, ChaveSecao(secao), 0, KEY_READ, &chave.h) != ERROR_SUCCESS) return padrao;
  DWORD tipo = 0, tamanho = 0;
  // With no buffer, this first query fetches only the type and the size, so that the buffer can be
  // made to fit.
  if (RegQueryValueExA(chave.h, entrada, nullptr, &tipo, nullptr, &tamanho) != ERROR_SUCCESS ||
      (tipo != REG_SZ && tipo != REG_EXPAND_SZ))
    return padrao;
  std::vector<BYTE> dados(tamanho + 1);
  if (RegQueryValueExA(chave.h, entrada, nullptr, &tipo, dados.data(), &tamanho) != ERROR_SUCCESS) return padrao;
  std::string texto(reinterpret_cast<const char*>(dados.data()), tamanho);
  // The stored size normally counts the terminator: "abc" takes 4 bytes and is cut back to 3
  // characters. A value stored without one keeps its full length.
  auto nul = texto.find('\0');
  if (nul != std::string::npos) texto.resize(nul);
  return texto;
}

BOOL CPerfilAplicacao::WriteProfileString(const std::string& secao, const std::string& entrada,
                                          const std::string& valor) {
  ChaveAberta chave;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, ChaveSecao(secao), 0, nullptr, 0, KEY_WRITE, nullptr, &chave.h, nullptr) !=
      ERROR_SUCCESS)
    return FALSE;
  // The extra byte stores the terminator, which belongs to a REG_SZ value.
  return RegSetValueExA(chave.h, entrada, 0, REG_SZ, reinterpret_cast<const BYTE*>(valor.c_str()),
                        static_cast<DWORD>(valor.size() + 1)) == ERROR_SUCCESS;
}

UINT CPerfilAplicacao::GetProfileInt(const std::string& secao, const std::string& entrada, int padrao) const {
  ChaveAberta chave;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, ChaveSecao(secao), 0, KEY_READ, &chave.h) != ERROR_SUCCESS)
    return static_cast<UINT>(padrao);
  DWORD tipo = 0, valor = 0, tamanho = sizeof valor;
  if (RegQueryValueExA(chave.h, entrada, nullptr, &tipo, reinterpret_cast<BYTE*>(&valor), &tamanho) !=
          ERROR_SUCCESS ||
      tipo != REG_DWORD)
    return static_cast<UINT>(padrao);
  return valor;
}

BOOL CPerfilAplicacao::WriteProfileInt(const std::string& secao, const std::string& entrada, int valor) {
  ChaveAberta chave;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, ChaveSecao(secao), 0, nullptr, 0, KEY_WRITE, nullptr, &chave.h, nullptr) !=
      ERROR_SUCCESS)
    return FALSE;
  // Negative numbers keep their bit pattern: -1 is stored as 4294967295, which GetProfileInt
  // returns unsigned.
  auto v = static_cast<DWORD>(valor);
  return RegSetValueExA(chave.h, entrada, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) ==
         ERROR_SUCCESS;
}
