/*
 * Exercises the details page without a window, against a fake tab dialog, fake services and a
 * profile under a scoped machine root. A test usually sets the fake filter, the report kind or
 * profile entries, calls OnInitDialog to load them, and then checks the controls or the level
 * rows. Because loading happens in that call, inputs changed afterwards need another call to show,
 * except the level marks, which MontaNiveis reads from the filter each time.
 */
#include "client/inversao_dlg_tab2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "client/orcamento_app.h"
#include "client/servicos_falsos.h"
#include "client/tabela_exportacao_teste.h"
#include "platform/text_encoding.h"
#include "testing/scoped_machine_root.h"

namespace {

// A field of a packed record read by value (never bound to a reference).
template <class T>
T Valor(T valor) {
  return valor;
}

using namespace detalhes;
using vq::client_test::TabelaExportacao;

// Stands in for the tab dialog with plain fields that the tests set directly. The filter starts
// zeroed, so level marks fall back to 'N' and both radio groups start with none chosen. oks counts
// how often the page passed OK on.
struct TabFalsa : ITabGerencial {
  _OR_FILTRO_GERENCIALPS& Filtro() override { return filtro; }
  bool Horizontal() const override { return horizontal; }
  bool SoOrcado() const override { return soOrcado; }
  int TipoOrcamento() const override { return tipo; }
  void OnOK() override { ++oks; }
  _OR_FILTRO_GERENCIALPS filtro{};
  bool horizontal = false;
  bool soOrcado = false;
  int tipo = 0;
  int oks = 0;
};

// Connects one page to its three collaborators before each test. The page holds raw pointers to
// them and is declared last, so it is destroyed first.
class Detalhes : public testing::Test {
 protected:
  Detalhes() : perfil_("VQ Davevuzi", "Vorevovav") {
    pagina_.SetTab(&tab_);
    pagina_.SetDocumento(&doc_);
    pagina_.SetPerfil(&perfil_);
  }
  // Joins a row's level text and its mark, for example "1.22|N", so one comparison checks both
  // columns.
  std::string Linha(int i) const {
    return pagina_.Lista().GetItemText(i, 0) + "|" + pagina_.Lista().GetItemText(i, 1);
  }

  // Declared first so that the scoped root is in place before the application, the document and
  // the profile are built, and is removed after them.
  vq::test::ScopedMachineRoot raiz_;
  vq::client_test::ServicosFalsos servicos_;
  COrcamentoApp app_{servicos_};
  COrcamentoDoc doc_{app_, servicos_};
  CPerfilAplicacao perfil_;
  TabFalsa tab_;
  CInversaoDlgTab2 pagina_;
};

// Checks which options each report kind shows. One page is opened again for each case, so options
// must also disappear when the kind changes, not just appear.
TEST_F(Detalhes, VisibilidadePorRelatorio) {
  struct Caso {
    int acumulado;
    bool horizontal;
    bool negritar, saldo, total, diferenca;
  } casos[] = {
      {1, false, true, true, true, false},   // accumulated vertical
      {1, true, true, false, false, true},   // accumulated horizontal
      {0, false, false, false, false, false},  // monthly horizontal, budgeted only
  };
  for (const Caso& c : casos) {
    // Labels a failure with both inputs: 11 is accumulated and horizontal, 10 accumulated only, 0
    // neither.
    SCOPED_TRACE(c.acumulado * 10 + c.horizontal);
    pagina_.SetAcumulado(c.acumulado);
    tab_.horizontal = c.horizontal;
    pagina_.OnInitDialog();
    EXPECT_EQ(pagina_.Visivel(kNegritarTitulos), c.negritar);
    EXPECT_EQ(pagina_.Visivel(kNaoConsiderarSaldo), c.saldo);
    EXPECT_EQ(pagina_.Visivel(kTotalPeriodo), c.total);
    EXPECT_EQ(pagina_.Visivel(kListarDiferenca), c.diferenca);
    // These controls stay hidden and disabled in each report kind; the constructor sets that, and
    // reopening must not undo it.
    for (int id : {kDebitos, kCreditos, kMovimento, kSaldo, kSepararQuebras}) {
      EXPECT_FALSE(pagina_.Visivel(id));
      EXPECT_FALSE(pagina_.Habilitado(id));
    }
  }
}

// First maps the filter's letters to radio positions, then checks the options that come from the
// filter and from the profile.
TEST_F(Detalhes, OpcoesDoFiltroEDoPerfil) {
  struct Caso {
    BYTE tipoValor;
    BYTE formato;
    int valor;
    // 'X' is no known sign style and gives -1. The last case, with both bytes zero, follows one
    // that chose value radio 3, so it also proves that an old choice is cleared.
    int sinal;
  } casos[] = {{'D', 'M', 0, 0}, {'C', 'P', 1, 1}, {'M', 'D', 2, 2}, {'S', 'X', 3, -1}, {0, 0, -1, -1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipoValor);
    tab_.filtro.cTipoValor = c.tipoValor;
    tab_.filtro.FormatoBalancete = c.formato;
    pagina_.OnInitDialog();
    EXPECT_EQ(pagina_.RadioValor(), c.valor);
    EXPECT_EQ(pagina_.RadioSinal(), c.sinal);
  }
  tab_.filtro.bSoUltimoNivel = 1;
  tab_.filtro.bNaoListarNaoOrcadas = 1;
  tab_.filtro.cNaoConsiderarNaoOrcadas = 1;
  tab_.filtro.cListarDiferenca = 1;
  // Profile entries must be written before the page opens, since OnInitDialog is where they are
  // read.
  perfil_.WriteProfileInt(kSecaoRelGerencial, "NegritarContas", 1);
  perfil_.WriteProfileInt(kSecaoRelGerencial, "NaoConsiderarSaldo", 1);
  perfil_.WriteProfileInt(kSecaoRelGerencial, "ContasComValor", 1);
  pagina_.OnInitDialog();
  for (int id : {kUltimoNivel, kNaoListarNaoOrcadas, kSoOrcadasNoTotal, kNegritarTitulos, kNaoConsiderarSaldo,
                 kSomenteComValor})
    EXPECT_EQ(pagina_.GetCheck(id), 1) << id;
  EXPECT_EQ(pagina_.GetCheck(kListarDiferenca), 0);  // only the horizontal report reads it
  tab_.horizontal = true;
  pagina_.OnInitDialog();
  EXPECT_EQ(pagina_.GetCheck(kListarDiferenca), 1);
}

// Both profile entries are set to 1, so an expected 0 shows that the budget kind overruled the
// profile.
TEST_F(Detalhes, PrevistoEAbertosPeloTipoDeOrcamento) {
  perfil_.WriteProfileInt(kSecaoRelGerencial, "ConsiderarPrevisto", 1);
  perfil_.WriteProfileInt(kSecaoRelGerencial, "ConsiderarAbertos", 1);
  struct Caso {
    int tipo;
    bool horizontal;
    bool previstoHab;
    int previsto;
    bool abertosHab;
    // Kind 1 horizontal is the case where enabled and checked differ: the option may be used but
    // starts at 0. Kind 2 without horizontal is the one case where the profile's 1 survives.
    int abertos;
  } casos[] = {
      {0, false, false, 0, false, 0}, {0, true, false, 0, false, 0},
      {1, false, false, 0, false, 0}, {1, true, false, 0, true, 0},
      {2, false, true, 1, false, 0},  {2, true, false, 0, false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo * 10 + c.horizontal);
    tab_.tipo = c.tipo;
    tab_.horizontal = c.horizontal;
    pagina_.OnInitDialog();
    EXPECT_EQ(pagina_.Habilitado(kPrevistoComoRealizado), c.previstoHab);
    EXPECT_EQ(pagina_.GetCheck(kPrevistoComoRealizado), c.previsto);
    EXPECT_EQ(pagina_.Habilitado(kPrevistosEAbertos), c.abertosHab);
    EXPECT_EQ(pagina_.GetCheck(kPrevistosEAbertos), c.abertos);
  }
}

// Covers a normal mask, one without dots, and one ending in a dot, where the last row repeats the
// first level with the dot added.
TEST_F(Detalhes, NiveisDaMascara) {
  pagina_.OnInitDialog();
  struct Caso {
    const char* mascara;
    std::vector<std::string> linhas;
  } casos[] = {
      {"1.22.3", {"1|N", "1.22|N", "1.22.3|N"}},
      {"33CC", {"33CC|N"}},  // no dot: one row with the whole mask
      {"1.", {"1|N", "1.|N"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mascara);
    // Each call empties the list first, so the row count belongs to this mask alone.
    pagina_.MontaNiveis(c.mascara);
    ASSERT_EQ(pagina_.Lista().GetItemCount(), static_cast<int>(c.linhas.size()));
    for (std::size_t i = 0; i < c.linhas.size(); ++i) {
      EXPECT_EQ(Linha(static_cast<int>(i)), c.linhas[i]);
      // The item data holds the level number, which counts from 1 while rows count from 0.
      EXPECT_EQ(pagina_.Lista().GetItemData(static_cast<int>(i)), i + 1);
    }
  }
}

// Entry 1 of the filter's marks belongs to the second level, so the 'P' must appear in row 1. The
// test then changes row 2 by button and rebuilds the list to see which marks last.
TEST_F(Detalhes, MarcasGuardadasVoltamAoRefazerOsNiveis) {
  tab_.filtro.tab_opcoes[1] = 'P';
  pagina_.OnInitDialog();
  pagina_.MontaNiveis("1.2.3");
  EXPECT_EQ(Linha(1), "1.2|P");
  pagina_.OnItemchangedListaNiveis(2);
  EXPECT_EQ(pagina_.GetRadio(kGrupoMarcas), 0);
  // The button acts on the row chosen by the last item change, here row 2.
  pagina_.OnNivelLinhaEmBranco();
  EXPECT_EQ(Linha(2), "1.2.3|L");
  pagina_.OnItemchangedListaNiveis(1);
  EXPECT_EQ(pagina_.GetRadio(kGrupoMarcas), 3);  // "P" and anything else
  // Rebuilding takes the marks from the filter, which the button never touched.
  pagina_.MontaNiveis("1.2.3");
  EXPECT_EQ(Linha(2), "1.2.3|N");  // the change is not kept
  EXPECT_EQ(Linha(1), "1.2|P");
}

// Uses more levels than the filter has marks. The neighbouring field tab_niveis is filled with
// 'P', so a mark taken from there would show up as a wrong letter.
TEST_F(Detalhes, MaisNiveisQueORegistroGuarda) {
  std::memset(tab_.filtro.tab_opcoes, 'X', sizeof tab_.filtro.tab_opcoes);
  std::memset(tab_.filtro.tab_niveis, 'P', sizeof tab_.filtro.tab_niveis);
  pagina_.OnInitDialog();
  std::string mascara = "1";
  // Forty levels take 79 characters, below the 99 limit, so the mask is not cut.
  for (int i = 2; i <= 40; ++i) mascara += ".1";
  pagina_.MontaNiveis(mascara);
  ASSERT_EQ(pagina_.Lista().GetItemCount(), 40);
  EXPECT_EQ(pagina_.Lista().GetItemText(15, 1), "X");
  EXPECT_EQ(pagina_.Lista().GetItemText(16, 1), "N");  // never read past the 16 marks
  // Row 39 is level 40, past the page's own 32 defaults as well, so it gets the plain 'N'.
  EXPECT_EQ(pagina_.Lista().GetItemText(39, 1), "N");
  // A mask of 150 digits without a dot gives a single row, cut to 99 characters.
  pagina_.MontaNiveis(std::string(150, '1'));
  EXPECT_EQ(pagina_.Lista().GetItemText(0, 0).size(), 99u);
}

// Rebuilding the list leaves no current row, so a mark button pressed straight afterwards must
// change nothing.
TEST_F(Detalhes, BotaoDeMarcaSemLinhaNaoMudaNada) {
  pagina_.OnInitDialog();
  pagina_.MontaNiveis("1.2");
  pagina_.OnNivelNovaPagina();
  EXPECT_EQ(Linha(0), "1|N");
  EXPECT_EQ(Linha(1), "1.2|N");
}

// Goes through the list's own mouse handler instead of calling the page, which proves that the
// callback set in the constructor reaches it. The click at y = 20 lands on the second row.
TEST_F(Detalhes, CliqueNaListaEscolheALinha) {
  pagina_.OnInitDialog();
  pagina_.MontaNiveis("1.2");
  pagina_.Lista().OnLButtonDown(0, POINT{10, 20});
  EXPECT_EQ(pagina_.ItemAtual(), 1);
  pagina_.OnNivelNaoImprimir();
  EXPECT_EQ(Linha(1), "1.2|X");
}

// With the document's test on, OK counts only from the OK button: the first call is dropped and
// the second passes. With the test off the focus no longer matters, so the count reaches 2.
TEST_F(Detalhes, OkComEnterSoNoBotao) {
  doc_.m_bTestarEnter = 1;
  pagina_.SetFocus(kTotalPeriodo);
  pagina_.OnOK();
  EXPECT_EQ(tab_.oks, 0);
  pagina_.SetFocus(kIdOk);
  pagina_.OnOK();
  EXPECT_EQ(tab_.oks, 1);
  doc_.m_bTestarEnter = 0;
  pagina_.SetFocus(kTotalPeriodo);
  pagina_.OnOK();
  EXPECT_EQ(tab_.oks, 2);
}

// Writes the configuration for four report kinds, compares the keys and their order, then reads it
// back into a cleared page.
TEST_F(Detalhes, ChavesDeExportacaoPorRelatorio) {
  // The keys are stored in code page 1252, so the expected texts need the same conversion to
  // compare equal.
  const std::string ultimo = vq::platform::Cp1252FromUtf8("Ultimo nível");
  const std::string naoListar = vq::platform::Cp1252FromUtf8("Nao listar não orcadas");
  const std::string naoConsiderar = vq::platform::Cp1252FromUtf8("Não considerar não orçadas");
  const std::string negritar = vq::platform::Cp1252FromUtf8("Negritar Contas título");
  struct Caso {
    int acumulado;
    bool horizontal;
    bool soOrcado;
    std::vector<std::string> chaves;
  } casos[] = {
      {1, false, false, {ultimo, naoListar, naoConsiderar, negritar, "Valor Previsto Como Realizado",
                         "m_bConsiderarAbertos", "Listar Contas Com Valor Algum", "Listar Total Periodo"}},
      {1, true, false, {ultimo, naoListar, naoConsiderar, negritar, "Valor Previsto Como Realizado",
                        "m_bConsiderarAbertos", "Listar Contas Com Valor Algum", "Listar Diferenca"}},
      {0, false, true, {ultimo, naoListar, naoConsiderar, "Listar Contas Com Valor Algum"}},
      {0, false, false, {ultimo, naoListar, naoConsiderar, "Valor Previsto Como Realizado", "m_bConsiderarAbertos",
                         "Listar Contas Com Valor Algum"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chaves.size());
    pagina_.SetAcumulado(c.acumulado);
    tab_.horizontal = c.horizontal;
    tab_.soOrcado = c.soOrcado;
    tab_.tipo = 2;
    pagina_.OnInitDialog();
    // Set after OnInitDialog, which would otherwise reload them. Setting all of them, even those
    // this report hides, shows that the report kind and not the check decides which keys are
    // written.
    for (int id : {kUltimoNivel, kNaoListarNaoOrcadas, kSoOrcadasNoTotal, kNegritarTitulos, kPrevistoComoRealizado,
                   kPrevistosEAbertos, kSomenteComValor, kTotalPeriodo, kListarDiferenca})
      pagina_.SetCheck(id, 1);
    TabelaExportacao tabela;
    ASSERT_TRUE(pagina_.GravaConfiguracao(tabela));
    EXPECT_EQ(tabela.ordem, c.chaves);
    // Read back into a page that starts with everything cleared.
    for (int id : {kUltimoNivel, kNaoListarNaoOrcadas, kSoOrcadasNoTotal, kNegritarTitulos, kPrevistoComoRealizado,
                   kPrevistosEAbertos, kSomenteComValor, kTotalPeriodo, kListarDiferenca})
      pagina_.SetCheck(id, 0);
    ASSERT_TRUE(pagina_.LeConfiguracao(tabela));
    EXPECT_EQ(pagina_.GetCheck(kUltimoNivel), 1);
    EXPECT_EQ(pagina_.GetCheck(kSomenteComValor), 1);
    EXPECT_EQ(pagina_.GetCheck(kPrevistosEAbertos), 0);  // written, never read back
    // The key is written and read only for accumulated reports, so the expected check equals the
    // acumulado value, 1 or 0.
    EXPECT_EQ(pagina_.GetCheck(kNegritarTitulos), c.acumulado);
    // A budgeted-only report neither writes nor reads this key, so the cleared 0 stays.
    EXPECT_EQ(pagina_.GetCheck(kPrevistoComoRealizado), c.soOrcado ? 0 : 1);
  }
}

}  // namespace
