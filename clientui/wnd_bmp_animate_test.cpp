#include "clientui/wnd_bmp_animate.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/time_source.h"

namespace {

// A window that records what the animation asks of it. While `passos` is not
// negative the worker may draw only that many more frames (it waits inside
// MostraQuadro, holding the gate, as a slow drawing would).
class JanelaGravada : public CVQJanelaAnimacao {
 public:
  bool Existe() const override { return existe; }
  int QuantidadeImagens() const override { return 3; }
  void Mostra(bool b) override {
    std::lock_guard<std::mutex> t(m);
    visivel = b;
  }
  void Invalida() override {
    std::lock_guard<std::mutex> t(m);
    ++invalidacoes;
  }
  void MostraQuadro(int q) override {
    std::unique_lock<std::mutex> t(m);
    cv.wait(t, [&] { return passos != 0; });
    if (passos > 0) --passos;
    quadros.push_back(q);
    linhas.push_back(std::this_thread::get_id());
    cv.notify_all();
  }

  // Lets the worker draw n more frames and waits until it has.
  void Avanca(int n) {
    std::unique_lock<std::mutex> t(m);
    const std::size_t alvo = quadros.size() + static_cast<std::size_t>(n);
    passos = n;
    cv.notify_all();
    cv.wait(t, [&] { return quadros.size() >= alvo; });
  }
  void Solta() {
    std::lock_guard<std::mutex> t(m);
    passos = -1;
    cv.notify_all();
  }
  std::vector<int> Quadros() {
    std::lock_guard<std::mutex> t(m);
    return quadros;
  }
  std::vector<std::thread::id> Linhas() {
    std::lock_guard<std::mutex> t(m);
    return linhas;
  }
  bool Visivel() {
    std::lock_guard<std::mutex> t(m);
    return visivel;
  }

  bool existe = true;

 private:
  std::mutex m;
  std::condition_variable cv;
  int passos = 0;
  std::vector<int> quadros;
  std::vector<std::thread::id> linhas;
  bool visivel = false;
  int invalidacoes = 0;
};

class Animacao : public ::testing::Test {
 protected:
  // Sleep returns at once: a second per frame costs no time.
  vq::platform::ScopedTimeSource relogio_{std::make_shared<vq::platform::ManualTimeSource>()};
  JanelaGravada janela_;
};

TEST_F(Animacao, PlaysEveryFrameInTurnFromTheOneAfterTheFirst) {
  CWndBmpAnimate animacao(&janela_);
  animacao.Play(0, -1);
  EXPECT_TRUE(janela_.Visivel());
  EXPECT_TRUE(animacao.EstaTocando());
  janela_.Avanca(6);
  EXPECT_EQ(janela_.Quadros(), (std::vector<int>{1, 2, 0, 1, 2, 0}));
  janela_.Solta();
  animacao.Stop();
  EXPECT_FALSE(animacao.EstaTocando());
  EXPECT_EQ(animacao.QuadroAtual(), -1);
  EXPECT_FALSE(janela_.Visivel());
}

TEST_F(Animacao, AStoppedAnimationDrawsNothingAndResumesWithTheSameWorker) {
  CWndBmpAnimate animacao(&janela_);
  animacao.Play(0, 2);
  janela_.Avanca(2);
  janela_.Solta();
  animacao.Stop();
  const std::size_t parado = janela_.Quadros().size();
  for (int i = 0; i < 100; ++i) std::this_thread::yield();
  EXPECT_EQ(janela_.Quadros().size(), parado) << "no frame while stopped";

  // A new range is entered through the wrap-around of the kept counter.
  janela_.Avanca(0);
  animacao.Play(1, 2);
  janela_.Avanca(2);
  const auto quadros = janela_.Quadros();
  const int a = quadros[quadros.size() - 2], b = quadros.back();
  EXPECT_TRUE((a == 1 && b == 2) || (a == 2 && b == 1)) << a << " " << b;
  janela_.Solta();
  animacao.Stop();
  EXPECT_FALSE(animacao.EstaTocando());
  const auto linhas = janela_.Linhas();
  for (const auto& l : linhas) EXPECT_EQ(l, linhas.front()) << "one worker throughout";
  EXPECT_NE(linhas.front(), std::this_thread::get_id());
}

TEST_F(Animacao, AFirstFrameAboveTheLastShowsTheFirstAtEveryStep) {
  CWndBmpAnimate animacao(&janela_);
  animacao.Play(2, 1);
  janela_.Avanca(3);
  EXPECT_EQ(janela_.Quadros(), (std::vector<int>{2, 2, 2}));
  janela_.Solta();
}

TEST_F(Animacao, APlayBeforeTheWindowExistsOnlySetsTheFrame) {
  janela_.existe = false;
  CWndBmpAnimate animacao(&janela_);
  animacao.Play(1, -1);
  EXPECT_EQ(animacao.QuadroAtual(), 1);
  EXPECT_FALSE(janela_.Visivel());
  EXPECT_TRUE(janela_.Quadros().empty());
}

TEST_F(Animacao, TheEndWaitsForTheFrameOnShowAndStopsTheWorker) {
  auto animacao = std::make_unique<CWndBmpAnimate>(&janela_);
  animacao->Play(0, -1);
  janela_.Avanca(1);
  janela_.Solta();
  animacao.reset();  // playing: waits for the worker's frame, then ends it
  const std::size_t fim = janela_.Quadros().size();
  for (int i = 0; i < 100; ++i) std::this_thread::yield();
  EXPECT_EQ(janela_.Quadros().size(), fim);

  CWndBmpAnimate parada(&janela_);
  parada.Play(0, -1);
  parada.Stop();
  parada.Encerra();  // stopped: ends at once
  parada.Encerra();  // and only once
}

}  // namespace
