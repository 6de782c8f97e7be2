/*
 * Checks the activation and closing rules of CMainFrame without a display, and the Enter-key rule
 * of AvancaComEnter. A fake window logs each call that changes or shows it, so the tests can
 * compare the order of steps as well as their values. Each case builds its own Quadro, so a
 * placement saved by one case does not reach the next.
 */
#include "client/main_frame.h"

#include "family/controls/vqae.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/orcamento_form.h"
#include "testing/scoped_machine_root.h"

namespace {

// SetPlacement stores what it gets and GetPlacement hands it back, so the fake can both close with
// a placement and show which one was restored. The two getters leave no log entry.
class JanelaFalsa : public CJanelaQuadro {
 public:
  void MostraJanela(UINT n) override { log.push_back("Mostra " + std::to_string(n)); }
  bool GetPlacement(WINDOWPLACEMENT& w) const override {
    w = wp;
    return true;
  }
  void SetPlacement(const WINDOWPLACEMENT& w) override {
    wp = w;
    log.push_back("Placement " + TextoPlacement(w));
  }
  bool EstaMaximizada() const override { return maximizada; }
  void CarregaEstadoBarras(const std::string& p) override { log.push_back("CarregaBarras " + p); }
  void GravaEstadoBarras(const std::string& p) override { log.push_back("GravaBarras " + p); }
  void PostaFechamento() override { log.push_back("Fecha"); }

  // The rectangle holds edges, not sizes: 10,20 to 610,420 is a window of 600 by 400.
  WINDOWPLACEMENT wp{sizeof(WINDOWPLACEMENT), 0, SW_SHOWNORMAL, {-1, -1}, {-1, -1}, {10, 20, 610, 420}};
  bool maximizada = false;
  std::vector<std::string> log;
};

// Members are built in this order: the machine root must be in place before the profile, and the
// profile before the frame that keeps a reference to it.
struct Quadro {
  vq::test::ScopedMachineRoot raiz;
  CPerfilAplicacao perfil{"VQ Davevuzi", "Vorevovav"};
  CMainFrame estado{perfil};
  JanelaFalsa janela;
  std::string Salvo() { return perfil.GetProfileString("Settings", "WindowPos"); }
};

TEST(CMainFrame, FirstStartShowsAsStartedAndWritesNothing) {
  Quadro q;
  bool exportou = false;
  q.estado.ActivateFrame(SW_SHOWNORMAL, q.janela, false, [&] { exportou = true; });
  EXPECT_EQ(q.janela.log, (std::vector<std::string>{"Mostra 1"}));
  EXPECT_FALSE(exportou);
  EXPECT_EQ(q.Salvo(), "");
}

TEST(CMainFrame, ExportWithoutASavedPlacementFailsAndClosesInsteadOfWaiting) {
  Quadro q;
  // The failure mark lives outside Quadro, so it is cleared before the run and again at the end to
  // keep it from other tests.
  VQAE::ReiniciaParaTeste();
  bool exportou = false;
  q.estado.ActivateFrame(SW_SHOWNORMAL, q.janela, true, [&] { exportou = true; });
  EXPECT_EQ(q.janela.log, (std::vector<std::string>{"Mostra 1", "Fecha"}));
  EXPECT_FALSE(exportou);
  EXPECT_EQ(q.Salvo(), "");
  EXPECT_TRUE(VQAE::HouveFalha());
  VQAE::ReiniciaParaTeste();
}

TEST(CMainFrame, CloseAndReopenRestoresThePlacement) {
  struct {
    bool maximizada;
    UINT flags;
  } casos[] = {{false, 0}, {true, 2}};
  for (const auto& c : casos) {
    Quadro q;
    q.janela.maximizada = c.maximizada;
    q.janela.wp.showCmd = c.maximizada ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    q.estado.OnClose(q.janela);
    EXPECT_EQ(q.janela.log.back(), "GravaBarras Vorevovav");
    WINDOWPLACEMENT salvo{};
    ASSERT_TRUE(q.estado.LeWindowPlacement(&salvo));
    EXPECT_EQ(salvo.flags, c.flags);
    EXPECT_EQ(salvo.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(salvo.rcNormalPosition.right, 610);

    JanelaFalsa nova;
    q.estado.ActivateFrame(SW_SHOWNORMAL, nova);
    // The start command is SW_SHOWNORMAL, so the saved one survives: the maximised case reopens
    // with "Mostra 3", the other with "Mostra 1".
    EXPECT_EQ(nova.log, (std::vector<std::string>{"CarregaBarras Vorevovav", "Placement " + q.Salvo(),
                                                  "Mostra " + std::to_string(q.janela.wp.showCmd)}));
    EXPECT_EQ(nova.wp.rcNormalPosition.left, 10);
  }
}

TEST(CMainFrame, StartShowCommandReplacesTheSavedOne) {
  Quadro q;
  q.perfil.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,5,6,700,500");
  q.estado.ActivateFrame(SW_SHOWMINIMIZED, q.janela);
  EXPECT_EQ(q.janela.log.back(), "Mostra 2");
  // The second number is the show command; the start's 2 replaces the saved 1 and the other nine
  // numbers stay.
  EXPECT_EQ(q.Salvo(), "0,2,-1,-1,-1,-1,5,6,700,500");
}

TEST(CMainFrame, MalformedPlacementIsNoPlacement) {
  // A full text has ten numbers. These are empty, one number short, not numeric in third place,
  // and no list at all; each must stay in the profile as it was.
  for (const char* texto : {"", "1,2,3,4,5,6,7,8,9", "0,1,a,-1,-1,-1,5,6,700,500", "lixo"}) {
    SCOPED_TRACE(texto);
    Quadro q;
    q.perfil.WriteProfileString("Settings", "WindowPos", texto);
    q.estado.ActivateFrame(SW_SHOWNORMAL, q.janela);
    EXPECT_EQ(q.janela.log, (std::vector<std::string>{"Mostra 1"}));
    EXPECT_EQ(q.Salvo(), texto);
  }
}

TEST(CMainFrame, ExportRunsInsideTheActivationThenCloses) {
  Quadro q;
  // Closing first saves a placement; without one the export would take the failure path and the
  // report would not run.
  q.estado.OnClose(q.janela);
  q.janela.log.clear();
  q.estado.ActivateFrame(SW_SHOWNORMAL, q.janela, true, [&] { q.janela.log.push_back("Exporta"); });
  ASSERT_GE(q.janela.log.size(), 2u);
  EXPECT_EQ(q.janela.log[q.janela.log.size() - 2], "Exporta");
  EXPECT_EQ(q.janela.log.back(), "Fecha");
}

TEST(AvancaComEnter, OnlyWithTheSettingAndAwayFromTheButtons) {
  struct {
    // Focus on id 1 or 2 blocks the advance even when botao is false, while focus id 0 still
    // advances.
    BOOL testar;
    int foco;
    bool botao;
    bool avanca;
  } casos[] = {
      {TRUE, 1032, false, true}, {FALSE, 1032, false, false}, {TRUE, 1, false, false},
      {TRUE, 2, false, false},   {TRUE, 1032, true, false},   {TRUE, 0, false, true},
  };
  for (const auto& c : casos) EXPECT_EQ(AvancaComEnter(c.testar, c.foco, c.botao), c.avanca);
}

}  // namespace
