/*
 * Shows message boxes titled with an application name that is stored once for the process and
 * guarded by a mutex.
 */
#include "clientui/mensagem_aplicacao.h"

#include <mutex>

#include "foundation/errors/vq_caixa_mensagem.h"

namespace {

std::mutex g_mutex;

std::string& Nome() {
  static std::string nome;
  return nome;
}

}  // namespace

void DefineNomeAplicacao(const std::string& nome) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Nome() = nome;
}

const std::string& NomeAplicacao() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Nome();
}

int MensagemAplicacao(const std::string& texto, UINT estilo) {
  constexpr UINT kTipo = 0x0F;
  // Only plain OK and OK/Cancel boxes without an icon gain the exclamation; other button sets stay
  // unchanged.
  if ((estilo & MB_ICONMASK) == 0 && ((estilo & kTipo) == MB_OK || (estilo & kTipo) == MB_OKCANCEL))
    estilo |= MB_ICONEXCLAMATION;
  return CaixaMensagem(texto, NomeAplicacao(), estilo);
}
