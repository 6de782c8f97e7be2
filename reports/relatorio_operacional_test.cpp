/*
 * Runs the operational listing against a writer that records its calls, and checks those calls
 * instead of a finished report. Grava stores budget lines, model_fields picks the columns, Lista
 * runs the report, and the recorded texts are then compared, in full or by their beginning.
 * Amounts are stored in ten-thousandths, so 10000 appears as 1.0000. Failures are brought about
 * through the writer's open result, the shared fault plan, or budget lines whose accounts do not
 * work out.
 */
#include <gtest/gtest.h>

#include "family/fault_plan.h"
#include "family/report_writer/recording_report_writer.h"
#include "reports/base_relatorios.h"
#include "reports/teste_orcamento.h"
#include "server/business/base_or_mestre.h"
#include "server/business/valores_orcados.h"

namespace vq::reports::teste {
namespace {

using vq::report_writer::RecordingReportWriter;

// The months of the tests are counted from here: kJan + 11 is December 2025, and kJan - 1 and kJan
// + 12 lie just outside that year.
const USHORT kJan = Mes(1, 2025);

class Listagem : public EmpresaDeRelatorio {
 protected:
  // The writer must be set before the first Lista, because the listing dereferences it as soon as
  // it is built.
  void SetUp() override {
    EmpresaDeRelatorio::SetUp();
    ASSERT_EQ(Inicializa(relatorios_), S_OK);
    relatorios_.SetEscritor(&escritor_);
  }

  // The first three characters of arquivo choose the layout, and a month of 0 leaves that end of
  // the period to the branch parameters. The temporary strings live until the call returns.
  HRESULT Lista(const char* arquivo, USHORT primeiro, USHORT ultimo) {
    return relatorios_.RelatorioOperacional(Bstr(arquivo).get(), Bstr("Empresa de Teste Ltda").get(),
                                            Bstr("modelo.mod").get(), primeiro, ultimo);
  }
  // ASSERT_EQ only leaves this function: after a failed store the test is marked as failed but
  // goes on.
  void Grava(const LinhaOrcamento& l) { ASSERT_EQ(GravaLinha(relatorios_, l), S_OK); }

  CBaseRelatorios relatorios_;
  RecordingReportWriter escritor_;
};

TEST_F(Listagem, TheCallsOfATwoLineVerticalListing) {
  Grava({1, 4, 2, "Caixa comercial", {{kJan, 1000000}}});
  // Branch 2 is expected as 20 in the last column, because the listing prints the code read from
  // the branch server and not the key in the line.
  Grava({2, 22, 0, "Folha", {{kJan + 1, 25000}}});
  escritor_.model_fields = {101, 104, 105, 106, 107};
  ASSERT_EQ(Lista("OPRab1.tmp", kJan, kJan + 11), S_OK);
  const std::string m1 = std::to_string(kJan), m2 = std::to_string(kJan + 1);
  // The whole transcript is compared to fix the order of the calls: SetFormatoData comes once per
  // budget line, and AdicionaDetalhe follows each value of the first line and is gone from the
  // second.
  EXPECT_EQ(escritor_.Transcript(),
            "AbreRelatorio(TESTE,1,7,Empresa de Teste Ltda,OR,OPR,OPRab1.tmp,modelo.mod,0)=0\n"
            "SetCabecalhoPeriodo(" + m1 + "," + std::to_string(kJan + 11) + ",2)\n"
            "SetFormatoData(0)\n"
            "InicializaLinha()\n"
            "GetQtdeCampos()=5\n"
            "GetCampoEscolhido(0)=101\n"
            "Adiciona(\"4\",10)\n"
            "AdicionaDetalhe(101,1,10,0,\"\",1)\n"
            "GetCampoEscolhido(1)=104\n"
            "Adiciona(\"Caixa comercial\",50)\n"
            "AdicionaDetalhe(104,1,50,0,\"\",1)\n"
            "GetCampoEscolhido(2)=105\n"
            "Adiciona(u16:" + m1 + ",2)\n"
            "AdicionaDetalhe(105,6,2,2,\"\",1)\n"
            "GetCampoEscolhido(3)=106\n"
            "Adiciona(cy:100.0000,8)\n"
            "AdicionaDetalhe(106,5,8,0,\"\",1)\n"
            "GetCampoEscolhido(4)=107\n"
            "Adiciona(u16:1,2)\n"
            "AdicionaDetalhe(107,2,2,0,\"\",1)\n"
            "FinalizaLinha()\n"
            "SetFormatoData(0)\n"
            "InicializaLinha()\n"
            "GetQtdeCampos()=5\n"
            "GetCampoEscolhido(0)=101\n"
            "Adiciona(\"22\",10)\n"
            "GetCampoEscolhido(1)=104\n"
            "Adiciona(\"Folha\",50)\n"
            "GetCampoEscolhido(2)=105\n"
            "Adiciona(u16:" + m2 + ",2)\n"
            "GetCampoEscolhido(3)=106\n"
            "Adiciona(cy:2.5000,8)\n"
            "GetCampoEscolhido(4)=107\n"
            "Adiciona(u16:20,2)\n"
            "FinalizaLinha()\n"
            "GeraRelatorio()=0\n"
            "FechaRelatorio()\n");
}

TEST_F(Listagem, AccountsOfEachKindAndMissingOnesEmpty) {
  Grava({1, 12, 3, "Vendas", {{kJan, 1}}, 0, 0});
  Grava({1, 13, 0, "Servicos", {{kJan, 2}}, 0, 4});  // a value related to account 4's balance
  escritor_.model_fields = {102, 103, 108, 109, 110, 111, 112, 113, 199};
  ASSERT_EQ(Lista("OPRab1.tmp", kJan, kJan), S_OK);
  // The open parenthesis keeps the AdicionaDetalhe calls out of the count.
  std::vector<std::string> celulas = escritor_.CallsStartingWith("Adiciona(");
  ASSERT_EQ(celulas.size(), 16u);  // 8 known fields on two lines; 199 adds nothing
  EXPECT_EQ(std::vector<std::string>(celulas.begin(), celulas.begin() + 8),
            (std::vector<std::string>{"Adiciona(\"3\",10)", "Adiciona(\"\",10)", "Adiciona(\"Vendas de mercadorias\",50)",
                                      "Adiciona(\"Administrativo\",50)", "Adiciona(\"\",50)",
                                      "Adiciona(\"3.1.01\",32)", "Adiciona(\"1.2\",32)", "Adiciona(\"\",32)"}));
  // The second line has no management account. Its empty cells show that the texts of the first
  // line, such as "3" and "Administrativo", do not carry over.
  EXPECT_EQ(std::vector<std::string>(celulas.begin() + 8, celulas.end()),
            (std::vector<std::string>{"Adiciona(\"\",10)", "Adiciona(\"4\",10)", "Adiciona(\"Serviços prestados\",50)",
                                      "Adiciona(\"\",50)", "Adiciona(\"Caixa\",50)", "Adiciona(\"3.1.02\",32)",
                                      "Adiciona(\"\",32)", "Adiciona(\"1.1.01.001\",32)"}));
}

TEST_F(Listagem, TheHorizontalLayoutPutsTwelveMonthsInARow) {
  // Of the five months only three fall in the row: kJan - 1 wraps to a large position and kJan +
  // 12 gives position 12, so 999 and 777 must not appear.
  Grava({1, 4, 0, "Caixa",
         {{kJan - 1, 999}, {kJan, 10000}, {kJan + 1, 20000}, {kJan + 11, 120000}, {kJan + 12, 777}}});
  Grava({1, 5, 0, "Sem valores", {}});
  // Ids 109, 110 and 120 are the first, second and twelfth month. 104 comes last to show that the
  // columns follow the model and not the ids.
  escritor_.model_fields = {101, 105, 109, 110, 120, 104};
  ASSERT_EQ(Lista("ORHx01.tmp", kJan, kJan + 11), S_OK);
  std::vector<std::string> detalhes = escritor_.CallsStartingWith("AdicionaDetalhe(");
  // Six descriptions for two rows: only the first row describes the columns. The month headings
  // are counted from the first month of the period.
  EXPECT_EQ(detalhes, (std::vector<std::string>{"AdicionaDetalhe(101,1,10,0,\"\",1)", "AdicionaDetalhe(105,2,2,0,\"\",1)",
                                                "AdicionaDetalhe(109,5,8,0,\"01/25\",1)",
                                                "AdicionaDetalhe(110,5,8,0,\"02/25\",1)",
                                                "AdicionaDetalhe(120,5,8,0,\"12/25\",1)",
                                                "AdicionaDetalhe(104,1,50,0,\"\",1)"}));
  EXPECT_EQ(escritor_.CallsStartingWith("Adiciona("),
            (std::vector<std::string>{"Adiciona(\"4\",10)", "Adiciona(u16:1,2)", "Adiciona(cy:1.0000,8)",
                                      "Adiciona(cy:2.0000,8)", "Adiciona(cy:12.0000,8)", "Adiciona(\"Caixa\",50)",
                                      // a line without values shows its own texts, no earlier line's
                                      "Adiciona(\"5\",10)", "Adiciona(u16:1,2)", "Adiciona(cy:0.0000,8)",
                                      "Adiciona(cy:0.0000,8)", "Adiciona(cy:0.0000,8)",
                                      "Adiciona(\"Sem valores\",50)"}));
  EXPECT_EQ(escritor_.CallsStartingWith("FinalizaLinha").size(), 2u);
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

TEST_F(Listagem, OnlyAnUpperCaseORHIsHorizontal) {
  Grava({1, 4, 0, "Caixa", {{kJan, 10000}, {kJan + 1, 20000}}});
  // Id 105 tells the layouts apart: it is the month in the vertical one and the branch in the
  // horizontal one.
  escritor_.model_fields = {105};
  ASSERT_EQ(Lista("orh001.tmp", kJan, 0), S_OK);  // last month 0: no upper bound
  EXPECT_EQ(escritor_.CallsStartingWith("Adiciona("),
            (std::vector<std::string>{"Adiciona(u16:" + std::to_string(kJan) + ",2)",
                                      "Adiciona(u16:" + std::to_string(kJan + 1) + ",2)"}));
  // The layout reaches the writer as it was typed, in lower case.
  EXPECT_NE(escritor_.calls.front().find(",OR,orh,orh001.tmp,"), std::string::npos);
}

TEST_F(Listagem, NothingToListGives2201AndNoGeneration) {
  escritor_.model_fields = {101};
  EXPECT_EQ(Lista("OPR001.tmp", kJan, kJan + 11), CBaseRelatorios::kNadaAListar);  // no line at all
  // Both values lie one month outside the period, so the line is read but never written, and the
  // result is the same as with no line at all.
  Grava({1, 4, 0, "Fora do periodo", {{kJan + 12, 1}, {kJan - 1, 1}}});
  // Cleared so that the checks below see the second run only.
  escritor_.calls.clear();
  EXPECT_EQ(Lista("OPR001.tmp", kJan, kJan + 11), CBaseRelatorios::kNadaAListar);
  EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio").empty());
  EXPECT_TRUE(escritor_.CallsStartingWith("InicializaLinha").empty());
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

TEST_F(Listagem, TheUserSeesOnlyTheLinesOfHisBranches) {
  Grava({2, 4, 0, "Filial Centro", {{kJan, 1}}});
  // The line is stored through the fixture's object; a second one, for user 2 and with its own
  // writer, does the listing. The line belongs to branch 2, which that user does not see.
  CBaseRelatorios operador;
  ASSERT_EQ(Inicializa(operador, 2), S_OK);
  RecordingReportWriter escritor;
  escritor.model_fields = {101};
  operador.SetEscritor(&escritor);
  EXPECT_EQ(operador.RelatorioOperacional(Bstr("OPR001.tmp").get(), Bstr("").get(), Bstr("m.mod").get(), kJan, 0),
            CBaseRelatorios::kNadaAListar);
}

TEST_F(Listagem, ThePeriodDefaultsToTheBranchServersListingPeriodAndTheMasterRecordSetsTheYears) {
  CBaseORMestre mestre;
  ASSERT_EQ(mestre.Inicializa("TESTE", 1, 7), S_OK);
  ASSERT_EQ(mestre.SetFormatoData(4), S_OK);
  Grava({1, 4, 0, "Caixa", {{kJan, 1}}});
  escritor_.model_fields = {101};
  ASSERT_EQ(Lista("OPR001.tmp", 0, 0), S_OK);
  // Call 0 is AbreRelatorio, so the period is call 1 and the date format of the first line is call
  // 2. Both months were passed as 0 and come from the branch parameters.
  EXPECT_EQ(escritor_.calls[1], "SetCabecalhoPeriodo(" + std::to_string(kJan) + "," +
                                    std::to_string(Mes(12, 2025)) + ",2)");
  EXPECT_EQ(escritor_.calls[2], "SetFormatoData(1)");

  ASSERT_EQ(mestre.SetFormatoData(1), S_OK);  // what the client's page stores for four digits
  escritor_.calls.clear();
  ASSERT_EQ(Lista("OPR001.tmp", kJan, kJan), S_OK);
  // Only a stored 4 turns on the four-digit years; 1 is treated like any other format.
  EXPECT_EQ(escritor_.calls[2], "SetFormatoData(0)");
}

TEST_F(Listagem, FailuresCloseTheWriterAndLeaveNoReport) {
  escritor_.model_fields = {101};
  // The writer refuses to open: nothing more is asked of it.
  escritor_.open_result = 1101;
  EXPECT_EQ(Lista("../OPR.tmp", kJan, kJan), 1101);
  // The refused opening is the only call: FechaRelatorio is not made for a writer that did not
  // open.
  EXPECT_EQ(escritor_.calls.size(), 1u);
  escritor_.open_result = 0;

  // An account the chart does not have.
  Grava({1, 999, 0, "Conta inexistente", {{kJan, 1}}});
  escritor_.calls.clear();
  // Only checks that the result is a failure code, without fixing which one.
  EXPECT_LT(Lista("OPR001.tmp", kJan, kJan), 0);
  EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio").empty());
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

TEST_F(Listagem, AFailingBranchServerEndsTheListingBeforeAnyLine) {
  Grava({1, 4, 0, "Caixa", {{kJan, 1}}});
  escritor_.model_fields = {101};
  const HRESULT falha = MakeHresult(0x80070005);
  // Both months are given below, yet the branch parameters are read all the same, so the failure
  // still ends the listing.
  vq::family::FaultPlan::Instance().FailSlot("branch", 14, falha);
  EXPECT_EQ(Lista("OPR001.tmp", kJan, kJan), falha);
  EXPECT_TRUE(escritor_.CallsStartingWith("InicializaLinha").empty());
  // The closing call shows that the failure came after the writer was opened; one in Conecta would
  // leave no calls at all.
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

TEST_F(Listagem, APercentageLineShowsTheAmountsComputedFromItsBaseLine) {
  Grava({1, 23, 0, "Aluguel base", {{kJan, 1000000}, {kJan + 1, 2000000}}});
  // The last value names account 23 as the base. The stored amounts are percentages here: 5.0000
  // of 100.0000 gives 5.0000, and 12.5000 of 200.0000 gives 25.0000.
  Grava({1, 22, 0, "Percentual", {{kJan, 50000}, {kJan + 1, 125000}}, 23});  // 5% and 12.5% of the base
  // Field 103 shows the related account: empty on the base line, and 23 on the percentage line.
  escritor_.model_fields = {101, 103, 106};
  ASSERT_EQ(Lista("OPR001.tmp", kJan, kJan + 1), S_OK);
  EXPECT_EQ(escritor_.CallsStartingWith("Adiciona("),
            (std::vector<std::string>{"Adiciona(\"23\",10)", "Adiciona(\"\",10)", "Adiciona(cy:100.0000,8)",
                                      "Adiciona(\"23\",10)", "Adiciona(\"\",10)", "Adiciona(cy:200.0000,8)",
                                      "Adiciona(\"22\",10)", "Adiciona(\"23\",10)", "Adiciona(cy:5.0000,8)",
                                      "Adiciona(\"22\",10)", "Adiciona(\"23\",10)", "Adiciona(cy:25.0000,8)"}));
}

TEST_F(Listagem, AFailingBudgetedValueLookupEndsTheListing) {
  Grava({1, 22, 0, "Percentual de si mesma", {{kJan, 50000}}, 22});  // its base is itself
  escritor_.model_fields = {106};
  // The error comes from the lookup of the computed amounts and passes unchanged through
  // LeValores, ListaLinha and Encerra to the caller.
  EXPECT_EQ(Lista("OPR001.tmp", kJan, kJan), kErroLinhasBaseCirculares);
  EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio").empty());
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

}  // namespace
}  // namespace vq::reports::teste
