// The managerial generator's selection, budget values and realised values on the
// test company, each key's amounts checked exactly.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reports/gerencial/movimento_gerencial_teste.h"
#include "reports/gerencial/teste_gerencial.h"

namespace vq::reports::teste {
namespace {

constexpr const char* kMascara = "1.2.33.444.A.BB";

// The amounts of one key: slot -> ten-thousandths (slots not listed are 0).
using Serie = std::map<int, LONGLONG>;

Serie SerieDe(const CY (&valores)[kSlotsGerencial]) {
  Serie serie;
  for (int s = 0; s < kSlotsGerencial; ++s)
    if (valores[s].int64 != 0) serie[s] = valores[s].int64;
  return serie;
}

class GeradorValores : public GeradorGerencialTeste {
 protected:
  void SetUp() override {
    GeradorGerencialTeste::SetUp();
    GravaMovimentoGerencial(arquivos_);
  }

  const REGORCINV_MENSAL* Registro(const std::string& chave) const {
    const auto registros = Registros();
    const auto it = registros.find(chave);
    return it == registros.end() ? nullptr : it->second;
  }
  Serie Orcado(const std::string& chave) const {
    const REGORCINV_MENSAL* r = Registro(chave);
    return r ? SerieDe(r->Valores.Orcado) : Serie{{-1, -1}};
  }
  Serie Realizado(const std::string& chave) const {
    const REGORCINV_MENSAL* r = Registro(chave);
    return r ? SerieDe(r->Valores.Realizado) : Serie{{-1, -1}};
  }
  // The keys whose record holds values of its own (before the roll-up they
  // are the keys of amounts; upper levels have none).
  std::vector<std::string> ChavesDeValores() const {
    std::vector<std::string> chaves;
    for (const auto& [chave, registro] : Registros())
      if (registro->cTipoConta != 'T' || registro->cTemValores) chaves.push_back(chave);
    return chaves;
  }
};

TEST_F(GeradorValores, SelectionListsEachFilterAccountWithEverythingUnderItInChartOrder) {
  ASSERT_EQ(Monta(Filtro(kMascara)), 0);
  const CInversaoMensal& inversao = Gerador().GetInversao();
  std::vector<std::pair<ULONG, std::string>> contabeis;
  for (const SEQ_ORCCLA_M& s : inversao.m_arraySeqContabil) {
    char texto[kTamanhoClassificacao + 1];
    DescompactaBCD(texto, s.ClaComp, kTamanhoClassificacaoCompactada);
    contabeis.emplace_back(s.iConta, texto);
  }
  // The filter's titles 10, 20 and 1 in that order; 26 and 27 keep the 28
  // characters that their packed classification holds.
  const std::string aluguel = "4.2.01.01.01.01.01.01.01.000";
  EXPECT_EQ(contabeis, (std::vector<std::pair<ULONG, std::string>>{
                           {10, "3"}, {11, "3.1"}, {12, "3.1.01"}, {13, "3.1.02"},
                           {20, "4"}, {21, "4.1"}, {22, "4.1.01"}, {23, "4.1.01.001"}, {24, "4.1.01.002"},
                           {25, "4.2"}, {28, "4.2.01.01.01.01.01.01.01"}, {26, aluguel}, {27, aluguel},
                           {1, "1"}, {2, "1.1"}, {3, "1.1.01"}, {4, "1.1.02"}}));
  std::vector<ULONG> gerenciais;
  for (const SEQ_ORCCLA_M& s : inversao.m_arraySeqGerencial) gerenciais.push_back(s.iConta);
  EXPECT_EQ(gerenciais, (std::vector<ULONG>{1, 2, 3, 4}));
}

TEST_F(GeradorValores, DisplacementsGiveEachAccountItsExtraKeyLevel) {
  Grava({1, 26, 2, "Aluguel", {{kJan25, R(1)}}});
  Grava({1, 27, 2, "Aluguel da filial", {{kJan25, R(2)}}});
  Grava({1, 24, 2, "Horas extras", {{kJan25, R(3)}}});
  Grava({1, 13, 2, "Serviços", {{kJan25, R(4)}}});
  Grava({1, 23, 4, "Ordenados", {{kJan25, R(5)}}});
  const std::pair<const char*, std::vector<std::pair<const char*, LONGLONG>>> casos[] = {
      // Accounts sharing a packed classification get their positions in the
      // combined list (26 is the 12th, 27 the 13th), at their 11th level; the
      // others none (the level is '*', left out at the end).
      {"1.2.33.Y", {{"4.2.01.@@AA", R(1)}, {"4.2.01.@@AB", R(2)}, {"4.1.01", R(3 + 5)}, {"3.1.02", -R(4)}}},
      // Every managerial account's displacement is its position in its listing.
      {"A.BB.C", {{"1.01.@@@A", R(1 + 2 + 3 - 4)}, {"1.03.@@@C", R(5)}}},
  };
  for (const auto& [mascara, chaves] : casos) {
    ASSERT_EQ(Monta(Filtro(mascara)), 0);
    for (const auto& [chave, orcado] : chaves) EXPECT_EQ(Orcado(chave), (Serie{{0, orcado}})) << mascara << " " << chave;
  }
}

TEST_F(GeradorValores, ASingleAnalyticAccountHasDisplacementOne) {
  Grava({1, 23, 2, "Ordenados", {{kJan25, R(5)}}});
  _OR_FILTRO_GERENCIALPS f = Filtro("1.2.33.444.5.A.BB");
  f.ContaContabilMultiplo[0] = f.ContaContabilMultiplo[1] = f.ContaContabilMultiplo[2] = 0;
  f.ContaContabil = 23;
  f.TipoContabil = 'A';
  Texto(f.ClassificacaoContabil, "4.1.01.001");
  ASSERT_EQ(Monta(f), 0);
  EXPECT_EQ(Orcado("4.1.01.001.@@@A.1.01"), (Serie{{0, R(5)}}));
  EXPECT_TRUE(Gerador().GetInversao().m_arraySeqContabil.empty());
  // Its realised amounts key alike; no other accounting account is selected.
  EXPECT_EQ(Realizado("4.1.01.001.@@@A.1.01"), (Serie{{0, R(600)}, {1, R(1100)}}));
  EXPECT_EQ(Realizado("4.1.01.001.@@@A.1.02"), (Serie{{0, R(400)}}));
  EXPECT_EQ(ChavesDeValores(), (std::vector<std::string>{"4.1.01.001.@@@A.1.01", "4.1.01.001.@@@A.1.02"}));
}

TEST_F(GeradorValores, NoAccountingAccountSelectsNothing) {
  Grava({1, 23, 2, "Ordenados", {{kJan25, R(5)}}});
  _OR_FILTRO_GERENCIALPS f = Filtro(kMascara);
  f.ContaContabilMultiplo[0] = f.ContaContabilMultiplo[1] = f.ContaContabilMultiplo[2] = 0;
  ASSERT_EQ(Monta(f), 0);
  EXPECT_TRUE(Chaves().empty());
}

class GeradorOrcado : public GeradorValores {
 protected:
  void SetUp() override {
    GeradorValores::SetUp();
    Grava({1, 23, 2, "Ordenados", {{kJan25, R(700)}, {kFev25, R(700)}}});
    Grava({2, 23, 2, "Ordenados da filial", {{kJan25, R(100)}}});
    Grava({1, 12, 2, "Produtos", {{kJan25, R(450)}, {kMar25, R(300)}}});
    Grava({1, 26, 3, "Aluguel", {{kJan25, R(250)}}});
    Grava({1, 27, 3, "Aluguel da filial", {{kJan25, R(50)}}});
    Grava({1, 3, 2, "Caixa", {{kJan25, R(20)}}});
    Grava({1, 13, 0, "Sem gerencial", {{kJan25, R(999)}}});
    Grava({1, 22, 4, "Título", {{kJan25, R(30)}}});
    // 10 % of the line of 23 and managerial 2.
    Grava({1, 24, 2, "Percentual da linha", {{kJan25, R(10)}}, 23, 0, 2});
    // 50 % of the realised movement of the bank account.
    Grava({1, 13, 3, "Percentual do saldo", {{kJan25, R(50)}, {kFev25, R(50)}}, 0, 4});
    Grava({1, 24, 3, "Sem valores", {}});
    // December 2024 is before the budget's first month, 2030 past its 60th.
    Grava({1, 26, 2, "Fora do período", {{kDez24, R(100)}, {Mes(1, 2030), R(100)}}});
    // Budget by cash.
    Grava({1, 23, 2, "Ordenados por caixa", {{kFev25, R(111)}}}, 1);
  }
};

TEST_F(GeradorOrcado, BudgetByCompetenceByKey) {
  ASSERT_EQ(Monta(Filtro(kMascara)), 0);
  const std::pair<const char*, Serie> esperado[] = {
      // Both branches add into one key.
      {"4.1.01.001.1.01", {{0, R(800)}, {1, R(700)}}},
      // A credit group keeps its budget with the opposite sign.
      {"3.1.01.*.1.01", {{0, -R(450)}, {2, -R(300)}}},
      {"4.2.01.01.1.02", {{0, R(250 + 50)}}},
      {"1.1.01.*.1.01", {{0, R(20)}}},
      {"4.1.01.*.1.03", {{0, R(30)}}},
      {"4.1.01.002.1.01", {{0, R(70)}}},
      // Bank in January: 500.00 - 1340.00; February: -1100.00; half of each,
      // turned by the credit group.
      {"3.1.02.*.1.02", {{0, R(420)}, {1, R(550)}}},
      {"4.1.01.002.1.02", {}},
      {"4.2.01.01.1.01", {}},
  };
  for (const auto& [chave, serie] : esperado) EXPECT_EQ(Orcado(chave), serie) << chave;
  EXPECT_EQ(Registro("4.1.01.002.1.02")->cTipoConta, 'A');
  EXPECT_EQ(Registro("4.1.01.*.1.03")->cTipoConta, 'T');
  EXPECT_STREQ(Registro("4.2.01.01.1.02")->szClassificacao, "4.2.01.01.01.01.01.01.01.000");
}

TEST_F(GeradorOrcado, BudgetByCashReadsTheCashLinesOnly) {
  ASSERT_EQ(Monta(Filtro(kMascara, 1)), 0);
  EXPECT_EQ(Orcado("4.1.01.001.1.01"), (Serie{{1, R(111)}}));
  EXPECT_EQ(Registro("4.2.01.01.1.02")->Valores.Orcado[0].int64, 0);
}

TEST_F(GeradorOrcado, CompetenceWithFinancialValuesKeepsOnlyAccountsOfAFinancialSide) {
  ASSERT_EQ(Monta(Filtro(kMascara, 2)), 0);
  EXPECT_EQ(Orcado("4.1.01.001.1.01"), (Serie{{0, R(800)}, {1, R(700)}}));
  // The title 22 has no side: its line is left out.
  EXPECT_EQ(Registro("4.1.01.*.1.03"), nullptr);
}

TEST_F(GeradorOrcado, LinesOfBranchesTheUserMayNotSeeAreLeftOut) {
  ASSERT_EQ(Monta(Filtro(kMascara), 2), 0);
  EXPECT_EQ(Orcado("4.1.01.001.1.01"), (Serie{{0, R(700)}, {1, R(700)}}));
}

TEST_F(GeradorValores, RealisedValuesByKeyFromTheMonthlyFiles) {
  ASSERT_EQ(Monta(Filtro(kMascara)), 0);
  struct Esperado {
    const char* chave;
    LONGLONG saldoAnterior;
    Serie realizado;
  };
  const Esperado esperado[] = {
      {"4.1.01.001.1.01", R(80), {{0, R(600)}, {1, R(1100)}}},
      {"4.1.01.001.1.02", 0, {{0, R(400)}}},
      // The credit side subtracts.
      {"3.1.01.*.1.01", -R(40), {{0, -R(500)}, {1, -R(200)}}},
      {"4.2.01.01.1.02", 0, {{0, R(300 + 60)}}},
      {"4.1.01.*.1.03", 0, {{0, R(25)}}},
  };
  for (const Esperado& e : esperado) {
    const REGORCINV_MENSAL* r = Registro(e.chave);
    ASSERT_NE(r, nullptr) << e.chave;
    EXPECT_EQ(r->Valores.SaldoAnterior.int64, e.saldoAnterior) << e.chave;
    EXPECT_EQ(SerieDe(r->Valores.Realizado), e.realizado) << e.chave;
  }
  // A balance group carries its opening balance and every month into the next:
  // 40.00 before, -60.00 in January, +200.00 in February.
  Serie caixa;
  caixa[0] = -R(20);
  for (int s = 1; s < kSlotsGerencial; ++s) caixa[s] = R(180);
  EXPECT_EQ(Realizado("1.1.01.*.1.01"), caixa);
  // The deleted entry, the apportionments of no run and those of entry 0 count nowhere.
  EXPECT_EQ(ChavesDeValores(), (std::vector<std::string>{"1.1.01.*.1.01", "3.1.01.*.1.01", "4.1.01.*.1.03",
                                                         "4.1.01.001.1.01", "4.1.01.001.1.02", "4.2.01.01.1.02"}));
}

TEST_F(GeradorValores, RealisedValuesTheUserMayNotSeeAreLeftOut) {
  // User 2 sees branch 1 only and not the entries of code 7.
  ASSERT_EQ(Monta(Filtro(kMascara), 2), 0);
  EXPECT_EQ(Realizado("4.2.01.01.1.02"), (Serie{{0, R(60)}}));
  EXPECT_EQ(Realizado("3.1.01.*.1.01"), Serie{});
  EXPECT_EQ(Registro("3.1.01.*.1.01")->Valores.SaldoAnterior.int64, -R(40));
  Serie caixa;
  for (int s = 0; s < kSlotsGerencial; ++s) caixa[s] = -R(20);
  EXPECT_EQ(Realizado("1.1.01.*.1.01"), caixa);
}

TEST_F(GeradorValores, RealisedEntriesAreReadFromTheRelationshipsFirstMonth) {
  // Starting in January leaves December's 80.00 out of the opening balance; a
  // start of 0 takes the accounting period's first day's month.
  _OR_FILTRO_GERENCIALPS f = Filtro(kMascara);
  f.MesInicioRelacionamento = kJan25;
  ASSERT_EQ(Monta(f), 0);
  EXPECT_EQ(Registro("4.1.01.001.1.01")->Valores.SaldoAnterior.int64, 0);
  f.MesInicioRelacionamento = 0;
  f.iPeriodoContabilInicial = DiaMesAnoComoDMA(20, 12, 2024);
  ASSERT_EQ(Monta(f), 0);
  EXPECT_EQ(Registro("4.1.01.001.1.01")->Valores.SaldoAnterior.int64, R(80));
  // A start after the budget's last month still reads that one month.
  f.MesInicioRelacionamento = kFev25;
  f.iMesOrcFinal = f.iMesFinal = kJan25;
  ASSERT_EQ(Monta(f), 0);
  EXPECT_EQ(Realizado("4.1.01.001.1.01"), (Serie{{1, R(1100)}}));
}

TEST_F(GeradorValores, RealisedValuesFromTheFinancialModule) {
  struct Caso {
    BYTE tipo;
    const char* chave;
    Serie realizado;
    Serie previstoComoRealizado;
  };
  // The receivable of account 12 (600.00 to managerial 2, 400.00 to 3) and the
  // flagged payable of account 26 (500.00 to 3): by competence in January, by
  // cash in February; by competence the flagged one is foreseen.
  const Caso casos[] = {
      {2, "3.1.01.*.1.01", {{0, -R(600)}}, {}},
      {2, "3.1.01.*.1.02", {{0, -R(400)}}, {}},
      {2, "4.2.01.01.1.02", {}, {{0, R(500)}}},
      {1, "3.1.01.*.1.01", {{1, -R(600)}}, {}},
      {1, "3.1.01.*.1.02", {{1, -R(400)}}, {}},
      {1, "4.2.01.01.1.02", {{1, R(500)}}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + " " + c.chave);
    ASSERT_EQ(Monta(Filtro(kMascara, c.tipo)), 0);
    const REGORCINV_MENSAL* r = Registro(c.chave);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SerieDe(r->Valores.Realizado), c.realizado);
    EXPECT_EQ(SerieDe(r->Valores.PrevistoComoRealizado), c.previstoComoRealizado);
  }
  // Nothing of the accounting module's files.
  EXPECT_EQ(Registro("4.1.01.001.1.01"), nullptr);
}

}  // namespace
}  // namespace vq::reports::teste
