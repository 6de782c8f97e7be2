// The budgeted amounts of the accounting report: plain lines, percentages of a
// realised amount and lines on other budget lines, branch by branch.
#include <gtest/gtest.h>

#include <map>

#include "family/fault_plan.h"
#include "reports/teste_contabil.h"

namespace vq::reports::teste {
namespace {

// Fixture for the budget phase. Tests register budget lines with Linha and entries with
// Lancamentos, then gather a run with Reune and read its per-account slots. Slots count months
// from the first month of the report period, so with a January start Jan25(3) lands in slot 3.
class OrcadoTeste : public RelatorioContabilTeste {
 protected:
  // Gives -1 for an account outside the run's index, so an expected 0 also proves that the account
  // is there and merely has no budget.
  LONGLONG Orcado(const CRelatorioContabil& run, ULONG conta, int posicao) {
    const LONG j = run.Posicao(conta);
    return j < 0 ? -1 : Valor(run.Saldos()[static_cast<std::size_t>(j)].Orcado[posicao]);
  }
  // Every nonzero budgeted amount, by (account, slot).
  std::map<std::pair<ULONG, int>, LONGLONG> Orcados(const CRelatorioContabil& run) {
    std::map<std::pair<ULONG, int>, LONGLONG> todos;
    // The last element is passed over, just as SomaOrcadoFilial stops one short of the index size.
    // Writing j + 1 < size keeps an empty vector from wrapping the unsigned subtraction.
    for (std::size_t j = 0; j + 1 < run.Saldos().size(); ++j)
      for (int p = 0; p < kMesesRelatorio; ++p)
        if (LONGLONG v = Valor(run.Saldos()[j].Orcado[p])) todos[{run.Indice()[j].iConta & kMascaraNumeroConta, p}] = v;
    return todos;
  }
  // January totals 1500 over both branches and February 1000 from branch 1 alone, so a missing
  // branch shows in slot 0 only.
  void LinhasDeSalarios() {
    Linha({1, kSalarios, 0, "Salários matriz", {{Jan25(), Reais(1000)}, {Jan25(1), Reais(1000)}}});
    Linha({2, kSalarios, 0, "Salários filial", {{Jan25(), Reais(500)}}});
  }
};

// The supervisor sees branches 1 and 2, the operator only branch 1: 1000 + 500 against 1000 in
// January.
TEST_F(OrcadoTeste, PlainLinesOfTheBranchesTheUserMaySee) {
  LinhasDeSalarios();
  struct Caso {
    USHORT usuario;
    std::map<std::pair<ULONG, int>, LONGLONG> esperado;
    std::map<std::pair<ULONG, USHORT>, LONGLONG> porFilial;  // January
  };
  const Caso casos[] = {
      {kSupervisor, {{{kSalarios, 0}, Reais(1500)}, {{kSalarios, 1}, Reais(1000)}},
       {{{kSalarios, 1}, Reais(1000)}, {{kSalarios, 2}, Reais(500)}}},
      {kOperador, {{{kSalarios, 0}, Reais(1000)}, {{kSalarios, 1}, Reais(1000)}}, {{{kSalarios, 1}, Reais(1000)}}},
  };
  for (const Caso& c : casos) {
    // The user must be set before Reune, because SomaOrcado asks for the permissions of the user
    // held by the report.
    Inicializa(0, c.usuario);
    _OR_FILTRO_CONTABILPS f = Filtro();
    // Without RelacionarFilial, SomaOrcadoConta makes no per-branch records and SaldosFilial would
    // have no budget to compare.
    f.RelacionarFilial = 1;
    f.cSepararFilial = 1;
    auto run = Reune(f);
    EXPECT_EQ(Orcados(*run), c.esperado) << c.usuario;
    std::map<std::pair<ULONG, USHORT>, LONGLONG> porFilial;
    for (const SALDOS_ACOMPANHAMENTO_FILIAL& s : run->SaldosFilial())
      if (LONGLONG v = Valor(s.Orcado[0])) porFilial[{s.iConta, s.iFilial}] = v;
    EXPECT_EQ(porFilial, c.porFilial);
    // The per-branch budget stays in its month and climbs to the titles.
    EXPECT_EQ(Valor(run->ValorFilial(0, kSalarios, 0, 1)), Reais(1000));
    // February holds its own 1000; a running sum would show 2000 here.
    EXPECT_EQ(Valor(run->ValorFilial(0, kSalarios, 1, 1)), Reais(1000));
    EXPECT_EQ(Valor(run->ValorFilial(0, kDespesas, 0, 1)), Reais(1000));
    EXPECT_EQ(Valor(run->ValorFilial(0, kSalarios, 2, 1)), 0);
  }
}

// The branch 2 line is skipped as a whole when the permission table holds 0 for that branch, so
// the operator gets 0 where the supervisor gets 500.
TEST_F(OrcadoTeste, ABranchThatCannotBeSeenGetsNoBudgetWhileItsRealisedStays) {
  Linha({2, kSalarios, 0, "Salários filial", {{Jan25(), Reais(500)}}});
  Lancamentos(Jan25(), {{kSalarios, kBanco, Reais(40), 2}});
  Inicializa(0, kOperador);
  auto run = Reune(Filtro());
  EXPECT_EQ(Orcado(*run, kSalarios, 0), 0);
  // The context hides branch 2's entries from this user as well.
  EXPECT_EQ(Valor(run->Saldos()[static_cast<std::size_t>(run->Posicao(kSalarios))].Realizado[0]), 0);
  // Assignment alone would keep the old run alive until the new one was built, across the change
  // of user.
  run.reset();
  Inicializa(0, kSupervisor);
  run = Reune(Filtro());
  EXPECT_EQ(Orcado(*run, kSalarios, 0), Reais(500));
}

TEST_F(OrcadoTeste, PercentagesOfARealisedAmountOfTheFilterAccountAreCutToCents) {
  struct Caso {
    ULONG conta;
    ULONG vinculo;
    LONGLONG percentual;
    LONGLONG realizado;
    LONGLONG orcado;
  };
  // The links lie in the filter account, so Percentual reads their Realizado slot directly. In the
  // last case 10 x -33.33 = -333.30, and / 100 = -3.333 is cut to -3.33, towards zero.
  const Caso casos[] = {
      {kAluguel, kCaixa, Reais(15), Reais(2000), Reais(300)},
      // 12.50 x 100.05 = 1,250.625 -> 1,250.62; / 100 = 12.5062 -> 12.50.
      {kAgua, kBanco, Reais(12, 50), Reais(100, 5), Reais(12, 50)},
      {kEnergia, kAdiantamentos, Reais(10), -Reais(33, 33), -Reais(3, 33)},
  };
  std::vector<Entrada> entradas;
  for (const Caso& c : casos) {
    Linha({1, c.conta, 0, "Percentual", {{Jan25(), c.percentual}}, 0, c.vinculo});
    // The link takes the debit side, so its balance equals c.realizado, sign included.
    entradas.push_back({c.vinculo, kVendas, c.realizado, 1});
  }
  Lancamentos(Jan25(), entradas);
  auto run = Reune(Filtro());
  for (const Caso& c : casos) EXPECT_EQ(Orcado(*run, c.conta, 0), c.orcado) << c.percentual << " of " << c.realizado;
}

TEST_F(OrcadoTeste, PercentagesOfAnAccountOutsideTheFilterAccountTakeItsBalancesWindowByWindow) {
  // Energia: 20 % of Caixa in January 2025 and January 2026 (slots 0 and 12).
  // Agua: 10 % of Caixa in January and 10 % of Banco in February; each month
  // takes the balance of its own link.
  Linha({1, kEnergia, 0, "Energia", {{Jan25(), Reais(20)}, {Jan25(12), Reais(20)}}, 0, kCaixa});
  Linha({1, kAgua, 0, "Água", {{Jan25(), Reais(10)}}, 0, kCaixa});
  Linha({1, kAgua, 2, "Água", {{Jan25(1), Reais(10)}}, 0, kBanco});
  // Caixa's balance joins both branches, 100 + 25 = 125, though the budget lines belong to branch
  // 1: 20 % gives 25 and 10 % gives 12.50.
  Lancamentos(Jan25(), {{kCaixa, kVendas, Reais(100), 1}, {kCaixa, kVendas, Reais(25), 2}});
  // The 7 credited to Caixa would turn Agua's February into -0.70 if the January link were reused;
  // Banco's 300 gives 30.
  Lancamentos(Jan25(1), {{kBanco, kVendas, Reais(300), 1}, {kVendas, kCaixa, Reais(7), 1}});
  Lancamentos(Jan25(12), {{kCaixa, kVendas, Reais(50), 1}});
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.Contas[0] = kDespesas;
  // Twenty-four months are needed for slot 12 to fall in the second balance window. Its base is
  // that month's 50 alone, hence 10.
  f.iMesAnoFinal = f.iMesAnoPeridoOrcadoFinal = Jan25(23);
  auto run = Reune(f);
  EXPECT_EQ(Orcados(*run), (std::map<std::pair<ULONG, int>, LONGLONG>{{{kEnergia, 0}, Reais(25)},
                                                                      {{kEnergia, 12}, Reais(10)},
                                                                      {{kAgua, 0}, Reais(12, 50)},
                                                                      {{kAgua, 1}, Reais(30)}}));
}

TEST_F(OrcadoTeste, LinesOnOtherBudgetLinesTakeEveryMonthFromTheBudgetLookup) {
  LinhasDeSalarios();
  Linha({1, kServicos, 0, "10% dos salários", {{Jan25(), Reais(10)}, {Jan25(1), Reais(10)}}, kSalarios});
  Linha({1, kServicos, 2, "Serviços avulsos", {{Jan25(2), Reais(50)}}});
  auto run = Reune(Filtro());
  // The base is the 1000 of the line's own branch; with branch 2's 500 added it would be 150.
  EXPECT_EQ(Orcado(*run, kServicos, 0), Reais(100));
  EXPECT_EQ(Orcado(*run, kServicos, 1), Reais(100));
  // A plain amount, yet it takes the same path: once m_bTemPercentual is set, SomaOrcadoConta
  // replaces each month's value by the lookup's answer.
  EXPECT_EQ(Orcado(*run, kServicos, 2), Reais(50));
}

TEST_F(OrcadoTeste, BudgetMonthsAndFinancialAccounts) {
  LinhasDeSalarios();
  Linha({1, kAgua, 0, "Água", {{Jan25(), Reais(70)}, {Jan25(3), Reais(70)}}});
  struct Caso {
    const char* nome;
    BYTE tipo;
    USHORT inicioOrcado;
    BYTE usarRealizado;
    std::map<std::pair<ULONG, int>, LONGLONG> esperado;
  };
  // Starting in March drops both Salários months and Água's January, while April keeps slot 3
  // since slots do not move with the budget start. With the realised period chosen, that start is
  // ignored. Type 2 drops Água, as neither of its sides is marked 'S'.
  const Caso casos[] = {
      {"budget months from March", 0, Jan25(2), 0, {{{kAgua, 3}, Reais(70)}}},
      {"the realised period instead", 0, Jan25(2), 1,
       {{{kSalarios, 0}, Reais(1500)}, {{kSalarios, 1}, Reais(1000)}, {{kAgua, 0}, Reais(70)}, {{kAgua, 3}, Reais(70)}}},
      // By competence from the financial module, only accounts it uses have a budget.
      {"financial accounts", 2, Jan25(), 0, {{{kSalarios, 0}, Reais(1500)}, {{kSalarios, 1}, Reais(1000)}}},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cTipoOrcamento = c.tipo;
    f.iMesAnoPeridoOrcadoInicial = c.inicioOrcado;
    f.bAcumuladoOrcadoUsarPeriodoRealizado = c.usarRealizado;
    auto run = Reune(f);
    EXPECT_EQ(Orcados(*run), c.esperado) << c.nome;
  }
}

TEST_F(OrcadoTeste, ResultTotalsOfTheHorizontalLayoutTakeResultAccountsNegatingDebits) {
  LinhasDeSalarios();
  Linha({1, kCaixa, 0, "Caixa", {{Jan25(), Reais(9)}}});
  Linha({1, kVendas, 0, "Vendas", {{Jan25(), Reais(4000)}}});
  for (BYTE horizontal : {0, 1}) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cRelatorioHorizontal = horizontal;
    auto run = Reune(f);
    // Vendas adds 4000 and Salários takes away 1500, giving 2500; Caixa's 9 stays out because it
    // is not a result account.
    EXPECT_EQ(Valor(run->Resultado().Orcado[0]), horizontal ? Reais(4000 - 1500) : 0);
    EXPECT_EQ(Valor(run->Resultado().Orcado[1]), horizontal ? -Reais(1000) : 0);
    EXPECT_EQ(run->TemResultado(), horizontal);
  }
}

TEST_F(OrcadoTeste, FailuresOfTheBranchPermissionServerEndTheReport) {
  constexpr HRESULT kFalha = static_cast<HRESULT>(0x80045679);
  for (int slot : {3, 8}) {
    auto run = Prepara(Filtro());
    // Runs before the fault is armed, so the failure can only come from SomaOrcado.
    ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
    vq::family::FaultPlan::Instance().FailSlot("branch_permission", slot, kFalha);
    EXPECT_EQ(run->SomaOrcado(), kFalha) << slot;
    // The fault plan is a single shared instance: left armed, it would reach the next pass and
    // later tests. The check above is an EXPECT, so this line runs even when it fails.
    vq::family::FaultPlan::Instance().Clear();
  }
}

}  // namespace
}  // namespace vq::reports::teste
