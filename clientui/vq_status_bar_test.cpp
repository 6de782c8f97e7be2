/*
 * Checks the bar's model without any window. Mede stands in for text measuring and AnimacaoFalsa
 * for the animation window, so widths can be worked out by hand. Each test sets the flag word
 * before Cria, which builds the panes from it, and then feeds in messages. The boolean results
 * tell whether a pane has to be repainted or, for the user pane, whether it can be drawn at its
 * present width.
 */
#include "clientui/vq_status_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 7 pixels per character.
int Mede(std::string_view t) { return static_cast<int>(t.size()) * 7; }

// Pane 0, the separator, comes first even for flag word 0. 135 is 128 + 7: the user pane 553 and
// the three keyboard panes. 23 is 16 + 7, which has the traffic light 551 in place of 553.
TEST(CVQStatusBar, PanesOfAFlagWord) {
  struct {
    int flags;
    std::vector<UINT> ids;
  } casos[] = {
      {135, {0, 553, 59137, 59138, 59139}},
      {0, {0}},
      {23, {0, 59137, 59138, 59139, 551}},
      {255, {0, 548, 550, 553, 552, 59137, 59138, 59139, 551}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.flags);
    // The static list and the panes that Cria builds must agree in ids and in order, since a
    // pane's place is its field number on the screen.
    EXPECT_EQ(CVQStatusBar::Indicadores(c.flags), c.ids);
    CVQStatusBar e;
    e.SetPaineis(c.flags);
    e.Cria();
    std::vector<UINT> criados;
    for (const auto& p : e.Paineis()) criados.push_back(p.id);
    EXPECT_EQ(criados, c.ids);
  }
}

TEST(CVQStatusBar, WidthsAndStylesAtCreation) {
  CVQStatusBar e;
  // The flag word of a bar on which SetPaineis was not called.
  EXPECT_EQ(e.GetPaineis(), 23);
  e.SetPaineis(255);
  e.Cria();
  EXPECT_EQ(e.Largura(ID_INDICADOR_SEMAFORO), 38);
  EXPECT_EQ(e.Largura(ID_INDICADOR_FILTRO), 14);
  EXPECT_EQ(e.Largura(ID_INDICADOR_USUARIO), 180);
  EXPECT_EQ(e.Largura(ID_INDICADOR_MENSAGEM), 14);
  EXPECT_EQ(e.Largura(ID_INDICADOR_ANIMACAO), 0);
  EXPECT_EQ(e.Paineis()[static_cast<std::size_t>(e.IndiceDoPainel(ID_INDICADOR_SEMAFORO))].estilo,
            SBT_OWNERDRAW | SBPS_NOBORDERS);
  // The pane starts with 48 blanks although its width is 14: the width is not measured from this
  // first text.
  EXPECT_EQ(e.Paineis()[static_cast<std::size_t>(e.IndiceDoPainel(ID_INDICADOR_MENSAGEM))].texto,
            std::string(48, ' '));
}

// The company label brings two blanks of its own before it. Without a user, the blank after the
// first colon and those two make three. With both names empty even the label goes.
TEST(CVQStatusBar, UserAndCompanyPane) {
  struct {
    const char* usuario;
    const char* empresa;
    std::string texto;
  } casos[] = {
      {"MARIA", "DEMO", "Usu\xE1rio: MARIA  Empresa: DEMO"},
      {"MARIA", "", "Usu\xE1rio: MARIA"},
      {"", "", ""},
      {"", "DEMO", "Usu\xE1rio:   Empresa: DEMO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    CVQStatusBar e;
    e.SetPaineis(135);
    e.Cria();
    e.SetUsuarioEmpresa(c.usuario, c.empresa);
    EXPECT_EQ(e.TextoPainelUsuario(), c.texto);
    // The first paint sets the width, the next one draws.
    int largura = Mede(e.TextoPainelUsuario());
    // For "MARIA" alone the text has 14 characters, so 98 pixels and a width of 100. The pane
    // starts at 180, so the first call changes it and returns false; the second finds 100 and
    // returns true.
    EXPECT_FALSE(e.AjustaPainelUsuario(largura));
    EXPECT_EQ(e.Largura(ID_INDICADOR_USUARIO), largura + 2);
    EXPECT_TRUE(e.AjustaPainelUsuario(largura));
  }
}

TEST(CVQStatusBar, ShorterTextNarrowsThePane) {
  CVQStatusBar e;
  e.SetPaineis(135);
  e.Cria();
  e.SetUsuarioEmpresa("ALGUEM COM NOME COMPRIDO", "EMPRESA COMPRIDA");
  e.AjustaPainelUsuario(Mede(e.TextoPainelUsuario()));
  int larga = e.Largura(ID_INDICADOR_USUARIO);
  // "Usuário: ANA" has 12 characters, giving 84 + 2 = 86 pixels against 422 for the long names.
  // The width follows the text down as well as up.
  e.SetUsuarioEmpresa("ANA", "");
  EXPECT_FALSE(e.AjustaPainelUsuario(Mede(e.TextoPainelUsuario())));
  EXPECT_LT(e.Largura(ID_INDICADOR_USUARIO), larga);
}

TEST(CVQStatusBar, MessagePaneWidth) {
  CVQStatusBar e;
  e.SetPaineis(8);
  e.Cria();
  EXPECT_TRUE(e.OnStatusMensagem("", Mede));
  // An empty message keeps a width of 14 instead of closing the pane.
  EXPECT_EQ(e.Largura(ID_INDICADOR_MENSAGEM), 14);
  EXPECT_TRUE(e.OnStatusMensagem("Saldo [B]negativo[/B]", Mede));
  // 14 visible characters give 98 pixels, with no extra margin here.
  EXPECT_EQ(e.Largura(ID_INDICADOR_MENSAGEM), Mede("Saldo negativo"));
  EXPECT_EQ(e.TextoMensagem(), "Saldo [B]negativo[/B]");
}

// Records what the model asks of the animation. The frames start at -9, a value no test passes, so
// a Play that never came would show.
class AnimacaoFalsa : public CVQAnimacaoStatus {
 public:
  bool EstaTocando() const override { return tocando; }
  void Play(int p, int u) override {
    tocando = true;
    primeiro = p;
    ultimo = u;
  }
  void Stop() override { tocando = false; }
  bool tocando = false;
  int primeiro = -9, ultimo = -9;
};

TEST(CVQStatusBar, AnimationPane) {
  CVQStatusBar e;
  AnimacaoFalsa animacao;
  e.SetPaineis(32);
  e.Cria();
  e.SetAnimacao(&animacao);
  EXPECT_TRUE(e.OnStatusAnimacao(true, 0, 2, "Calculando", Mede));
  EXPECT_EQ(e.TextoAnimacao(), std::string(11, ' ') + "Calculando");
  // 11 blanks and 10 letters: 21 characters, 147 pixels.
  EXPECT_EQ(e.Largura(ID_INDICADOR_ANIMACAO), Mede(e.TextoAnimacao()));
  EXPECT_TRUE(animacao.tocando);
  EXPECT_EQ(animacao.ultimo, 2);
  // A text while playing keeps the room of the animation window.
  e.OnStatusTexto("Lendo", Mede);
  EXPECT_EQ(e.TextoAnimacao(), std::string(11, ' ') + "Lendo");
  EXPECT_TRUE(e.OnStatusAnimacao(false, 0, 0, "Fim", Mede));
  EXPECT_FALSE(animacao.tocando);
  // Stopping closes the pane even though the text "Fim" is stored; the next text opens it again.
  EXPECT_EQ(e.Largura(ID_INDICADOR_ANIMACAO), 0);
  EXPECT_EQ(e.TextoAnimacao(), "Fim");
  // With nothing playing the text gets no blanks, so the width is 6 * 7 = 42.
  e.OnStatusTexto("Pronto", Mede);
  EXPECT_EQ(e.TextoAnimacao(), "Pronto");
  EXPECT_EQ(e.Largura(ID_INDICADOR_ANIMACAO), Mede("Pronto"));
}

TEST(CVQStatusBar, MessagesForMissingPanesDoNothing) {
  CVQStatusBar e;
  e.SetPaineis(135);
  e.Cria();
  // 135 lacks the bits 8, 16, 32 and 64, so the message, traffic light, animation and filter panes
  // do not exist. An index for the missing traffic light is dropped, unlike the filter's.
  EXPECT_FALSE(e.OnStatusSemaforo(2));
  EXPECT_EQ(e.IndiceSemaforo(), 0);
  EXPECT_FALSE(e.OnStatusTexto("x", Mede));
  EXPECT_FALSE(e.OnStatusMensagem("x", Mede));
  // The filter index is still stored.
  EXPECT_FALSE(e.OnStatusFiltro(1));
  EXPECT_EQ(e.IndiceFiltro(), 1);
}

TEST(CVQStatusBar, TrafficLightAndFilter) {
  CVQStatusBar e;
  e.SetPaineis(16 | 64);
  e.Cria();
  EXPECT_TRUE(e.OnStatusSemaforo(2));
  EXPECT_EQ(e.IndiceSemaforo(), 2);
  EXPECT_TRUE(e.OnStatusFiltro(1));
  EXPECT_FALSE(e.OnStatusFiltro(1));  // the same index paints once
}

TEST(CVQStatusBar, DispatchesInterfaceMessages) {
  CVQStatusBar e;
  AnimacaoFalsa animacao;
  e.SetPaineis(255);
  e.Cria();
  e.SetAnimacao(&animacao);
  // The animation message carries no text of its own; the model takes the one stored here.
  GuardaTextoStatus("Somando");
  // First frame 1 in the high word, last frame -1 in the low word.
  EXPECT_EQ(e.TrataMensagem({WM_VQSTATUS_ANIMACAO, 0, 0x0001FFFF, {}}, Mede), 550);
  EXPECT_EQ(animacao.primeiro, 1);
  EXPECT_EQ(animacao.ultimo, -1);
  EXPECT_EQ(e.TextoAnimacao(), std::string(11, ' ') + "Somando");
  EXPECT_EQ(e.TrataMensagem({WM_VQSTATUS_MENSAGEM, 0, 0, "[B]ok[/B]"}, Mede), 548);
  EXPECT_EQ(e.TextoMensagem(), "[B]ok[/B]");
  EXPECT_EQ(e.TrataMensagem({WM_VQSTATUS_SEMAFORO, 1, 0, {}}, Mede), 551);
  // Filter index 0 changes nothing, so no pane is reported, although the bar has one.
  EXPECT_EQ(e.TrataMensagem({WM_VQSTATUS_FILTRO, 0, 0, {}}, Mede), -1);
  EXPECT_EQ(e.TrataMensagem({9999, 0, 0, {}}, Mede), -1);
}

}  // namespace
