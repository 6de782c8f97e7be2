/*
 * Checks the status interface against a bar that runs on its own thread with a real queue.
 * BarraEmLinha takes messages through Enfileira, and its loop handles each one and then releases
 * the token that frees a waiting sender. The tests cover calls with no bar, sent and posted
 * messages, many senders at once, and a bar that leaves while a sender waits. The registered bar
 * is process-wide, so each test that registers one also removes it before the bar is destroyed.
 */
#include "clientui/vq_interface_status.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "clientui/vq_status_bar.h"

namespace {

// A bar on a thread of its own, with a message queue like a window's.
class BarraEmLinha : public CVQReceptorStatus {
 public:
  BarraEmLinha() {
    estado.SetPaineis(255);
    estado.Cria();
    linha_ = std::thread([this] { Laco(); });
    std::unique_lock<std::mutex> t(trava_);
    // NaLinhaDoReceptor reads id_ without a lock, so the thread must have written it before the
    // bar can be registered.
    cv_.wait(t, [&] { return iniciada_; });
  }
  ~BarraEmLinha() override { Encerra(); }

  void Encerra() {
    {
      std::lock_guard<std::mutex> t(trava_);
      // A repeated call stops here, because a thread can be joined only once.
      if (fim_) return;
      fim_ = true;
    }
    cv_.notify_all();
    linha_.join();
  }

  bool NaLinhaDoReceptor() const override { return std::this_thread::get_id() == id_; }
  void TrataMensagem(const MENSAGEM_STATUS& m) override {
    // Measures text as one unit per byte, so results do not depend on a font.
    estado.TrataMensagem(m, [](std::string_view s) { return static_cast<int>(s.size()); });
    ++tratadas;
  }
  void Enfileira(MENSAGEM_STATUS m, std::shared_ptr<CVQConclusaoStatus> c) override {
    {
      std::lock_guard<std::mutex> t(trava_);
      fila_.push_back({std::move(m), std::move(c)});
    }
    cv_.notify_all();
  }

  // Holds the queue until Solta.
  void Segura() {
    std::lock_guard<std::mutex> t(trava_);
    segura_ = true;
  }
  void Solta() {
    {
      std::lock_guard<std::mutex> t(trava_);
      segura_ = false;
    }
    cv_.notify_all();
  }
  // The window goes away: it leaves the interface and drops what is queued.
  void Destroi() {
    // Leaving comes first: once it returns, no sender can queue another message, so the clear
    // below catches every one. Clearing destroys the tokens, which wakes their senders.
    LiberaJanelaStatus();
    std::lock_guard<std::mutex> t(trava_);
    fila_.clear();
  }
  std::size_t Pendentes() {
    std::lock_guard<std::mutex> t(trava_);
    return fila_.size();
  }

  CVQStatusBar estado;
  std::atomic<int> tratadas{0};

 private:
  void Laco() {
    std::unique_lock<std::mutex> t(trava_);
    id_ = std::this_thread::get_id();
    iniciada_ = true;
    cv_.notify_all();
    for (;;) {
      // Ending wins over both a held queue and waiting messages; what is left is dropped with the
      // deque.
      cv_.wait(t, [&] { return fim_ || (!segura_ && !fila_.empty()); });
      if (fim_) return;
      auto item = std::move(fila_.front());
      fila_.pop_front();
      // Handling runs unlocked so that other threads can go on queueing meanwhile.
      t.unlock();
      TrataMensagem(item.first);
      // Released only after handling, since this is what lets Envia return in the sending thread.
      item.second.reset();
      t.lock();
    }
  }

  std::mutex trava_;
  std::condition_variable cv_;
  std::deque<std::pair<MENSAGEM_STATUS, std::shared_ptr<CVQConclusaoStatus>>> fila_;
  bool iniciada_ = false, fim_ = false, segura_ = false;
  std::thread::id id_;
  std::thread linha_;
};

TEST(InterfaceStatus, WithoutAWindowTextsAreStoredAndNothingWaits) {
  // Clears the process-wide pointer so the test does not depend on what ran before it.
  LiberaJanelaStatus();
  VQStatusTexto("guardado");
  VQStatusSemaforo(2);
  VQStatusMensagem("x");
  EXPECT_EQ(CopiaTextoStatus(), "guardado");
}

TEST(InterfaceStatus, SentMessagesAreHandledBeforeTheCallReturns) {
  BarraEmLinha barra;
  DefineJanelaStatus(&barra);
  VQStatusAnimacao("Gerando", 0, 2);
  EXPECT_EQ(barra.estado.TextoAnimacao(), std::string(11, ' ') + "Gerando");
  VQStatusTexto("Lendo");
  EXPECT_EQ(barra.estado.TextoAnimacao(), "Lendo");
  VQStatusSemaforo(2);
  EXPECT_EQ(barra.estado.IndiceSemaforo(), 2);
  LiberaJanelaStatus();
}

TEST(InterfaceStatus, PostedMessagesArriveInOrder) {
  BarraEmLinha barra;
  DefineJanelaStatus(&barra);
  VQStatusFiltro(1);
  VQStatusMensagem("[B]um[/B]");
  VQStatusSemaforo(1);
  VQStatusTexto("sincroniza");  // sent: everything posted before is handled
  EXPECT_EQ(barra.estado.IndiceFiltro(), 1);
  EXPECT_EQ(barra.estado.TextoMensagem(), "[B]um[/B]");
  EXPECT_EQ(barra.estado.IndiceSemaforo(), 1);
  LiberaJanelaStatus();
}

TEST(InterfaceStatus, ManyThreadsAtOnce) {
  BarraEmLinha barra;
  DefineJanelaStatus(&barra);
  std::vector<std::thread> linhas;
  // Eight threads make 200 rounds of one sent and one posted message, 3200 in all, to expose
  // deadlocks and lost wake-ups.
  for (int k = 0; k < 8; ++k)
    linhas.emplace_back([k] {
      for (int i = 0; i < 200; ++i) {
        VQStatusTexto("texto " + std::to_string(k));
        VQStatusMensagem("m");
      }
    });
  for (auto& l : linhas) l.join();
  // Sent after the joins, so it is the last text stored and handled.
  VQStatusTexto("fim");
  EXPECT_EQ(barra.estado.TextoAnimacao(), "fim");
  LiberaJanelaStatus();
}

TEST(InterfaceStatus, ASenderWaitingOnABarThatGoesAwayIsReleased) {
  BarraEmLinha barra;
  DefineJanelaStatus(&barra);
  // Held before the sender starts, so its message is sure to stay in the queue.
  barra.Segura();
  std::thread remetente([] { VQStatusTexto("perdido"); });
  while (barra.Pendentes() == 0) std::this_thread::yield();
  // The loop above has seen the message queued. Leaving earlier could let the sender find no bar
  // and return without ever waiting.
  barra.Destroi();
  remetente.join();  // returns although the message was never handled
  EXPECT_EQ(barra.tratadas, 0);
  EXPECT_FALSE(HaJanelaStatus());
  barra.Solta();
  // Later calls reach no bar.
  VQStatusTexto("depois");
  EXPECT_EQ(barra.tratadas, 0);
}

}  // namespace
