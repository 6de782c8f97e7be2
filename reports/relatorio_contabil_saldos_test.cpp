// The opening balances of the accounting report, by branch and permission.
#include <gtest/gtest.h>

#include <map>

#include "family/fault_plan.h"
#include "reports/teste_contabil.h"

namespace vq::reports::teste {
namespace {

// Every test here prepares the filter account with PreparaContaFiltro before it calls
// SomaSaldosAnteriores.
class SaldosTeste : public RelatorioContabilTeste {
 protected:
  // Maps account number to opening balance and leaves zero balances out, so comparing whole maps
  // also catches a balance on an account nobody expected. Saldos() and Indice() are read at the
  // same position.
  std::map<ULONG, LONGLONG> SaldosAnteriores(const CRelatorioContabil& run) {
    std::map<ULONG, LONGLONG> saldos;
    // The last entry is not looked at. Written as j + 1, the test is false at once for an empty
    // list, where size() - 1 would wrap.
    for (std::size_t j = 0; j + 1 < run.Saldos().size(); ++j)
      if (LONGLONG v = Valor(run.Saldos()[j].SaldoAnterior))
        saldos[run.Indice()[j].iConta & kMascaraNumeroConta] = v;
    return saldos;
  }
};

TEST_F(SaldosTeste, OpeningBalancesOfTheBranchesTheUserMaySee) {
  struct Caso {
    const char* nome;
    USHORT usuario;
    ULONG raiz;
    std::map<ULONG, LONGLONG> esperado;
  };
  // Debits add and credits subtract in AplicaSaldoAnterior, so a credit of 300 on kFornecedores is
  // expected as -300.
  const Caso casos[] = {
      {"supervisor, whole chart",
       kSupervisor,
       0,
       {{kCaixa, Reais(300)}, {kBanco, Reais(1000)}, {kSalarios, Reais(80)}, {kFornecedores, -Reais(300)}}},
      {"branch 1 only", kOperador, 0, {{kCaixa, Reais(300)}, {kSalarios, Reais(80)}, {kFornecedores, -Reais(300)}}},
      {"accounts outside the filter account are dropped", kSupervisor, kAtivo, {{kCaixa, Reais(300)}, {kBanco, Reais(1000)}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Inicializa(0, c.usuario);
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.Contas[0] = c.raiz;
    auto run = Prepara(f);
    ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
    ASSERT_EQ(run->SomaSaldosAnteriores(), S_OK);
    EXPECT_EQ(SaldosAnteriores(*run), c.esperado);
    // The letter is back for the rest of the filter account.
    EXPECT_EQ(run->LetraValor(), 'D');
  }
}

// Only cTipoOrcamento 0 creates the server; for 1 and 2 SomaSaldosAnteriores returns S_OK with the
// balances untouched.
TEST_F(SaldosTeste, CashAndFinancialBudgetsReadNoOpeningBalances) {
  for (BYTE tipo : {1, 2}) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cTipoOrcamento = tipo;
    auto run = Prepara(f);
    ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
    // Cleared after the preparation, so the count below covers SomaSaldosAnteriores alone.
    vq::family::CallLog::Instance().Clear();
    ASSERT_EQ(run->SomaSaldosAnteriores(), S_OK);
    EXPECT_TRUE(SaldosAnteriores(*run).empty());
    // The empty map would also pass with a server that was called and gave no amounts; the call
    // count rules that out.
    EXPECT_EQ(vq::family::CallLog::Instance().Count("opening_balance", 3), 0u);
  }
}

TEST_F(SaldosTeste, BranchValuesKeepOnlyBalanceGroupsAndBranchRecordsAreMade) {
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.cSepararFilial = 1;
  f.RelacionarFilial = 1;
  auto run = Prepara(f);
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaSaldosAnteriores(), S_OK);
  EXPECT_EQ(Valor(run->ValorFilial(1, kCaixa, 0, 1)), Reais(300));
  EXPECT_EQ(Valor(run->ValorFilial(1, kCaixa, 23, 1)), Reais(300));
  // Branch 2 has only kBanco's 1000 under kAtivo; kCaixa's 300 belongs to branch 1.
  EXPECT_EQ(Valor(run->ValorFilial(1, kAtivo, 0, 2)), Reais(1000));
  // Fornecedores is of a credit-nature group: its credit reads positive.
  EXPECT_EQ(Valor(run->ValorFilial(1, kFornecedores, 0, 1)), Reais(300));
  // kSalarios has no branch value, yet its 80 is still in the branch records below.
  EXPECT_EQ(Valor(run->ValorFilial(1, kSalarios, 0, 1)), 0);
  std::map<std::pair<ULONG, USHORT>, LONGLONG> registros;
  for (const SALDOS_ACOMPANHAMENTO_FILIAL& s : run->SaldosFilial()) registros[{s.iConta, s.iFilial}] = Valor(s.SaldoAnterior);
  EXPECT_EQ(registros, (std::map<std::pair<ULONG, USHORT>, LONGLONG>{{{kCaixa, 1}, Reais(300)},
                                                                     {{kBanco, 2}, Reais(1000)},
                                                                     {{kSalarios, 1}, Reais(80)},
                                                                     {{kFornecedores, 1}, -Reais(300)}}));
}

TEST_F(SaldosTeste, FailuresOfTheOpeningBalanceServerEndTheReport) {
  constexpr HRESULT kFalha = static_cast<HRESULT>(0x80045678);
  // Both slots fail before the read loop, where the result of the call still goes into hr.
  for (int slot : {3, 26}) {
    auto run = Prepara(Filtro());
    ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
    vq::family::FaultPlan::Instance().FailSlot("opening_balance", slot, kFalha);
    EXPECT_EQ(run->SomaSaldosAnteriores(), kFalha) << slot;
    // The plan is one shared instance, so a failure left in it would also reach the next run.
    vq::family::FaultPlan::Instance().Clear();
  }
  // A failing read ends the list, and is no failure.
  auto run = Prepara(Filtro());
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  // The result of LeSaldo is only compared with S_OK to leave the loop and never reaches hr.
  vq::family::FaultPlan::Instance().FailSlot("opening_balance", 28, kFalha);
  EXPECT_EQ(run->SomaSaldosAnteriores(), S_OK);
}

}  // namespace
}  // namespace vq::reports::teste
