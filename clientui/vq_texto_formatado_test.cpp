/*
 * Checks the markup renderer without a screen, by drawing on a surface that records each run with
 * the font and colour in force. Fixed measures of 10 pixels a character and 13 a line make the pen
 * positions predictable. The local Desenha helper flattens the recorded runs into one string for
 * the table of markup cases, while the line and font tests read the runs directly. RemoveMarcas
 * and LeCor are checked on their own, with no surface.
 */
#include "clientui/vq_texto_formatado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what was drawn: each character is 10 pixels wide, a line 13 high.
class SuperficieGravada : public CVQSuperficieTexto {
 public:
  // Font and colour are copied at the moment of drawing, so later tags cannot alter a recorded
  // run.
  struct Trecho {
    int x, y;
    std::string texto;
    FONTE_LOGICA fonte;
    COLORREF cor;
  };

  // A face unlike the default "Padrao" lets a test tell the restored font from the one selected
  // for drawing.
  SuperficieGravada() { fonte_.face = "Original"; }

  FONTE_LOGICA FonteAtual() const override { return fonte_; }
  FONTE_LOGICA FontePadrao() const override {
    FONTE_LOGICA f;
    f.face = "Padrao";
    return f;
  }
  void SelecionaFonte(const FONTE_LOGICA& f) override { fonte_ = f; }
  int AlturaFonte() const override { return 13; }
  void SetCorTexto(COLORREF c) override { cor_ = c; }
  int DesenhaTexto(int x, int y, std::string_view t) override {
    trechos.push_back({x, y, std::string(t), fonte_, cor_});
    // The renderer advances its pen by this width.
    return LarguraTexto(t);
  }
  int LarguraTexto(std::string_view t) const override { return static_cast<int>(t.size()) * 10; }

  // The drawn texts joined, with a marker for bold, underline, italic and colour.
  std::string Resumo() const {
    std::string r;
    for (const auto& t : trechos) {
      r += "<";
      // Markers come in the fixed order b, u, i, colour, whatever the nesting of the tags; black
      // leaves no marker.
      if (t.fonte.iPeso == FW_BOLD) r += "b";
      if (t.fonte.bSublinhado) r += "u";
      if (t.fonte.bItalico) r += "i";
      if (t.cor != 0) r += "#" + std::to_string(t.cor);
      r += ">" + t.texto;
    }
    return r;
  }

  std::vector<Trecho> trechos;
  FONTE_LOGICA fonte_;
  // Starts away from black, so finding black afterwards proves that drawing set it.
  COLORREF cor_ = RGB(1, 2, 3);
};

std::string Desenha(std::string_view texto) {
  SuperficieGravada dc;
  CVQTextoFormatado().Desenha(dc, texto, 0, 0, 0, nullptr);
  return dc.Resumo();
}

TEST(CVQTextoFormatado, Markup) {
  const COLORREF vermelho = RGB(0xff, 0, 0);
  const std::string r = "#" + std::to_string(vermelho);
  // In "[U]a[I]b[/B]c[/i]d" the [/B] pops the italic although its letter differs, leaving c
  // underlined, and [/i] then pops the underline.
  struct {
    const char* texto;
    std::string esperado;
  } casos[] = {
      {"Saldo [B]negativo[/B]", "<>Saldo <b>negativo"},
      {"Saldo [b]negativo[/b] ok", "<>Saldo <b>negativo<> ok"},
      {"[B]a[/U]b", "<b>a<>b"},
      {"[U]a[I]b[/B]c[/i]d", "<u>a<ui>b<u>c<>d"},
      {"[Cff0000]Erro[/C] ok", "<" + r + ">Erro<> ok"},
      {"[cFF0000]Erro[/c]", "<" + r + ">Erro"},
      {"[C ff0000]x", "<>C ff0000x"},
      {"[c]", "<>c"},
      {"[Cff00]x", "<>Cff00x"},
      {"[/x]abc[/B]d", "<>d"},
      {"[[B]]", "<>[B]"},
      {"a]b[c]d", "<>ab[c]d"},
      {"[xB]y", "<>x<b>y"},
      {"[B]a[/B][/B][/C]b", "<b>a<>b"},
      {"[Bu]x", "<u>x"},
      {"", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Desenha(c.texto), c.esperado);
  }
}

TEST(CVQTextoFormatado, LinesAndHeight) {
  SuperficieGravada dc;
  int altura = CVQTextoFormatado().Desenha(dc, "ab\r\ncd", 5, 100, 3, nullptr);
  // One line feed adds 13 + 3 to the starting 16, giving 32.
  EXPECT_EQ(altura, 16 + 13 + 3);
  ASSERT_EQ(dc.trechos.size(), 2u);
  EXPECT_EQ(dc.trechos[0].x, 5);
  EXPECT_EQ(dc.trechos[0].y, 116);
  // Drawing "ab" moved the pen from 5 to 25; the carriage return brought it back.
  EXPECT_EQ(dc.trechos[1].x, 5);
  EXPECT_EQ(dc.trechos[1].y, 116 + 16);

  // A line feed alone keeps the x where the line ended.
  SuperficieGravada dc2;
  EXPECT_EQ(CVQTextoFormatado().Desenha(dc2, "ab\ncd", 0, 0, 0, nullptr), 29);
  ASSERT_EQ(dc2.trechos.size(), 2u);
  // Two characters of 10 pixels, with no carriage return to undo them.
  EXPECT_EQ(dc2.trechos[1].x, 20);
  EXPECT_EQ(dc2.trechos[1].y, 29);
}

TEST(CVQTextoFormatado, StartingFontAndWhatIsLeftBehind) {
  SuperficieGravada dc;
  FONTE_LOGICA barra;
  barra.face = "Barra";
  barra.iPontos = 8;
  // Neither tag is closed, so the surface can only be put back by the end of the drawing call.
  CVQTextoFormatado().Desenha(dc, "[Cff0000][B]x", 0, 0, 0, &barra);
  ASSERT_EQ(dc.trechos.size(), 1u);
  EXPECT_EQ(dc.trechos[0].fonte.face, "Barra");
  EXPECT_EQ(dc.trechos[0].fonte.iPeso, FW_BOLD);
  // Unclosed tags: the surface gets its font back and black text.
  EXPECT_EQ(dc.fonte_.face, "Original");
  EXPECT_EQ(dc.fonte_.iPeso, FW_NORMAL);
  EXPECT_EQ(dc.cor_, RGB(0, 0, 0));

  SuperficieGravada dc2;
  CVQTextoFormatado().Desenha(dc2, "x", 0, 0, 0, nullptr);
  EXPECT_EQ(dc2.trechos[0].fonte.face, "Padrao");
}

TEST(CVQTextoFormatado, RemoveMarcas) {
  // The first ] closes the tag, so the second is ordinary text and stays.
  EXPECT_EQ(CVQTextoFormatado::RemoveMarcas("a[B]b]"), "ab]");
  EXPECT_EQ(CVQTextoFormatado::RemoveMarcas("Saldo [B]negativo[/B]"), "Saldo negativo");
  EXPECT_EQ(CVQTextoFormatado::RemoveMarcas("[Cff0000]Erro[/C]"), "Erro");
  EXPECT_EQ(CVQTextoFormatado::RemoveMarcas("sem fim [B"), "sem fim ");
}

TEST(CVQTextoFormatado, LeCor) {
  COLORREF cor = 0;
  EXPECT_EQ(CVQTextoFormatado::LeCor("C1a2B3c]", 1, cor), 7);
  EXPECT_EQ(cor, RGB(0x1a, 0x2b, 0x3c));
  // Counting starts after the C and stops at the g; in the next two cases six digits still give 6,
  // because no ] follows them.
  EXPECT_EQ(CVQTextoFormatado::LeCor("C12g", 1, cor), 2);
  EXPECT_EQ(CVQTextoFormatado::LeCor("C123456x", 1, cor), 6);
  EXPECT_EQ(CVQTextoFormatado::LeCor("C123456", 1, cor), 6);
  EXPECT_EQ(CVQTextoFormatado::ValorHexa('f'), 15);
  EXPECT_EQ(CVQTextoFormatado::ValorHexa('G'), -1);
}

TEST(ObtemTextoFormatadoStatus, OneForTheProcess) {
  EXPECT_EQ(&ObtemTextoFormatadoStatus(), &ObtemTextoFormatadoStatus());
}

}  // namespace
