// The per-branch values and the result totals of the accounting report.
#include <gtest/gtest.h>

#include <stdexcept>

#include "reports/barreira_excecoes.h"
#include "reports/teste_contabil.h"

namespace vq::reports::teste {
namespace {

class ValorFilialTeste : public RelatorioContabilTeste {
 protected:
  // Prepares a run with the given branch and layout options and loads its accounts. The additions
  // go through relatorios_, while the results are read from the returned run.
  std::unique_ptr<CRelatorioContabil> Contas(BYTE separar = 1, BYTE horizontal = 0) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cSepararFilial = separar;
    f.cRelatorioHorizontal = horizontal;
    auto run = Prepara(f);
    EXPECT_EQ(run->PreparaContaFiltro(), S_OK);
    return run;
  }
  // Adds an amount in hundredths-free test units through the public entry point, naming an account
  // of the report's own chart.
  void Soma(int tipo, ULONG conta, int coluna, USHORT filial, LONGLONG valor, int somenteSaldo = 0) {
    relatorios_.SetGetValorFilial(1, 0, tipo, somenteSaldo, conta, coluna, filial, Cy(valor));
  }
};

TEST_F(ValorFilialTeste, AdditionsClimbTheTreeAndBalancesCarryIntoLaterColumns) {
  struct Caso {
    const char* nome;
    int tipo;
    ULONG conta;
    int coluna;
    int somenteSaldo;
    std::vector<std::tuple<ULONG, int, LONGLONG>> esperado;  // (account, column, value) of kind `tipo`
  };
  // In the first case 100 in column 3 leaves column 2 at zero and is expected again in column 23,
  // for the account and its ancestors alike. The same amount as budget leaves column 4 at zero.
  const Caso casos[] = {
      {"realised of a debit balance account", 1, kCaixa, 3, 0,
       {{kCaixa, 2, 0}, {kCaixa, 3, 100}, {kCaixa, 23, 100}, {kDisponivel, 3, 100}, {kAtivo, 23, 100}}},
      {"budget stays in its column", 0, kCaixa, 3, 0, {{kCaixa, 3, 100}, {kCaixa, 4, 0}, {kAtivo, 3, 100}}},
      {"credit natures store the negation, once", 1, kVendas, 3, 0,
       {{kVendas, 3, -100}, {kReceitaBruta, 3, -100}, {kReceitas, 3, -100}, {kVendas, 4, 0}}},
      {"balances only: a result account stores nothing", 1, kSalarios, 0, 1, {{kSalarios, 0, 0}, {kDespesas, 0, 0}}},
      {"a slot past 23 stores no value", 1, kCaixa, 30, 0, {{kCaixa, 23, 0}, {kAtivo, 23, 0}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto run = Contas();
    Soma(c.tipo, c.conta, c.coluna, 2, 100, c.somenteSaldo);
    for (const auto& [conta, coluna, valor] : c.esperado)
      EXPECT_EQ(Valor(run->ValorFilial(c.tipo, conta, coluna, 2)), valor) << conta << " column " << coluna;
    // The branch is part of the key, so an amount added to branch 2 must read as zero in branch 1.
    EXPECT_EQ(Valor(run->ValorFilial(c.tipo, c.conta, 3, 1)), 0) << "another branch";
    // In these cases the balances-only request goes to a result account, which is refused before
    // the marker is set.
    const bool guardou = c.somenteSaldo == 0;
    // The marker of the account and of its ancestors, even for a slot past 23.
    EXPECT_EQ(Valor(run->ValorFilial(0, c.conta, CBaseRelatorios::kColunaMarcador, 2)) > 0, guardou);
  }
}

TEST_F(ValorFilialTeste, NothingIsStoredForZeroOrWithoutSeparateBranches) {
  auto run = Contas();
  Soma(1, kCaixa, 0, 1, 0);
  EXPECT_EQ(run->QuantidadeValoresFilial(), 0u);
  // Operation 0 reads, and reading a missing key must give zero.
  EXPECT_EQ(Valor(relatorios_.SetGetValorFilial(0, 0, 1, 0, kCaixa, 0, 1, Cy(0))), 0);
  // The run is released before the next one is prepared, so two runs do not overlap on the
  // fixture.
  run.reset();
  run = Contas(0);
  Soma(1, kCaixa, 0, 1, 100);
  EXPECT_EQ(run->QuantidadeValoresFilial(), 0u);
  run.reset();
  run = Contas(1);
  Soma(1, kCaixa, 0, 1, 100);
  // Added in column 0 and read in column 5: the balance has been carried forward.
  EXPECT_EQ(Valor(relatorios_.SetGetValorFilial(0, 0, 1, 0, kCaixa, 5, 1, Cy(0))), 100);
}

TEST_F(ValorFilialTeste, KeysKeepEveryPartWhole) {
  // As one decimal number ("%01d%05d%02d%03d") the budget of account 112345
  // and the realised of account 12345 in the same column and branch would be
  // the same key.
  auto run = Contas();
  // If the two keys met, both reads would give 750 instead of 700 and 50.
  Soma(0, kFretes, 3, 1, 700);
  Soma(1, kViagens, 3, 1, 50);
  EXPECT_EQ(Valor(run->ValorFilial(0, kFretes, 3, 1)), 700);
  EXPECT_EQ(Valor(run->ValorFilial(1, kViagens, 3, 1)), 50);
}

// Covers the conditions under which an amount enters the totals, and the separate mark that the
// report has a result.
TEST_F(ValorFilialTeste, ResultTotalsInTheHorizontalLayout) {
  struct Caso {
    const char* nome;
    BYTE horizontal;
    char grupo;
    USHORT coluna;
    BYTE tipo;
    BYTE plano;
    LONGLONG orcado, realizado, previsto;  // slot `coluna` of the totals
    LONG temResultado;
  };
  // The two columns of expectations can differ: the foreseen amount sets the mark although its
  // series stays at zero.
  const Caso casos[] = {
      {"vertical layout", 0, '4', 0, 0, 0, 0, 0, 0, 0},
      {"debit nature negated", 1, '4', 0, 0, 0, -100, 0, 0, 1},
      {"credit nature kept", 1, '3', 5, 1, 0, 0, 100, 0, 1},
      {"a balance group is left out", 1, '1', 0, 0, 0, 0, 0, 0, 0},
      {"foreseen amounts only with open titles", 1, '3', 0, 3, 0, 0, 0, 0, 1},
      {"a slot past the sixty is left out", 1, '4', 60, 0, 0, 0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto run = Contas(0, c.horizontal);
    relatorios_.AdicionaTotalContasResultado(static_cast<BYTE>(c.grupo), c.coluna, Cy(100), c.tipo, c.plano);
    // Slot 60 lies outside the totals, so that case looks at slot 0 instead, which must not have
    // received the amount either.
    const int p = c.coluna < kMesesRelatorio ? c.coluna : 0;
    EXPECT_EQ(Valor(run->Resultado().Orcado[p]), c.orcado);
    EXPECT_EQ(Valor(run->Resultado().Realizado[p]), c.realizado);
    EXPECT_EQ(Valor(run->Resultado().Previsto[p]), c.previsto);
    EXPECT_EQ(run->TemResultado(), c.temResultado);
  }
}

// An exception object of the class library whose deletion can be seen.
class Excecao : public CException {
 public:
  // The flag belongs to the test and has to outlive the exception, whose destructor writes through
  // the pointer.
  explicit Excecao(bool* apagada) : apagada_(apagada) {}
  ~Excecao() override { *apagada_ = true; }

 private:
  bool* apagada_;
};

// Class library, report and COM exceptions are absorbed and give S_OK; a returned error code
// passes through unchanged, and a standard exception still reaches the caller.
TEST(BarreiraExcecoes, TheSystemsOwnFailuresEndTheStretchAndProgrammingErrorsGoOn) {
  bool apagada = false;
  int passos = 0;
  EXPECT_EQ(ExecutaSobBarreira([&]() -> HRESULT {
              ++passos;
              // Thrown by pointer, so whoever catches it must also delete it; the flag shows that
              // the barrier did.
              throw new Excecao(&apagada);
            }),
            S_OK);
  EXPECT_TRUE(apagada);
  EXPECT_EQ(ExecutaSobBarreira([]() -> HRESULT { throw CVQExceptionEx(16021, 0, 0, "", "", 0); }), S_OK);
  EXPECT_EQ(ExecutaSobBarreira([]() -> HRESULT { throw _com_error(E_FAIL); }), S_OK);
  EXPECT_EQ(ExecutaSobBarreira([]() -> HRESULT { return E_ACCESSDENIED; }), E_ACCESSDENIED);
  EXPECT_THROW(ExecutaSobBarreira([]() -> HRESULT { throw std::out_of_range("index"); }), std::out_of_range);
  // The stretch ran a single time: the barrier does not retry after a failure.
  EXPECT_EQ(passos, 1);
}

}  // namespace
}  // namespace vq::reports::teste
