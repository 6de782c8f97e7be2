/*
 * Checks that bar states written to a profile under a frame's name read back unchanged, and that
 * absent or out-of-range values fall back to the caller's defaults. The tests share a fixture with
 * a machine root of its own, save through GravaEstadoBarras and read through LeEstadoBarra. The
 * second test also writes raw values into a bar's section between the two calls.
 */
#include "clientui/estado_barras.h"

#include <gtest/gtest.h>

#include "testing/scoped_machine_root.h"

namespace {

// The root is declared first, so it exists before the profile is built and is destroyed after it.
struct Perfil {
  vq::test::ScopedMachineRoot raiz;
  CPerfilAplicacao perfil{"VQ Davevuzi", "Vorevovav"};
};

ESTADO_BARRA Barra(UINT id) {
  ESTADO_BARRA b;
  b.iBarId = id;
  return b;
}

TEST(EstadoBarras, EachBarComesBackAsItWasSaved) {
  Perfil p;
  struct Caso {
    ESTADO_BARRA barra;
  } casos[] = {
      {{AFX_IDW_TOOLBAR, true, false, 0, 0, AFX_IDW_DOCKBAR_TOP, 0, 0}},
      {{AFX_IDW_TOOLBAR, true, true, 340, 225, AFX_IDW_DOCKBAR_LEFT, 1, 12}},
      {{AFX_IDW_TOOLBAR, false, false, -40, -8, AFX_IDW_DOCKBAR_BOTTOM, 0, 3}},
      {{AFX_IDW_TOOLBAR, true, false, 0, 0, AFX_IDW_DOCKBAR_RIGHT, 2, 0}},
  };
  // Each turn saves over the one before in the same profile, so a value left from an earlier case
  // would show.
  for (const auto& c : casos) {
    ESTADO_BARRA status = Barra(AFX_IDW_STATUS_BAR_ID);
    // Hidden, unlike the visible default, so reading false below proves that the second bar's own
    // section was read.
    status.bVisivel = false;
    GravaEstadoBarras(p.perfil, "Vorevovav", {c.barra, status});
    ESTADO_BARRA lida = LeEstadoBarra(p.perfil, "Vorevovav", AFX_IDW_TOOLBAR, Barra(AFX_IDW_TOOLBAR));
    EXPECT_EQ(lida.bVisivel, c.barra.bVisivel);
    EXPECT_EQ(lida.bFlutuante, c.barra.bFlutuante);
    EXPECT_EQ(lida.xFlutuante, c.barra.xFlutuante);
    EXPECT_EQ(lida.yFlutuante, c.barra.yFlutuante);
    EXPECT_EQ(lida.iDocagem, c.barra.iDocagem);
    EXPECT_EQ(lida.iLinha, c.barra.iLinha);
    EXPECT_EQ(lida.iPosicao, c.barra.iPosicao);
    EXPECT_FALSE(LeEstadoBarra(p.perfil, "Vorevovav", AFX_IDW_STATUS_BAR_ID, Barra(AFX_IDW_STATUS_BAR_ID)).bVisivel);
  }
  EXPECT_EQ(p.perfil.GetProfileInt("Vorevovav-Summary", "Bars", 0), 2u);
  EXPECT_EQ(p.perfil.GetProfileInt("Vorevovav-Bar0", "BarID", 0), AFX_IDW_TOOLBAR);
}

TEST(EstadoBarras, NothingSavedOrValuesOutOfRangeGiveTheDefaults) {
  Perfil p;
  ESTADO_BARRA padrao = Barra(AFX_IDW_TOOLBAR);
  padrao.iDocagem = AFX_IDW_DOCKBAR_TOP;
  EXPECT_TRUE(LeEstadoBarra(p.perfil, "Vorevovav", AFX_IDW_TOOLBAR, padrao).bVisivel);

  GravaEstadoBarras(p.perfil, "Vorevovav", {Barra(AFX_IDW_TOOLBAR)});
  struct Caso {
    const char* valor;
    int dado;
  } casos[] = {{"MRUDockID", 12345}, {"Visible", 7}, {"MRUDockRow", -3}, {"MRUDockPos", 1 << 20}};
  // Spoils the saved section in place: 12345 is no dock bar id, 7 is no yes-or-no value and 1 <<
  // 20 is a place of 1048576.
  for (const auto& c : casos) p.perfil.WriteProfileInt("Vorevovav-Bar0", c.valor, c.dado);
  ESTADO_BARRA lida = LeEstadoBarra(p.perfil, "Vorevovav", AFX_IDW_TOOLBAR, padrao);
  EXPECT_EQ(lida.iDocagem, AFX_IDW_DOCKBAR_TOP);
  EXPECT_TRUE(lida.bVisivel);
  EXPECT_EQ(lida.iLinha, 0);
  EXPECT_EQ(lida.iPosicao, 0);
  // Another application's name keeps its own bars.
  EXPECT_TRUE(LeEstadoBarra(p.perfil, "Outro", AFX_IDW_TOOLBAR, padrao).bVisivel);
}

}  // namespace
