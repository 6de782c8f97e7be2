// The managerial generator's roll-up, sign rules, result totals, its filter and
// its failures, on the test company.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "family/fault_plan.h"
#include "reports/gerencial/movimento_gerencial_teste.h"
#include "reports/gerencial/teste_gerencial.h"

namespace vq::reports::teste {
namespace {

using vq::family::FaultPlan;

// Each test starts from the same movement, adds its own budget lines with Grava, runs the
// generator with Monta and reads the finished records by key. Amounts are compared as raw CY
// integers, in ten-thousandths, so a difference of the last decimal place fails a test.
class GeradorTotais : public GeradorGerencialTeste {
 protected:
  void SetUp() override {
    GeradorGerencialTeste::SetUp();
    GravaMovimentoGerencial(arquivos_);
  }
  // The amount of a key's slot: realised ('R'), budgeted ('O') or the opening balance ('S').
  LONGLONG Valor(const std::string& chave, char tipo, int slot = 0) const {
    const auto registros = Registros();
    const auto it = registros.find(chave);
    if (it == registros.end()) {
      // ADD_FAILURE records the failure without leaving the function, which has to return a value.
      // The return of -1 keeps the end iterator from being read.
      ADD_FAILURE() << "no key " << chave;
      return -1;
    }
    const VALORES_ORCINV_M& v = it->second->Valores;
    // Any type other than 'R' and 'O' gives the opening balance, and the slot is then ignored
    // because there is one opening balance per key.
    return tipo == 'R' ? v.Realizado[slot].int64 : tipo == 'O' ? v.Orcado[slot].int64 : v.SaldoAnterior.int64;
  }
};

// SomaNiveis holds back what reaches a key with values of its own and adds it after every key has
// climbed. So 4.1.01 climbs with 101 and 4.1 with just its own 10: "4.1" ends at 111 and so does
// "4".
TEST_F(GeradorTotais, EachKeysOwnValuesClimbOnce) {
  // Two title keys with values of their own, the lower one made first: taken in
  // table order, the upper one's values would already hold the lower one's when
  // it climbs, and "4" would receive them twice (212.00 budgeted, 2,410.00 realised).
  Grava({1, 22, 2, "Título dos salários", {{kJan25, R(100)}}});
  Grava({1, 21, 2, "Título do pessoal", {{kJan25, R(10)}}});
  Grava({1, 23, 2, "Ordenados", {{kJan25, R(1)}}});
  ASSERT_EQ(Monta(Filtro("1.2.33")), 0);
  // The revenue key stays negative because the selection also has a debit group, so SomaNiveis
  // turns no signs. The grand total is then the plain sum, 1,385 - 500 - 20 = 865 realised.
  const struct {
    const char* chave;
    LONGLONG orcado;
    LONGLONG realizado;
  } esperado[] = {
      {"4.1.01", R(101), R(1000 + 25)},
      {"4.1", R(111), R(1025)},
      {"4.2.01", 0, R(300 + 60)},
      {"4.2", 0, R(360)},
      {"4", R(111), R(1385)},
      {"3.1.01", 0, -R(500)},
      {"1.1.01", 0, -R(20)},
      {" 1.2.33", R(111), R(1385 - 500 - 20)},
  };
  for (const auto& e : esperado) {
    EXPECT_EQ(Valor(e.chave, 'O'), e.orcado) << e.chave;
    EXPECT_EQ(Valor(e.chave, 'R'), e.realizado) << e.chave;
  }
  EXPECT_EQ(Valor("4", 'S'), R(80));
  EXPECT_EQ(Valor("4", 'R', 1), R(1100));
  // Upper levels are titles; the grand total sorts first.
  EXPECT_EQ(Registros().at("4")->cTipoConta, 'T');
  EXPECT_EQ(Chaves().front(), " 1.2.33");
}

TEST_F(GeradorTotais, UpperLevelsOfAMixedMaskAddEveryKeyBelowThem) {
  // Letters in the mask take levels of the managerial classification and digits those of the
  // accounting one. Key "1.01.4" is thus managerial 1.01 crossed with accounting group 4, and its
  // parents "1.01" and "1" add up all accounting groups.
  ASSERT_EQ(Monta(Filtro("A.BB.1")), 0);
  // Managerial 2: 23 (600), 12 (-500), 3 (-20, a balance); 3: 23 (400), 26 and 27 (360); 4: 22 (25).
  EXPECT_EQ(Valor("1.01.4", 'R'), R(600));
  EXPECT_EQ(Valor("1.01", 'R'), R(600 - 500 - 20));
  EXPECT_EQ(Valor("1.02", 'R'), R(400 + 360));
  EXPECT_EQ(Valor("1.03", 'R'), R(25));
  EXPECT_EQ(Valor("1", 'R'), R(80 + 760 + 25));
  EXPECT_EQ(Valor(" A.BB.1", 'R'), R(865));
  // The balance group's later months climb too.
  EXPECT_EQ(Valor("1.01", 'R', 1), R(1100 - 200 + 180));
}

// The turn depends on the whole report, not on the key: one record of a debit group is enough to
// keep every sign as stored. The same revenue key is therefore read from two runs, first beside
// other groups and then alone.
TEST_F(GeradorTotais, AReportOfCreditGroupsOnlyShowsTheirValuesTurned) {
  Grava({1, 12, 2, "Produtos", {{kJan25, R(450)}}});
  _OR_FILTRO_GERENCIALPS f = Filtro("1.2.33");
  ASSERT_EQ(Monta(f), 0);
  EXPECT_FALSE(Gerador().GetTodosCredores());
  EXPECT_EQ(Valor("3.1.01", 'O'), -R(450));
  EXPECT_EQ(Valor("3.1.01", 'R'), -R(500));
  // The selection of accounts stops at the first zero in this list, so entries after a gap would
  // select nothing, though ConectaPlanos would still read them from the chart.
  f.ContaContabilMultiplo[1] = f.ContaContabilMultiplo[2] = 0;  // the revenues only
  ASSERT_EQ(Monta(f), 0);
  EXPECT_TRUE(Gerador().GetTodosCredores());
  EXPECT_EQ(Valor("3.1.01", 'O'), R(450));
  EXPECT_EQ(Valor("3.1.01", 'R'), R(500));
  EXPECT_EQ(Valor("3.1.01", 'R', 1), R(200));
  // The signs are turned on a key's own values just before they climb, so the upper level receives
  // 450 already turned and must not be turned again.
  EXPECT_EQ(Valor("3", 'O'), R(450));
  EXPECT_EQ(Valor("3", 'R'), R(500));
  // The opening balance is not turned.
  EXPECT_EQ(Valor("3.1.01", 'S'), -R(40));
}

// RegraCliente negates only the realised series of each key's own record, before any upper level
// has received values. The 1,385 reaches "4" as -1,385, while the budget of 1 and the opening
// balance of 80 keep their signs.
TEST_F(GeradorTotais, TheCustomerRuleTurnsRealisedMonthsOnceBeforeTheRollUp) {
  Grava({1, 23, 2, "Ordenados", {{kJan25, R(1)}}});
  const struct {
    const char* empresa;
    LONGLONG realizado;
  } casos[] = {
      {"SOCIEDADE DE PREVIDENCIA COMPLEMENTAR DO SISTEMA QORVA", -R(1385)},
      {"SOCIEDADE DE PREVIDENCIA COMPLEMENTAR DO SISTEMA QORVA - SP", -R(1385)},
      // The name must stand at the start, with its case.
      {"FUNDO SOCIEDADE DE PREVIDENCIA COMPLEMENTAR DO SISTEMA QORVA", R(1385)},
      {"Sociedade de Previdencia Complementar do Sistema Qorva", R(1385)},
  };
  for (const auto& c : casos) {
    ASSERT_EQ(Monta(Filtro("1.2.33"), 1, c.empresa), 0);
    EXPECT_EQ(Valor("4", 'R'), c.realizado) << c.empresa;
    EXPECT_EQ(Valor("4", 'O'), R(1)) << c.empresa;
    EXPECT_EQ(Valor("4", 'S'), R(80)) << c.empresa;
  }
}

TEST_F(GeradorTotais, KeysWithoutBudgetCanBeLeftOutOfTheTotals) {
  Grava({1, 23, 2, "Ordenados", {{kJan25, R(1)}}});
  _OR_FILTRO_GERENCIALPS f = Filtro("1.2.33");
  f.cNaoConsiderarNaoOrcadas = 1;
  ASSERT_EQ(Monta(f), 0);
  EXPECT_EQ(Valor("4.1.01", 'R'), R(1025));
  EXPECT_EQ(Valor("4.2.01", 'R'), R(360));  // its own values stay
  EXPECT_EQ(Valor("4.2", 'R'), 0);
  EXPECT_EQ(Valor("4", 'R'), R(1025));
  EXPECT_EQ(Valor(" 1.2.33", 'O'), R(1));
}

TEST_F(GeradorTotais, ResultTotalsOnlyInTheLayoutsWithAResultLine) {
  Grava({1, 23, 2, "Ordenados", {{kJan25, R(1)}}});
  const struct {
    BYTE horizontal;
    LONG soOrcado;
    bool resultado;
  } casos[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.horizontal) + " " + std::to_string(c.soOrcado));
    _OR_FILTRO_GERENCIALPS f = Filtro("1.2.33");
    f.cRelatorioHorizontal = c.horizontal;
    // Prepara does not clear m_bSoOrcado, so a generator kept from the case before could carry its
    // flag into this one.
    relatorios_.reset();
    // The budgeted-only flag is the caller's, kept by the generator.
    ASSERT_EQ(Monta(f), 0);
    if (c.soOrcado) {
      relatorios_->GetRelOrcGer().m_bSoOrcado = 1;
      // This is a second run on the same generator. Prepara empties the result totals first, so
      // the amounts expected below are those of one run, not of two.
      ASSERT_EQ(relatorios_->GetRelOrcGer().MontaInversao(), 0);
    }
    EXPECT_EQ(Gerador().GetHaResultado(), c.resultado);
    const VALORES_ORCINV_M& t = Gerador().GetTotaisResultado();
    // Group 1 is a balance group: its values never reach the result.
    EXPECT_EQ(t.Realizado[0].int64, c.resultado ? R(1385 - 500) : 0);
    EXPECT_EQ(t.Realizado[1].int64, c.resultado ? R(1100 - 200) : 0);
    EXPECT_EQ(t.Orcado[0].int64, c.resultado ? R(1) : 0);
  }
}

// Every step that connects to the charts or lists their accounts returns its first non-zero code,
// and that code must reach the caller unchanged. Each case breaks one step of one chart.
TEST_F(GeradorTotais, FailingChartsEndTheRunWithTheirCode) {
  const HRESULT falha = MakeHresult(0x80040777);
  struct Caso {
    const char* componente;
    // Zero or more fails that slot of the chart's interface, and metodo is then left empty.
    int slot;  // -1: the connection's method
    const char* metodo;
  };
  const Caso casos[] = {
      {"accounting_chart", -1, "Inicializa"}, {"managerial_chart", -1, "Inicializa"},
      {"accounting_chart", 13, ""},           {"managerial_chart", 13, ""},
      {"accounting_chart", 7, ""},            {"accounting_chart", -1, "Le"},
      {"managerial_chart", -1, "Le"},         {"accounting_chart", 14, ""},
      {"accounting_chart", 15, ""},           {"managerial_chart", 14, ""},
      {"managerial_chart", 15, ""},
  };
  Grava({1, 23, 2, "Ordenados", {{kJan25, R(1)}}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.componente) + " " + std::to_string(c.slot) + c.metodo);
    // The plan is a single shared instance, so without this the fault of the case before would
    // still be set and could end the run first.
    FaultPlan::Instance().Clear();
    if (c.slot >= 0) {
      FaultPlan::Instance().FailSlot(c.componente, c.slot, falha);
    } else {
      FaultPlan::Instance().FailMethod(c.componente, c.metodo, falha);
    }
    EXPECT_EQ(Monta(Filtro("1.2.33")), falha);
  }
  // Slots whose results are not looked at: the run goes on.
  for (int slot : {27, 11}) {
    FaultPlan::Instance().Clear();
    FaultPlan::Instance().FailSlot("accounting_chart", slot, falha);
    EXPECT_EQ(Monta(Filtro("1.2.33")), 0) << slot;
  }
  EXPECT_EQ(Registros().at("4.1.01")->cTipoConta, 0);  // slot 11 named no account
  // Nothing of a failed run stays behind: the next one gives the whole report.
  FaultPlan::Instance().Clear();
  ASSERT_EQ(Monta(Filtro("1.2.33")), 0);
  EXPECT_EQ(Valor("4", 'R'), R(1385));
  EXPECT_EQ(Registros().at("4.1.01")->cTipoConta, 'A');
}

TEST_F(GeradorTotais, AFailingFinancialChartEndsTheRunWithItsCode) {
  const HRESULT falha = MakeHresult(0x80040778);
  FaultPlan::Instance().FailSlot("chart", 3, falha);
  for (BYTE tipo : {1, 2}) EXPECT_EQ(Monta(Filtro("1.2.33", tipo)), falha) << int{tipo};
  FaultPlan::Instance().Clear();
  ASSERT_EQ(Monta(Filtro("1.2.33", 1)), 0);
  // Slot 1 differs here from the 200 that the default filter gives for the same key, so the run
  // after the clear is seen to use the amounts of this report type.
  EXPECT_EQ(Valor("3.1.01", 'R', 1), -R(1000));
}

// The limits are tried from both sides. A mask of 52 characters gives a grand-total key of 53,
// which fits, and one more character is refused. The field is cleared before those two masks are
// written, so that their length is tested and not a missing end.
TEST_F(GeradorTotais, AMaskOrClassificationThatDoesNotFitItsFieldIsRefused) {
  struct Caso {
    const char* nome;
    void (*muda)(_OR_FILTRO_GERENCIALPS&);
    LONG resultado;
  };
  const Caso casos[] = {
      {"cross mask without its end", [](_OR_FILTRO_GERENCIALPS& f) { std::memset(f.MascaraCruzada, '1', 64); },
       CRelOrcGer::kFiltroInvalido},
      // Its grand-total key (a blank and the mask) must fit a key: 52 characters do.
      {"cross mask of 53",
       [](_OR_FILTRO_GERENCIALPS& f) {
         std::memset(f.MascaraCruzada, 0, 64);
         std::memset(f.MascaraCruzada, '1', 53);
       },
       CRelOrcGer::kFiltroInvalido},
      {"cross mask of 52",
       [](_OR_FILTRO_GERENCIALPS& f) {
         std::memset(f.MascaraCruzada, 0, 64);
         std::memset(f.MascaraCruzada, '1', 52);
       },
       0},
      {"accounting mask without its end", [](_OR_FILTRO_GERENCIALPS& f) { std::memset(f.MascaraContabil, '1', 28); },
       CRelOrcGer::kFiltroInvalido},
      {"managerial mask without its end", [](_OR_FILTRO_GERENCIALPS& f) { std::memset(f.MascaraGerencial, '1', 28); },
       CRelOrcGer::kFiltroInvalido},
      // A classification of 28 characters fills its packed field exactly.
      {"classification of 28", [](_OR_FILTRO_GERENCIALPS& f) { std::memset(f.ClassificacaoContabil, '1', 28); }, 0},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_GERENCIALPS f = Filtro("1.2.33");
    c.muda(f);
    EXPECT_EQ(Monta(f), c.resultado) << c.nome;
  }
}

// The mask itself is only 35 characters long and passes the filter's check; the run fails later,
// when a key is built from it.
TEST_F(GeradorTotais, AKeyLongerThanItsFieldEndsTheRun) {
  Grava({1, 26, 2, "Aluguel", {{kJan25, R(1)}}});
  // 4.2.01.01.01.01.01.01.01.000.@@AA.01.01.01.000.@@AA.1.01 has 56 characters.
  EXPECT_EQ(Monta(Filtro("1.2.3.4.5.6.7.8.9.Z.Y.9.8.7.Z.Y.A.B")), CRelOrcGer::kChaveLonga);
  // Dropping the last two levels takes ".1.01" off that key, which leaves 51 characters.
  EXPECT_EQ(Monta(Filtro("1.2.3.4.5.6.7.8.9.Z.Y.9.8.7.Z.Y")), 0);
}

TEST_F(GeradorTotais, AmountTextsInTheFiltersNegativeForm) {
  // 'M' and a blank put a minus in front, 'P' uses parentheses for negatives only, and 'D' appends
  // D to negatives and C to all else, zero included. The raw value 12345 is 1.2345 and keeps its
  // four decimals, as it is no whole number of cents.
  const struct {
    BYTE formato;
    LONGLONG valor;
    const char* texto;
  } casos[] = {
      {'M', -R(1234, 50), "-1.234,50"}, {'P', -R(1234, 50), "(1.234,50)"}, {'P', R(1234, 50), "1.234,50"},
      {'D', -R(1234, 50), "1.234,50D"}, {'D', R(1234, 50), "1.234,50C"},  {'D', 0, "0,00C"},
      {' ', -R(1234, 50), "-1.234,50"}, {'M', 12345, "1,2345"},
  };
  for (const auto& c : casos) {
    _OR_FILTRO_GERENCIALPS f = Filtro("1");
    f.FormatoBalancete = c.formato;
    CRelOrcGer gerador;
    // Formatting needs only the filter, so no report is run here.
    ASSERT_EQ(gerador.SetFiltro(f), 0);
    CY valor;
    valor.int64 = c.valor;
    EXPECT_EQ(gerador.FormataNegativo(valor), c.texto) << c.formato << " " << c.valor;
  }
}

TEST(Percentagem, EqualsTheMoneyArithmetic) {
  // Exact quotients, ties to even, values near a midpoint, signs, and the limits
  // of the product; then many drawn at random.
  std::vector<std::pair<LONGLONG, LONGLONG>> casos = {
      {R(150), R(200)},  {R(1), R(8)},     {R(3), R(8)},     {-R(1), R(8)},     {R(1), -R(3)},
      {R(2), R(3)},      {1, 80000000},    {3, 80000000},    {5, 16},           {-5, 16},
      {1, 1},            {0, R(1)},        {R(1000000), 7},  {R(1), 3000000007LL},
      {std::numeric_limits<LONGLONG>::max() / 100, 3},      {std::numeric_limits<LONGLONG>::max() / 100 + 1, 3},
      {std::numeric_limits<LONGLONG>::min(), -1},           {std::numeric_limits<LONGLONG>::max(), 1},
      {999999999999999LL, 2},                                {123456789, 1234567890123456789LL},
      {100000000000LL, 200000000000000001LL},                {-100000000000LL, 200000000000000001LL},
  };
  // A fixed seed draws the same pairs in every run, so a failing pair can be reproduced. It must
  // not be zero, because these shifts and exclusive-ors would then give zero for ever.
  std::uint64_t semente = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    semente ^= semente << 13;
    semente ^= semente >> 7;
    semente ^= semente << 17;
    const int escala = static_cast<int>(semente % 4);
    const LONGLONG limite[] = {1000, 10000000, 100000000000LL, 100000000000000LL};
    const LONGLONG a = static_cast<LONGLONG>(semente % (2 * limite[escala])) - limite[escala];
    // The divisor takes other bits of the draw and the next limit in the list, wrapping round, so
    // quotients range from very small to very large. Scale 3 pairs parts up to 100000000000000
    // with divisors between -1000 and 999.
    const LONGLONG b = static_cast<LONGLONG>((semente >> 20) % (2 * limite[(escala + 1) % 4])) - limite[(escala + 1) % 4];
    // A zero divisor has no value in the money expression used for comparison, so it is left out
    // here and checked by itself at the end.
    if (b != 0) casos.push_back({a, b});
  }
  for (const auto& [a, b] : casos) {
    CY parte, todo;
    parte.int64 = a;
    todo.int64 = b;
    // The raw integers must be equal, with no tolerance, so the rounding has to match as well.
    EXPECT_EQ(CRelOrcGer::Percentagem(parte, todo).int64, (parte * 100.0 / todo).int64) << a << " / " << b;
  }
  CY zero{};
  CY um;
  um.int64 = R(1);
  EXPECT_EQ(CRelOrcGer::Percentagem(um, zero).int64, 0);
}

// Kept levels are joined again with single dots: "13" turns 3.1.02 into 3.02. Type 'G' goes by the
// mask's letters and 'C' by its digits. Dots matter for 'C': "123" keeps three levels, but
// "1.2.33" only the first. A level the account lacks adds nothing, so the text can end up empty.
TEST(FormataMascara, KeepsTheLevelsTheMaskSelects) {
  const struct {
    const char* conta;
    const char* mascara;
    char tipo;
    const char* resultado;
  } casos[] = {
      {"2.05", "A.B", 'G', "2.05"},
      {"3.1.02", "123", 'C', "3.1.02"},
      {"3.1.02", "1.2.33", 'C', "3"},
      {"3.1.02", "13", 'C', "3.02"},
      {"3.1.02", ".B.C", 'G', "1.02"},
      // Levels beyond the ninth are never selected.
      {"1.2.3.4.5.6.7.8.9.10.11", "123456789", 'C', "1.2.3.4.5.6.7.8.9"},
      {"1.2", "9", 'C', ""},
  };
  for (const auto& c : casos) {
    // The result is written over the account text, so the function needs a writable copy and not
    // the literal.
    char conta[64];
    std::strcpy(conta, c.conta);
    CRelOrcGer::FormataMascara(conta, c.mascara, c.tipo);
    EXPECT_STREQ(conta, c.resultado) << c.conta << " " << c.mascara;
  }
}

}  // namespace
}  // namespace vq::reports::teste
