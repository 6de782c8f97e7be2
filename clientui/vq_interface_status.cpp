/*
 * Carries status changes from any thread to the registered bar, either posted and forgotten or
 * sent and waited for. The public functions store any shared text first, then build a message and
 * pass it to Posta or Envia. Envia runs the handler directly on the bar's own thread; from another
 * thread it queues the message with a token and sleeps until that token is destroyed.
 */
#include "clientui/vq_interface_status.h"

#include <condition_variable>
#include <mutex>

namespace {

std::mutex g_travaJanela;
CVQReceptorStatus* g_pJanela = nullptr;

std::mutex g_travaTexto;
std::string g_strTexto;

class ConclusaoEsperada : public CVQConclusaoStatus {
 public:
  // Shared by sender and token, so it outlives whichever of the two finishes first.
  struct Sinal {
    std::mutex trava;
    std::condition_variable cv;
    bool pronto = false;
  };
  explicit ConclusaoEsperada(std::shared_ptr<Sinal> s) : sinal_(std::move(s)) {}
  ~ConclusaoEsperada() override {
    std::lock_guard<std::mutex> t(sinal_->trava);
    sinal_->pronto = true;
    sinal_->cv.notify_all();
  }

 private:
  std::shared_ptr<Sinal> sinal_;
};

void Posta(MENSAGEM_STATUS m) {
  std::lock_guard<std::mutex> t(g_travaJanela);
  if (g_pJanela) g_pJanela->Enfileira(std::move(m), nullptr);
}

void Envia(MENSAGEM_STATUS m) {
  std::unique_lock<std::mutex> t(g_travaJanela);
  if (!g_pJanela) return;
  if (g_pJanela->NaLinhaDoReceptor()) {
    // The bar lives on this thread, so it cannot go away during the call.
    CVQReceptorStatus* pJanela = g_pJanela;
    // The handler may call back into this interface, and locking this non-recursive mutex again on
    // the same thread would deadlock.
    t.unlock();
    pJanela->TrataMensagem(m);
    return;
  }
  auto sinal = std::make_shared<ConclusaoEsperada::Sinal>();
  // The sender keeps only the signal, not the token; holding the token here would make the wait
  // endless.
  g_pJanela->Enfileira(std::move(m), std::make_shared<ConclusaoEsperada>(sinal));
  t.unlock();
  std::unique_lock<std::mutex> espera(sinal->trava);
  // pronto stays set, so a message handled before this wait begins is not missed.
  sinal->cv.wait(espera, [&] { return sinal->pronto; });
}

}  // namespace

void DefineJanelaStatus(CVQReceptorStatus* pReceptor) {
  std::lock_guard<std::mutex> t(g_travaJanela);
  g_pJanela = pReceptor;
}

void LiberaJanelaStatus() {
  std::lock_guard<std::mutex> t(g_travaJanela);
  g_pJanela = nullptr;
}

bool HaJanelaStatus() {
  std::lock_guard<std::mutex> t(g_travaJanela);
  return g_pJanela != nullptr;
}

void GuardaTextoStatus(const std::string& texto) {
  std::lock_guard<std::mutex> t(g_travaTexto);
  g_strTexto = texto;
}

std::string CopiaTextoStatus() {
  std::lock_guard<std::mutex> t(g_travaTexto);
  return g_strTexto;
}

void VQStatusSemaforo(int iIndice) {
  MENSAGEM_STATUS m{WM_VQSTATUS_SEMAFORO, static_cast<std::uint16_t>(iIndice), 0, {}};
  // Only index 2 waits for the bar; other values are queued and the call returns.
  if (iIndice == 2) {
    Envia(std::move(m));
  } else {
    Posta(std::move(m));
  }
}

void VQStatusTexto(const std::string& texto) {
  GuardaTextoStatus(texto);
  Envia({WM_VQSTATUS_TEXTO, 0, 0, {}});
}

void VQStatusAnimacao(const std::string& texto, int iPrimeiro, int iUltimo) {
  GuardaTextoStatus(texto);
  // Packs first into the high 16 bits and last into the low 16: 1 and 3 give 65536 + 3 = 65539.
  // The cast of iUltimo stops a negative value from overwriting the high half.
  auto lParam = static_cast<std::int64_t>(static_cast<std::int32_t>(
      static_cast<std::uint32_t>(iPrimeiro) << 16 | static_cast<std::uint16_t>(iUltimo)));
  Envia({WM_VQSTATUS_ANIMACAO, 0, lParam, {}});
}

void VQStatusParaAnimacao(const std::string& texto) {
  GuardaTextoStatus(texto);
  Posta({WM_VQSTATUS_ANIMACAO, 1, 0, {}});
}

void VQStatusFiltro(int iIndice) { Posta({WM_VQSTATUS_FILTRO, static_cast<std::uint64_t>(iIndice), 0, {}}); }

void VQStatusMensagem(const std::string& texto) { Posta({WM_VQSTATUS_MENSAGEM, 0, 0, texto}); }
