/*
 * Writes and clears the registry marker that names the last failed file. Marca creates the key
 * when needed and stores both values; Limpa opens an existing key, compares the stored name and
 * blanks it on a match. Both hold the key in a ChaveAberta, so it is closed on each early return.
 */
#include "foundation/recfile/vq_marca_erro.h"

#include <string>
#include <vector>

#include "foundation/recfile/vq_erro.h"
#include "platform/registry.h"

namespace {

// Closes a key handle when it leaves scope.
class ChaveAberta {
 public:
  ChaveAberta() = default;
  ~ChaveAberta() {
    if (chave_ != nullptr) RegCloseKey(chave_);
  }
  // A copy would own the same handle and close it a second time.
  ChaveAberta(const ChaveAberta&) = delete;
  ChaveAberta& operator=(const ChaveAberta&) = delete;
  // Meant to be filled once per object: a second key written through this address would replace
  // the first without closing it.
  HKEY* Endereco() { return &chave_; }
  HKEY Get() const { return chave_; }

 private:
  HKEY chave_ = nullptr;
};

bool GravaTexto(HKEY chave, const char* nomeValor, std::string_view texto) {
  // A string_view need not end in a zero, so the text is copied first; "abc" is then written as 4
  // bytes.
  std::string dados(texto);  // with its terminating zero, as the platform stores strings
  return RegSetValueExA(chave, nomeValor, 0, REG_SZ, reinterpret_cast<const BYTE*>(dados.c_str()),
                        static_cast<DWORD>(dados.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace

int CVQMarcaErro::Marca(char tipo, std::string_view nome) {
  if (tipo != 'A') return VQ_ERRO_ARGUMENTO;
  ChaveAberta chave;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kChave, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                      nullptr, chave.Endereco(), nullptr) != ERROR_SUCCESS)
    return VQ_ERRO_REGISTRO_WINDOWS;
  // The || stops at the first failure, so "Arquivo" is not touched when "Usuario" cannot be
  // written.
  if (!GravaTexto(chave.Get(), "Usuario", "0") || !GravaTexto(chave.Get(), "Arquivo", nome))
    return VQ_ERRO_REGISTRO_WINDOWS;
  return 0;
}

int CVQMarcaErro::Limpa(std::string_view nome) {
  ChaveAberta chave;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kChave, 0, KEY_READ | KEY_WRITE, chave.Endereco()) !=
      ERROR_SUCCESS)
    return 0;
  DWORD tamanho = 0;
  // Without a buffer the call reports just the size in bytes, which sizes the vector below.
  if (RegQueryValueExA(chave.Get(), "Arquivo", nullptr, nullptr, nullptr, &tamanho) != ERROR_SUCCESS)
    return VQ_ERRO_REGISTRO_WINDOWS;
  // The extra zero byte ends the text even when the stored value has no terminator, and keeps the
  // buffer non-empty for a value of 0 bytes.
  std::vector<BYTE> dados(tamanho + 1, 0);
  if (RegQueryValueExA(chave.Get(), "Arquivo", nullptr, nullptr, dados.data(), &tamanho) !=
      ERROR_SUCCESS)
    return VQ_ERRO_REGISTRO_WINDOWS;
  std::string_view guardado(reinterpret_cast<const char*>(dados.data()));
  if (guardado == nome) {
    GravaTexto(chave.Get(), "Usuario", "0");
    // Overwritten with a blank, not deleted: with the value gone, the next Limpa would return
    // VQ_ERRO_REGISTRO_WINDOWS.
    GravaTexto(chave.Get(), "Arquivo", " ");
  }
  return 0;
}
