// The closing, print walk, lines and generation of the accounting report,
// through a recording writer.
#include <gtest/gtest.h>

#include "family/fault_plan.h"
#include "family/report_writer/report_writer_errors.h"
#include "reports/teste_contabil.h"

namespace vq::reports::teste {
namespace {

using Tabela = std::vector<std::vector<std::string>>;
using vq::family::FaultPlan;

class ImpressaoTeste : public RelatorioContabilTeste {
 protected:
  // Salários: 300.00 budgeted a month from January to March, 100.00 realised
  // in January and 200.00 in February (and its opening balance of 80.00).
  void Salarios() {
    Linha({1, kSalarios, 0, "Salários", {{Jan25(), Reais(300)}, {Jan25(1), Reais(300)}, {Jan25(2), Reais(300)}}});
    Lancamentos(Jan25(), {{kSalarios, kCaixa, Reais(100), 1}});
    Lancamentos(Jan25(1), {{kSalarios, kCaixa, Reais(200), 1}});
  }
  static _OR_FILTRO_CONTABILPS TresMeses(ULONG conta = kSalarios) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.iMesAnoPeridoOrcadoFinal = Jan25(2);
    f.QtdMeses = 3;
    f.Contas[0] = conta;
    return f;
  }
  std::vector<std::string> Nomes() const {
    std::vector<std::string> nomes;
    for (const auto& l : Linhas()) nomes.push_back(l.empty() ? "" : l[0]);
    return nomes;
  }
};

TEST_F(ImpressaoTeste, MonthLinesWithTheirFieldsInTheModelsOrder) {
  Salarios();
  escritor_.model_fields = {101, 102, 103, 104, 105, 106, 201, 202, 203, 204, 301, 302, 303, 304, 401, 402};
  ASSERT_EQ(Executa(TresMeses()), S_OK);
  // Differences, percentages and balances at two decimals, cut (200/300 is
  // 66,66); the budget left counts the opening balance (980.00 in all).
  EXPECT_EQ(Linhas(), (Tabela{
      {"C22", "A", "4.1.01", "      Salários", "01/25", "", "300,00", "100,00", "200,00", "33,33", "300,00", "100,00",
       "200,00", "33,33", "800,00", "81,63"},
      {"C22", "A", "4.1.01", "      Salários", "02/25", "", "300,00", "200,00", "100,00", "66,66", "600,00", "300,00",
       "300,00", "50,00", "600,00", "61,22"},
      {"C22", "A", "4.1.01", "      Salários", "03/25", "", "300,00", "0,00", "300,00", "0,00", "900,00", "300,00",
       "600,00", "33,33", "600,00", "61,22"},
  }));
  // The columns are described on the first line only: percentages of kind 32
  // with the minus sign, every other field of kind 1.
  const std::vector<std::string> detalhes = escritor_.CallsStartingWith("AdicionaDetalhe(");
  ASSERT_EQ(detalhes.size(), 16u);
  EXPECT_EQ(detalhes[0], "AdicionaDetalhe(101,1,10,0,\"\",1)");
  EXPECT_EQ(detalhes[9], "AdicionaDetalhe(204,32,16,0,\"\",1)");
  EXPECT_EQ(detalhes[15], "AdicionaDetalhe(402,32,16,0,\"\",1)");
  EXPECT_EQ(escritor_.CallsStartingWith("GeraRelatorio(").size(), 1u);
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

TEST_F(ImpressaoTeste, NegativeNumberForms) {
  struct Caso {
    BYTE forma;
    const char* zero;
    const char* negativo;
    const char* positivo;
  };
  const Caso casos[] = {
      {0, "0,00", "-1.234,50", "1.234,5678"},
      {1, "0,00", "(1.234,50)", "1.234,5678"},
      {2, "0,00C", "1.234,50D", "1.234,5678C"},
      {3, "0,00", "-1.234,50", "1.234,5678"},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.iTipoSinalMenos = c.forma;
    auto run = Prepara(f);
    EXPECT_EQ(relatorios_.VQFormataValorOR(Cy(0)), c.zero);
    EXPECT_EQ(relatorios_.VQFormataValorOR(Cy(-Reais(1234, 50))), c.negativo);
    EXPECT_EQ(relatorios_.VQFormataValorOR(Cy(Reais(1234, 56) + 78)), c.positivo);
  }
  // Percentage fields are described as plain texts once a negative form is chosen.
  Salarios();
  escritor_.model_fields = {204};
  _OR_FILTRO_CONTABILPS f = TresMeses();
  f.iTipoSinalMenos = 1;
  ASSERT_EQ(Executa(f), S_OK);
  EXPECT_EQ(escritor_.CallsStartingWith("AdicionaDetalhe("), (std::vector<std::string>{"AdicionaDetalhe(204,1,16,0,\"\",1)"}));
}

TEST_F(ImpressaoTeste, TheHorizontalLayoutRoundsItsPercentagesAndTotalsItsColumns) {
  Salarios();
  escritor_.model_fields = {104};
  _OR_FILTRO_CONTABILPS f = TresMeses();
  f.cRelatorioHorizontal = 1;
  f.cListarDiferenca = 1;
  ASSERT_EQ(Executa(f), S_OK);
  // Budget, realised, difference, % for January to March and the total; the
  // percentage rounded (200/300 is 66,67 here); RESULTADO: the amounts of a
  // debit-nature result account negated.
  EXPECT_EQ(Linhas(), (Tabela{
      {"      Salários", "300,00", "100,00", "200,00", "33,33", "300,00", "200,00", "100,00", "66,67", "300,00", "0,00",
       "300,00", "0,00", "900,00", "300,00", "600,00", "33,33"},
      {"RESULTADO", "-300,00", "-100,00", "-200,00", "33,33", "-300,00", "-200,00", "-100,00", "66,67", "-300,00",
       "0,00", "-300,00", "0,00", "-900,00", "-300,00", "-600,00", "33,33"},
  }));
  const std::vector<std::string> colunas = escritor_.CallsStartingWith("AdicionaColunaDinamica(");
  ASSERT_EQ(colunas.size(), 16u);
  EXPECT_EQ(colunas[0], "AdicionaColunaDinamica(901,\"Orçado 01/25\",17,D,A)");
  EXPECT_EQ(colunas[3], "AdicionaColunaDinamica(904,\"% 01/25\",9,D,A)");
  EXPECT_EQ(colunas[15], "AdicionaColunaDinamica(916,\"% Total\",9,D,A)");
}

TEST_F(ImpressaoTeste, EveryOptionGivesEightColumnsAMonthDescribedOnce) {
  Salarios();
  escritor_.model_fields = {104};
  _OR_FILTRO_CONTABILPS f = TresMeses();
  f.cRelatorioHorizontal = 1;
  f.cListarDiferenca = 1;
  f.cConsiderarAbertos = 1;
  f.cTipoOrcamento = 2;
  ASSERT_EQ(Executa(f), S_OK);
  const std::vector<std::string> colunas = escritor_.CallsStartingWith("AdicionaColunaDinamica(");
  ASSERT_EQ(colunas.size(), 32u);
  EXPECT_EQ(colunas[0].substr(0, 27), "AdicionaColunaDinamica(901,");
  EXPECT_EQ(colunas[31], "AdicionaColunaDinamica(932,\"% Total\",9,D,A)");
}

TEST_F(ImpressaoTeste, TheResultLineStartsFromClearedValues) {
  Salarios();
  // Field 201 is the month's budget of the line: RESULTADO has none of its own.
  escritor_.model_fields = {104, 201};
  _OR_FILTRO_CONTABILPS f = TresMeses();
  f.cRelatorioHorizontal = 1;
  ASSERT_EQ(Executa(f), S_OK);
  const Tabela linhas = Linhas();
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0][1], "300,00");
  EXPECT_EQ(linhas[1][0], "RESULTADO");
  EXPECT_EQ(linhas[1][1], "0,00");
  // The vertical layout never has one.
  escritor_.calls.clear();
  f.cRelatorioHorizontal = 0;
  ASSERT_EQ(Executa(f), S_OK);
  for (const std::string& nome : Nomes()) EXPECT_NE(nome, "RESULTADO");
}

TEST_F(ImpressaoTeste, LevelTotalsWaitForTheAccountsUnderTheirTitles) {
  Salarios();
  Linha({1, kViagens, 0, "Viagens", {{Jan25(), Reais(50)}}});
  escritor_.model_fields = {104};
  _OR_FILTRO_CONTABILPS f = TresMeses(kDespesas);
  f.iMesAnoPeridoOrcadoFinal = Jan25();
  f.TipoTotalizacao = 1;
  f.cListarContasAnaliticas = 0;
  ASSERT_EQ(Executa(f), S_OK);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"      Salários", "   ** total de DESPESAS OPERACIONAIS", "      Viagens",
                                               "   ** total de OUTRAS DESPESAS", "** total de DESPESAS"}));
  // Without level totals titles print like their accounts.
  escritor_.calls.clear();
  f.TipoTotalizacao = 0;
  ASSERT_EQ(Executa(f), S_OK);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"DESPESAS", "   DESPESAS OPERACIONAIS", "      Salários",
                                               "   OUTRAS DESPESAS", "      Viagens"}));
}

TEST_F(ImpressaoTeste, BranchLinesBlankLinesAndThePeriodTotal) {
  Salarios();
  Linha({2, kSalarios, 0, "Salários filial", {{Jan25(), Reais(30)}}});
  Lancamentos(Jan25(2), {{kSalarios, kCaixa, Reais(7), 2}});
  escritor_.model_fields = {104, 105, 106, 201, 202};
  _OR_FILTRO_CONTABILPS f = TresMeses();
  f.iMesAnoPeridoOrcadoFinal = Jan25();
  f.cSepararFilial = 1;
  f.RelacionarFilial = 1;
  f.bInserirLinhaBrancoEntreContas = 1;
  ASSERT_EQ(Executa(f), S_OK);
  // January: the account line, one sub-line per branch that holds values (its
  // code printed), a blank line, then the account's branch-relation lines.
  EXPECT_EQ(Linhas(), (Tabela{
      {"      Salários", "01/25", "", "330,00", "100,00"},
      {"         Salários - Matriz", "01/25", "3", "300,00", "100,00"},
      {"         Salários - Filial Sul", "01/25", "7", "30,00", "0,00"},
      {"", "", "", "", ""},
      {"         Salários - Matriz", "", "", "", ""},
      {"         Salários - Filial Sul", "", "", "", ""},
  }));
  // The period total: one line, at slot 0, showing the year.
  escritor_.calls.clear();
  f = TresMeses();
  f.bListarTotalPeriodo = 1;
  escritor_.model_fields = {104, 105, 201, 202};
  ASSERT_EQ(Executa(f), S_OK);
  EXPECT_EQ(Linhas(), (Tabela{{"      Salários", "   2025", "930,00", "307,00"}}));
}

TEST_F(ImpressaoTeste, TheAlternativeChartWithItsLinkedAccounts) {
  Salarios();
  Lancamentos(Jan25(2), {{kCaixa, kVendas, Reais(700), 1}});
  escritor_.model_fields = {101, 102, 104, 105, 202};
  _OR_FILTRO_CONTABILPS f = TresMeses(0);
  f.iMesAnoPeridoOrcadoInicial = f.iMesAnoPeridoOrcadoFinal = Jan25(2);
  f.cPlanoAlternativo = 1;
  ASSERT_EQ(Executa(f), S_OK);
  // Receitas gathers Vendas with its credit-nature sign turned (700.00);
  // Despesas gathers the accounts under DESPESAS OPERACIONAIS under sign
  // code 2, negated: the 100.00, 200.00 and the opening 80.00 of Salários,
  // as a running balance since the plan's group 1 is a balance group.
  EXPECT_EQ(Linhas(), (Tabela{{"2", "A", "   Receitas", "03/25", "700,00"}, {"3", "A", "   Despesas", "03/25", "-380,00"}}));
  escritor_.calls.clear();
  f.cListarContasVinculadas = 1;
  ASSERT_EQ(Executa(f), S_OK);
  EXPECT_EQ(Linhas(), (Tabela{{"2", "A", "   Receitas", "03/25", "700,00"},
                              {"C12", "A", "            Vendas", "03/25", "-700,00"},
                              {"3", "A", "   Despesas", "03/25", "-380,00"},
                              {"C21", "T", "         DESPESAS OPERACIONAIS", "03/25", "0,00"},
                              {"C22", "A", "            Salários", "03/25", "0,00"}}));
}

TEST_F(ImpressaoTeste, TheCustomersRulesOfSignsAndPercentages) {
  Salarios();
  const std::string qorva = "SOCIEDADE DE PREVIDENCIA COMPLEMENTAR DO SISTEMA QORVA";
  struct Caso {
    std::string empresa;
    const char* percentual;      // field 204 in January (vertical)
    const char* realizado;       // column "Realizado 01/25" (horizontal)
    const char* diferenca;       // column "Diferença 01/25"
    const char* percentualMes;   // column "% 01/25"
  };
  const Caso casos[] = {
      {"Contabilidade de Teste Ltda", "33,33", "100,00", "200,00", "33,33"},
      // The name itself: percentages as (realised / budget - 1) x 100, the difference negated.
      {qorva, "-66,67", "-100,00", "-400,00", "-133,33"},
      // A name that starts with it: the realised columns negated, nothing else.
      {qorva + " - FILIAL", "33,33", "-100,00", "400,00", "-33,33"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.empresa);
    escritor_.calls.clear();
    escritor_.model_fields = {204};
    ASSERT_EQ(Executa(TresMeses(), c.empresa), S_OK);
    EXPECT_EQ(Linhas().at(0).at(0), c.percentual);
    escritor_.calls.clear();
    escritor_.model_fields = {104};
    _OR_FILTRO_CONTABILPS f = TresMeses();
    f.cRelatorioHorizontal = 1;
    f.cListarDiferenca = 1;
    ASSERT_EQ(Executa(f, c.empresa), S_OK);
    const std::vector<std::string> linha = Linhas().at(0);
    EXPECT_EQ(linha.at(2), c.realizado);
    EXPECT_EQ(linha.at(3), c.diferenca);
    EXPECT_EQ(linha.at(4), c.percentualMes);
  }
}

TEST_F(ImpressaoTeste, NoLineNoReport) {
  escritor_.model_fields = {104};
  EXPECT_EQ(Executa(TresMeses(kAgua)), CBaseRelatorios::kNadaAListar);
  EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio(").empty());
  EXPECT_TRUE(escritor_.CallsStartingWith("InicializaLinha(").empty());
}

TEST_F(ImpressaoTeste, ARunThatFailsAtAnyPhaseGeneratesNothingAndClosesTheWriter) {
  Salarios();
  constexpr HRESULT kFalha = static_cast<HRESULT>(0x8004ACAB);
  struct Caso {
    const char* fase;
    const char* componente;
    int slot;
    BYTE plano;
  };
  const Caso casos[] = {
      {"the accounts of the filter account", "accounting_chart", 14, 0},
      {"opening balances", "opening_balance", 26, 0},
      {"branch permissions", "branch_permission", 8, 0},
      {"the remap onto the alternative chart", "alternative_plan", 10, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fase);
    escritor_.calls.clear();
    _OR_FILTRO_CONTABILPS f = TresMeses(kDespesas);
    f.cPlanoAlternativo = c.plano;
    FaultPlan::Instance().FailSlot(c.componente, c.slot, kFalha);
    EXPECT_EQ(Executa(f), kFalha);
    FaultPlan::Instance().Clear();
    EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio(").empty());
    EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
  }
  // A generation that fails is returned, and the writer is closed.
  escritor_.calls.clear();
  escritor_.generate_result = vq::report_writer::kWriteFailed;
  EXPECT_EQ(Executa(TresMeses()), vq::report_writer::kWriteFailed);
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

TEST_F(ImpressaoTeste, APlanWhoseParentsComeBackToThemselvesEndsWithAnError) {
  family::CompanyFixture f = EmpresaContabil();
  f.plans[0].accounts[1].parent = 3;
  f.plans[0].accounts[2].parent = 2;
  ASSERT_EQ(family::RegisterCompany("CICLO", "C:\\VQ\\CICLO", f), "");
  UniqueBstr empresa = Bstr("CICLO");
  ASSERT_EQ(contexto_.Inicializa(empresa.get(), kSupervisor, 7, 0), S_OK);
  ASSERT_EQ(relatorios_.Inicializa(empresa.get(), kSupervisor, 7, 0), S_OK);
  Linha({1, kVendas, 0, "Vendas", {{Jan25(), Reais(10)}}});
  _OR_FILTRO_CONTABILPS filtro = TresMeses(0);
  filtro.cPlanoAlternativo = 1;
  EXPECT_EQ(Executa(filtro), CBaseRelatorios::kErroContasCirculares);
  EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio(").empty());
}

}  // namespace
}  // namespace vq::reports::teste
