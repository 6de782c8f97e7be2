/*
 * Drives CFinanceiro and CRecPagTes through the COM adapters against in-process family servers
 * that serve a small test company. Outcomes are checked by the entries a load leaves, the reports
 * Relata gathers in g_relatos, and the calls the servers logged. Company and servers are set up by
 * the fixture's members before a test body runs, and the global reports are cleared around each
 * test.
 */
#include "server/financial/servidores_financeiros_com.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/family_class_table.h"
#include "family/fixture_values.h"
#include "foundation/dates/mes_ano.h"
#include "platform/com/com.h"
#include "server/entries/lancamentos_lidos_teste.h"
#include "server/financial/financeiro.h"
#include "testing/test_company_root.h"

namespace {

using vq::family::CallLog;
using vq::family::CallRecord;
using vq::family::FaultPlan;
using vq::test::TestCompanyRoot;

struct Relatado {
  HRESULT hr;
  LONG mensagem;
  LONG componente;
  std::string empresa;
};
// Global because a Relator is a plain function pointer and can carry no state of its own.
std::vector<Relatado> g_relatos;

LONG Relata(HRESULT hr, LONG mensagem, LONG componente, const char* empresa, const char*, LONG, const char*) {
  // Copies the company text, since RelataErro passes a pointer into its caller's string; file,
  // line and build date are dropped.
  g_relatos.push_back({hr, mensagem, componente, empresa});
  return 0;
}

// The parse result is dereferenced unchecked, so texto must be a date ParseDate accepts.
WORD Dia(const char* texto) { return *vq::family::ParseDate(texto); }

// The small company, with a third title that has neither splits nor anything settled.
vq::family::CompanyFixture Empresa() {
  vq::family::CompanyFixture f = vq::test::SmallCompanyFixture("TESTE");
  vq::family::Title vazio;
  vazio.id = 3;
  vazio.type = 'R';
  vazio.branch = 1;
  // CY counts ten-thousandths: 3000000 is 300.00.
  vazio.amount = 3000000;
  vazio.issue_date = Dia("2025-01-12");
  vazio.due_date = Dia("2025-03-12");
  vazio.competence_date = Dia("2025-01-12");
  // The list is not empty, yet nothing is settled; the cash test uses this title to show that such
  // a case costs no settlement call.
  vazio.settlements = {{103, Dia("2025-02-01"), 0, 0, 0, 0, 0, {}}};
  f.titles.push_back(vazio);
  return f;
}

// Callers end trecho with a space, so that "title=1 " does not also match title 10.
std::size_t Chamadas(const std::string& componente, int slot, const std::string& trecho = "") {
  std::size_t n = 0;
  for (const CallRecord& r : CallLog::Instance().Records())
    n += r.component == componente && r.slot == slot && r.arguments.find(trecho) != std::string::npos;
  return n;
}

// The entries without their days and flags.
struct Entrada {
  DWORD debito;
  DWORD credito;
  SHORT filial;
  WORD mesAno;
  LONGLONG valor;
  bool operator==(const Entrada&) const = default;
};

// Declared in Entrada's namespace so that googletest finds it and prints differing entries field
// by field.
std::ostream& operator<<(std::ostream& os, const Entrada& e) {
  return os << "{D " << e.debito << " C " << e.credito << " filial " << e.filial << " mes " << e.mesAno << " valor "
            << e.valor << "}";
}

// Keeps the order in which the entries are read, so the expected lists check order as well.
std::vector<Entrada> Entradas(CFinanceiro& fin) {
  std::vector<Entrada> todas;
  for (const vq::test::LancamentoLido& l : vq::test::LeLancamentos(fin))
    todas.push_back({l.debito, l.credito, l.filial, l.mesAno, l.valor});
  return todas;
}

class ServidoresFinanceirosComTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  static void TearDownTestSuite() { CoUninitialize(); }
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no load starts without its company
    // or classes.
    ASSERT_EQ(root_.error(), "");
    ASSERT_EQ(classes_.result(), S_OK);
    g_relatos.clear();
  }
  void TearDown() override { g_relatos.clear(); }

  vq::test::TestCompanyRoot root_{Empresa(), "TESTE"};
  vq::family::InProcessFamilyServers classes_;
  CServidoresFinanceirosCom servidores_{Relata};
  const WORD janeiro_ = MesAnoComoMA(1, 2025);
  const WORD fevereiro_ = MesAnoComoMA(2, 2025);
};

TEST_F(ServidoresFinanceirosComTest, CashLoadFromTheStandIns) {
  CFinanceiro fin(servidores_);
  ASSERT_EQ(fin.Inicializa("TESTE", 1, 5), S_OK);
  ASSERT_EQ(fin.CarregaCaixa(janeiro_, fevereiro_, 0), S_OK);
  // The receivable's 1000.00 on its credit-side account, the payable's 510.00
  // less the 10.00 it carried on top, and the treasury entry of 200.00 out of
  // its first side turned on its debit-side account.
  const std::vector<Entrada> esperadas = {
      {0, 12, 1, fevereiro_, 10000000},
      {23, 0, 2, fevereiro_, 5000000},
      {22, 0, 1, janeiro_, -2000000},
  };
  EXPECT_EQ(Entradas(fin), esperadas);
  EXPECT_TRUE(g_relatos.empty());

  // Each document's settlements and splits were fetched once.
  EXPECT_EQ(Chamadas("receivables_payables", 16, "title=1 "), 1u);
  EXPECT_EQ(Chamadas("receivables_payables", 16, "title=2 "), 1u);
  EXPECT_EQ(Chamadas("receivables_payables", 37), 5u);
  // Title 3 has nothing settled and no splits: nothing asked about it.
  EXPECT_EQ(Chamadas("receivables_payables", 16, "title=3 "), 0u);
  EXPECT_EQ(Chamadas("receivables_payables", 37, "document=3 "), 0u);
}

TEST_F(ServidoresFinanceirosComTest, CompetenceLoadWithManagerialSplits) {
  CFinanceiro fin(servidores_);
  ASSERT_EQ(fin.Inicializa("TESTE", 1, 5), S_OK);
  // The receivable's 1000.00 comes as 600.00 and 400.00, now in January where the cash load gives
  // February; the treasury's 200.00 is positive here and negative there.
  ASSERT_EQ(fin.CarregaCompetencia(janeiro_, fevereiro_, 1), S_OK);
  // The receivable's two managerial splits and the treasury entry's one (the
  // payable has none); no sign turned by competence.
  const std::vector<Entrada> esperadas = {
      {0, 12, 1, janeiro_, 6000000},
      {0, 12, 1, janeiro_, 4000000},
      {22, 0, 1, janeiro_, 2000000},
  };
  EXPECT_EQ(Entradas(fin), esperadas);
  REG_LANCAMENTO_GERENCIAL g;
  ASSERT_EQ(fin.BuscaRateioGerencial(2, &g), 0);
  // Unary plus gives EXPECT_EQ a value to bind to instead of a reference to the record's field.
  EXPECT_EQ(+g.iContaGerencial, 3u);
  EXPECT_EQ(+g.iContaContabil, 12u);
}

TEST_F(ServidoresFinanceirosComTest, InjectedFailuresAreReportedAndTheLoadGoesOn) {
  // Slot 37 is BuscaContas and the treasury's slot 17 is BuscaQuantidade, so one failure costs a
  // single title its splits and the other costs the whole treasury part.
  FaultPlan::Instance().FailSlot("receivables_payables", 37, E_FAIL, 1);
  FaultPlan::Instance().FailSlot("treasury", 17, MakeHresult(0x80040201));
  CFinanceiro fin(servidores_);
  ASSERT_EQ(fin.Inicializa("TESTE", 1, 5), S_OK);
  // Still S_OK: the failures inside the load reach the test only through the reporter.
  ASSERT_EQ(fin.CarregaCaixa(janeiro_, fevereiro_, 0), S_OK);
  ASSERT_EQ(g_relatos.size(), 2u);
  EXPECT_EQ(g_relatos[0].hr, E_FAIL);
  EXPECT_EQ(g_relatos[0].mensagem, 268755);
  EXPECT_EQ(g_relatos[0].componente, 200);
  EXPECT_EQ(g_relatos[0].empresa, "TESTE");
  EXPECT_EQ(g_relatos[1].hr, MakeHresult(0x80040201));
  EXPECT_EQ(g_relatos[1].mensagem, 268771);
  EXPECT_EQ(g_relatos[1].componente, 201);
  // The first title lost its splits; the payable still counts, the treasury none.
  const std::vector<Entrada> esperadas = {{23, 0, 2, fevereiro_, 5000000}};
  EXPECT_EQ(Entradas(fin), esperadas);
}

TEST_F(ServidoresFinanceirosComTest, ACompanyTheServersRefuseIsReported) {
  CRecPagTes documentos(servidores_);
  documentos.Inicializa("NAOEXISTE", 1, 5);
  ASSERT_EQ(g_relatos.size(), 3u);
  EXPECT_EQ(g_relatos[0].mensagem, 268631);
  EXPECT_EQ(g_relatos[0].componente, 200);
  EXPECT_EQ(g_relatos[1].mensagem, 285153);
  EXPECT_EQ(g_relatos[2].mensagem, 268739);
  EXPECT_EQ(g_relatos[2].componente, 201);

  // Through CFinanceiro the refusal also shows in the result of Inicializa.
  CFinanceiro fin(servidores_);
  EXPECT_NE(fin.Inicializa("NAOEXISTE", 1, 5), S_OK);
}

}  // namespace
