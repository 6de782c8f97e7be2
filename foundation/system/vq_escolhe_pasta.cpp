/*
 * Asks an installable callback for a folder and keeps the outcome in the registry between calls.
 * EscolhePasta reads the stored value, offers it as the starting point and writes the result back.
 * The callback is shared by all threads and guarded by g_lock.
 */
#include "foundation/system/vq_escolhe_pasta.h"

#include <mutex>
#include <utility>

#include "foundation/registry/vq_produtos.h"
#include "foundation/registry/vq_registro_util.h"
#include "foundation/system/vq_caminhos.h"

namespace {

std::mutex g_lock;
EscolhedorPasta g_escolhedor;

constexpr const char* kValorUltimaPasta = "LastDirectorySearch";

std::string ChaveDoSistemaBase() { return JuntaCaminho(kChaveFamilia, GetNomeSistema(kSistemaBase)); }

}  // namespace

void DefineEscolhedorPasta(EscolhedorPasta escolhedor) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_escolhedor = std::move(escolhedor);
}

std::string EscolhePasta() {
  std::string pasta = LeRegistroString(HKEY_CURRENT_USER, ChaveDoSistemaBase(), kValorUltimaPasta, "");
  EscolhedorPasta escolhedor;
  {
    // The picker is copied so that it runs without the lock; it may stay open long or install
    // another picker without blocking on this mutex.
    std::lock_guard<std::mutex> guard(g_lock);
    escolhedor = g_escolhedor;
  }
  std::string escolhida;
  // No picker, a false answer and an empty choice all keep the folder that was read.
  if (escolhedor && escolhedor(pasta, escolhida) && !escolhida.empty()) pasta = escolhida;
  GravaRegistroString(HKEY_CURRENT_USER, ChaveDoSistemaBase(), kValorUltimaPasta, pasta.c_str());
  return pasta;
}
