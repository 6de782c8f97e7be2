/*
 * Runs the import functions through one template, ChamaImportacao, which handles loading, lookup,
 * error boxes and unloading. The two public functions supply only the function's type, its name
 * and a lambda that passes the arguments. ImportaMunicipios also turns two of the answers into
 * messages.
 */
#include "foundation/system/vq_importacao.h"

#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/registry/vq_produtos.h"
#include "platform/dynlib.h"

namespace {

constexpr const char* kBiblioteca = "VQImportacao.dll";

using FazImportacaoCFRT = int (*)(BYTE, const char*, SHORT, LONG);
using FazImportacaoMunicipios = int (*)(const char*, SHORT, LONG);

// The texts carry accented letters as single bytes written in hex escapes, not as UTF-8.
void Informa(const char* texto, UINT icone) { CaixaMensagem(texto, GetNomeSistema(kSistemaBase), MB_OK | icone); }

// Loads the library, finds the function and calls chama with it; -1 (reported) when
// either is missing.
template <class Funcao, class Chamada>
int ChamaImportacao(const char* nome_funcao, Chamada chama) {
  HMODULE biblioteca = LoadLibraryA(kBiblioteca);
  if (biblioteca == nullptr) {
    Informa("A dll de importacao (vqimportacao.dll) n\xE3o foi encontrada", MB_ICONINFORMATION);
    return -1;
  }
  FARPROC endereco = GetProcAddress(biblioteca, nome_funcao);
  if (endereco == nullptr) {
    // The library is released before the box is shown, so it is not held while the user reads the
    // message.
    FreeLibrary(biblioteca);
    Informa("A dll de importacao (vqimportacao.dll) \xE9 inv\xE1lida", MB_ICONINFORMATION);
    return -1;
  }
  // void (*)() is the generic function pointer type that any other converts through.
  int resposta = chama(reinterpret_cast<Funcao>(reinterpret_cast<void (*)()>(endereco)));
  // The function's code lives in the library, so unloading has to wait until chama has returned.
  FreeLibrary(biblioteca);
  return resposta;
}

}  // namespace

int ImportaCFRT(BYTE cOpcao, const std::string& texto, SHORT iValor16, LONG iValor32) {
  return ChamaImportacao<FazImportacaoCFRT>(
      "FazImportacaoCFRT", [&](FazImportacaoCFRT f) { return f(cOpcao, texto.c_str(), iValor16, iValor32); });
}

int ImportaMunicipios(const std::string& texto, SHORT iValor16, LONG iValor32) {
  int resposta = ChamaImportacao<FazImportacaoMunicipios>(
      "FazImportacaoMunicipios", [&](FazImportacaoMunicipios f) { return f(texto.c_str(), iValor16, iValor32); });
  // Other answers, including -1, pass without a box here; ChamaImportacao has already reported its
  // own failures. The literals are split after \xED because the following "da" consists of hex
  // digits and would be read as part of the escape.
  if (resposta == kImportacaoConcluida)
    Informa("Importa\xE7\xE3o conclu\xED" "da com sucesso!", MB_ICONEXCLAMATION);
  else if (resposta == kImportacaoErroGravacao)
    Informa("Erro de grava\xE7\xE3o/leitura. Importa\xE7\xE3o n\xE3o conclu\xED" "da!", MB_ICONINFORMATION);
  return resposta;
}
