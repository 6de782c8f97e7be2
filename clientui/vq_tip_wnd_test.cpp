#include "clientui/vq_tip_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 7 pixels wide; lines 13 pixels high.
int Mede(std::string_view t) { return static_cast<int>(t.size()) * 7; }
constexpr int kLinha = 13;

RETANGULO_DICA R(int l, int t, int r, int b) { return {l, t, r, b}; }

TEST(CVQTipWnd, BreaksLinesAtBlanksWithinTheWidth) {
  struct Caso {
    const char* texto;
    int largura;
    std::vector<std::string> linhas;
  };
  const Caso casos[] = {
      {"conta de receitas financeiras", 70, {"conta de", "receitas", "financeiras"}},
      {"conta de receitas", 1000, {"conta de receitas"}},
      {"primeira\r\nsegunda linha", 1000, {"primeira", "segunda linha"}},
      {"palavraenorme x", 21, {"palavraenorme", "x"}},  // a long word widens the text
      {"", 50, {""}},
  };
  for (const auto& c : casos) EXPECT_EQ(CVQTipWnd::Linhas(c.texto, c.largura, Mede), c.linhas) << c.texto;
}

TEST(CVQTipWnd, ThePlaceOfTheShownTip) {
  const RETANGULO_DICA cliente = R(0, 0, 300, 200);
  struct Caso {
    const char* nome;
    const char* texto;
    RETANGULO_DICA dono;
    RETANGULO_DICA esperado;
  };
  const std::string longo(60, 'x');  // 420 pixels: wider than the parent
  const Caso casos[] = {
      // A one-line control widens to the parent's right edge; a short text narrows it.
      {"short text", "curto", R(10, 10, 110, 28), R(8, 8, 45, 25)},
      // 8 words of 4 letters fill 273 of the 290 pixels; two more go below.
      {"wraps at the parent's width", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", R(10, 10, 110, 28),
       R(8, 8, 10 + 273, 10 + 2 * kLinha + 2)},
      // A taller control keeps its own width and wraps inside it.
      {"tall control", "aaaa bbbb cccc", R(10, 10, 80, 60), R(8, 8, 10 + 9 * 7 + 2 - 2, 10 + 2 * kLinha + 2)},
      // The text ends where the control does: 4 more pixels to the right.
      {"ends with the control", "aaaa bbbb cccc", R(10, 10, 80, 36), R(8, 8, 10 + 63 + 4, 36 + 2)},
      // Past the right edge (a word wider than the parent) and past the bottom.
      {"moved left", longo.c_str(), R(10, 10, 110, 28), R(8 - (10 + 420 - 300), 8, 300, 25)},
      // Four lines of one word: 56 pixels high from 188, moved up to end at 200.
      {"moved up", "aaaa bbbb cccc dddd", R(200, 190, 260, 215), R(198, 200 - (4 * kLinha + 4), 200 + 28, 200)},
  };
  for (const auto& c : casos) {
    const RETANGULO_DICA r = CVQTipWnd::CalculaRetangulo(c.texto, cliente, c.dono, kLinha, Mede);
    EXPECT_EQ(r, c.esperado) << c.nome << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(CVQTipWnd, ShowingHidesTheControlAndTheParentsClippingOnlyWhenItHadIt) {
  CVQTipWnd recorta;
  recorta.Cria(true);
  auto mostrada = recorta.OnShowWindow(true);
  EXPECT_FALSE(mostrada.bMostraDono);
  EXPECT_TRUE(mostrada.bMudaRecorte);
  EXPECT_FALSE(mostrada.bPaiRecortaFilhos);
  auto oculta = recorta.OnShowWindow(false);
  EXPECT_TRUE(oculta.bMostraDono);
  EXPECT_TRUE(oculta.bMudaRecorte);
  EXPECT_TRUE(oculta.bPaiRecortaFilhos);

  CVQTipWnd livre;
  livre.Cria(false);
  EXPECT_FALSE(livre.OnShowWindow(true).bMudaRecorte);
  EXPECT_FALSE(livre.OnShowWindow(false).bMudaRecorte);
  EXPECT_TRUE(livre.OnShowWindow(false).bMostraDono);
}

}  // namespace
