/*
 * Runs the real bar inside a shown frame. The test's own thread is the bar's thread, so nothing
 * queued for the bar happens until Processa or ProcessaAte handles events. Worker threads call the
 * VQStatus functions, and the tests then read the outcome from Estado(), the model behind the
 * window. A sender that waits for the bar must be joined after the events are handled, since
 * joining first would leave both threads waiting for each other.
 */
#include "clientui/vq_status_bar_wx.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "clientui/superficie_texto_wx.h"
#include "clientui/vq_wait_cursor_wx.h"
#include "clientui/wnd_bmp_animate_wx.h"
#include "clientui/wx_teste.h"

namespace {

using vq::teste_wx::Processa;
using vq::teste_wx::ProcessaAte;

// Owns a shown frame with a bar of the given flag word. The order matters: the panes are chosen
// before Cria builds them, and the last Processa lets the first layout and paint happen. The frame
// deletes the bar as its child, so the destructor destroys just the frame and then handles events,
// because a top-level window is deleted late.
struct QuadroComBarra {
  explicit QuadroComBarra(int paineis) {
    quadro = new wxFrame(nullptr, wxID_ANY, "Barra");
    barra = new CVQStatusBarWx();
    barra->SetPaineis(paineis);
    EXPECT_TRUE(barra->Cria(quadro));
    quadro->SetStatusBar(barra);
    quadro->SetClientSize(900, 200);
    quadro->Show();
    Processa();
  }
  ~QuadroComBarra() {
    if (quadro) quadro->Destroy();
    Processa();
  }
  wxFrame* quadro;
  CVQStatusBarWx* barra;
};

// Measures with the window's own font, so the expected widths hold whatever font the desktop uses.
int LarguraTexto(wxWindow* w, const std::string& cp1252) {
  wxClientDC dc(w);
  dc.SetFont(w->GetFont());
  return dc.GetTextExtent(TextoWx(cp1252)).GetWidth();
}

TEST(CVQStatusBarWx, UserAndCompanyPaneTakesTheWidthOfItsText) {
  QuadroComBarra q(135);
  EXPECT_EQ(q.barra->GetFieldsCount(), 5);
  q.barra->SetUsuarioEmpresa("MARIA", "DEMO");
  const std::string texto = "Usu\xE1rio: MARIA  Empresa: DEMO";
  EXPECT_EQ(q.barra->Estado().TextoPainelUsuario(), texto);
  // The model keeps the text's width plus 2 pixels.
  int esperada = LarguraTexto(q.barra, texto) + 2;
  // The width is found while painting, so the test handles events until a paint has happened.
  ASSERT_TRUE(ProcessaAte([&] { return q.barra->Estado().Largura(ID_INDICADOR_USUARIO) == esperada; }))
      << q.barra->Estado().Largura(ID_INDICADOR_USUARIO) << " " << esperada;
  vq::teste_wx::SalvaCaptura(q.quadro, "status_bar_usuario_empresa");

  q.barra->SetUsuarioEmpresa("", "");
  // An empty text measures 0, which leaves the 2 extra pixels.
  ASSERT_TRUE(ProcessaAte([&] { return q.barra->Estado().Largura(ID_INDICADOR_USUARIO) == 2; }));
}

TEST(CVQStatusBarWx, TextsFromOtherThreads) {
  QuadroComBarra q(255);
  std::atomic<bool> pronto{false};
  std::thread linha([&] {
    VQStatusMensagem("Saldo [B]negativo[/B]");
    VQStatusFiltro(1);
    VQStatusSemaforo(1);
    pronto = true;
  });
  // The traffic light is sent last and `pronto` is set after it, so once both are seen the thread
  // has no call left and the join is short.
  ASSERT_TRUE(ProcessaAte([&] { return pronto && q.barra->Estado().IndiceSemaforo() == 1; }));
  linha.join();
  Processa();
  EXPECT_EQ(q.barra->Estado().TextoMensagem(), "Saldo [B]negativo[/B]");
  // The tags take no room: the width is that of the text without them, while TextoMensagem keeps
  // them.
  EXPECT_EQ(q.barra->Estado().Largura(ID_INDICADOR_MENSAGEM), LarguraTexto(q.barra, "Saldo negativo"));
  EXPECT_EQ(q.barra->Estado().IndiceFiltro(), 1);

  // A sent text waits for the bar's thread, which is this one.
  std::atomic<bool> enviado{false};
  std::thread remetente([&] {
    VQStatusTexto("Calculando saldos");
    enviado = true;
  });
  ASSERT_TRUE(ProcessaAte([&] { return enviado.load(); }));
  remetente.join();
  EXPECT_EQ(q.barra->Estado().TextoAnimacao(), "Calculando saldos");
  EXPECT_EQ(q.barra->GetStatusText(q.barra->Estado().IndiceDoPainel(ID_INDICADOR_ANIMACAO)),
            wxString("Calculando saldos"));
  vq::teste_wx::SalvaCaptura(q.quadro, "status_bar_todos_paineis");
}

TEST(CVQStatusBarWx, ASenderIsReleasedWhenTheBarGoesAway) {
  // Lives on the heap because the bar has to go in the middle of the test, before the helper
  // itself.
  auto* q = new QuadroComBarra(255);
  std::atomic<bool> enviado{false};
  std::thread remetente([&] {
    VQStatusTexto("sem destino");
    enviado = true;
  });
  // The message is queued but not handled: the bar goes first.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Detaches the bar first, so that the frame keeps no pointer to the bar destroyed next.
  q->quadro->SetStatusBar(nullptr);
  q->barra->Destroy();
  q->barra = nullptr;
  // No events are handled before this join. The sender gets free because destroying the bar drops
  // the queued call, and the call's token with it.
  remetente.join();
  EXPECT_TRUE(enviado);
  EXPECT_FALSE(HaJanelaStatus());
  delete q;
  VQStatusTexto("depois");  // no bar: stored only
  EXPECT_EQ(CopiaTextoStatus(), "depois");
}

TEST(CVQWaitCursor, AnimatesThePaneWhileItLives) {
  QuadroComBarra q(255);
  const auto& e = q.barra->Estado();
  {
    CVQWaitCursor espera("Gerando relat\xF3rio", 0, 2);
    EXPECT_TRUE(wxIsBusy());
    // The 11 spaces leave room for the animation window, which covers the left end of the pane.
    EXPECT_EQ(e.TextoAnimacao(), std::string(11, ' ') + "Gerando relat\xF3rio");
    EXPECT_GT(e.Largura(ID_INDICADOR_ANIMACAO), 0);
    espera.SetTexto("Somando");
    EXPECT_EQ(e.TextoAnimacao(), std::string(11, ' ') + "Somando") << "room kept for the playing animation";
  }
  // The cursor is restored by the destructor itself, so no events need handling before this check.
  EXPECT_FALSE(wxIsBusy());
  // The stop is posted.
  ASSERT_TRUE(ProcessaAte([&] { return e.Largura(ID_INDICADOR_ANIMACAO) == 0; }));
  EXPECT_EQ(e.TextoAnimacao(), "");
}

TEST(CVQStatusBarWx, TheAnimationPaneAnimatesFromAWorkerWhileTheWindowStaysResponsive) {
  // 128 is the user pane, 32 the animation pane and 7 the three keyboard indicators.
  QuadroComBarra q(128 | 32 | 7);
  CWndBmpAnimateWx* animacao = q.barra->JanelaAnimacao();
  ASSERT_NE(animacao, nullptr);
  EXPECT_EQ(animacao->QuantidadeImagens(), 3);
  EXPECT_FALSE(animacao->IsShown());
  EXPECT_EQ(q.barra->Estado().Largura(ID_INDICADOR_ANIMACAO), 0);

  // Started from another thread, which waits until the bar has handled it.
  std::thread trabalho([] { VQStatusAnimacao("Processando saldos", 0, 2); });
  ASSERT_TRUE(ProcessaAte([&] { return animacao->IsShown(); }));
  trabalho.join();
  const wxRect painel = q.barra->RetanguloPainel(ID_INDICADOR_ANIMACAO);
  // The pane must be wider than the 26 pixels of the animation, as the text stands beside it.
  EXPECT_GT(painel.width, 26);
  EXPECT_EQ(animacao->GetPosition(), wxPoint(painel.x + 1, painel.y + 1));
  EXPECT_EQ(animacao->GetSize(), wxSize(26 - 2, painel.height - 2));

  // Frames change on the worker, about one a second; meanwhile this thread
  // keeps handling what is queued for it.
  std::set<int> vistos;
  int atendidos = 0;
  const auto inicio = std::chrono::steady_clock::now();
  // Three frames at about one a second need some two seconds; the limit of 8 ends the loop if the
  // animation stalls.
  while (vistos.size() < 3 && std::chrono::steady_clock::now() - inicio < std::chrono::seconds(8)) {
    // Each round queues one call. With a 10 ms pause, two seconds give up to about 200 rounds, so
    // more than 100 handled calls show that this thread was not held up.
    q.quadro->CallAfter([&] { ++atendidos; });
    Processa(1);
    vistos.insert(animacao->Animacao().QuadroAtual());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(vistos, (std::set<int>{0, 1, 2}));
  EXPECT_GT(atendidos, 100) << "the window's thread never waited for the animation";
  vq::teste_wx::SalvaCaptura(q.quadro, "status_bar_animacao");

  // A resized frame keeps the window on its pane.
  q.quadro->SetClientSize(1200, 200);
  // The pane lies to the right of the stretching separator, so a wider frame pushes it right and
  // the window has to follow.
  ASSERT_TRUE(ProcessaAte([&] {
    return animacao->GetPosition().x == q.barra->RetanguloPainel(ID_INDICADOR_ANIMACAO).x + 1 &&
           q.barra->RetanguloPainel(ID_INDICADOR_ANIMACAO).x > painel.x;
  }));

  std::thread para([] { VQStatusParaAnimacao("Pronto"); });
  // This join may come before any event handling, because a stop is posted and its sender does not
  // wait.
  para.join();
  ASSERT_TRUE(ProcessaAte([&] { return !animacao->IsShown(); }));
  EXPECT_FALSE(animacao->Animacao().EstaTocando());
  EXPECT_EQ(q.barra->Estado().Largura(ID_INDICADOR_ANIMACAO), 0);
  EXPECT_EQ(q.barra->Estado().TextoAnimacao(), "Pronto");
}

}  // namespace

int main(int argc, char** argv) { return vq::teste_wx::RodaTestes(argc, argv); }
