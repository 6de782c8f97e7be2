// The accounting/financial report end to end: the sample company written by
// the generator (its budget through VEKSRV), a client creating VQOR_Relatorio
// in a real VEKSRV process (started by the COM runtime, the family's servers in
// their stand-in server process), the report file in the report folder, shown
// by render_report. Amounts are checked against a computation of their own
// from the generator's entries and budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "family/report_writer/report_model.h"
#include "foundation/money/cy_texto.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/com/com_ptr.h"
#include "reports/teste_orcamento.h"
#include "server/veksrv.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"
#include "testing/started_servers.h"
#include "tools/gen_empresa/budget_plan.h"
#include "tools/gen_empresa/sample_company.h"

namespace vq::reports::teste {
namespace {

namespace fs = std::filesystem;

constexpr char kDemo[] = "DEMO";
const USHORT kJan = Mes(1, 2025);

// CY counts ten-thousandths, so 12345000 stands for 1234.50. The tests search the rendered report
// for this text, so both must format amounts alike.
std::string Dinheiro(LONGLONG dezMilesimos) {
  CY v;
  v.int64 = dezMilesimos;
  return CYcomoTextoMilhar(v);
}

class VeksrvContabil : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  static void TearDownTestSuite() { CoUninitialize(); }

  // Builds the state in order of need: report folder, registered servers, generated company,
  // report models. A failed ASSERT here returns at once; gtest then skips the test body but still
  // runs TearDown.
  void SetUp() override {
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios");
    pasta_ = raiz_.DriveC() / "VQ" / "Relatorios";
    fs::create_directories(pasta_);
    // Both programs must be registered before the generator runs, since it writes the budget
    // through VEKSRV, and before the tests create their object by CLSID.
    for (const char* programa : {"vq_family_server", "VEKSRV"}) {
      vq::test::ProgramRun r = vq::test::RunProgram({vq::test::BuiltProgram(programa), "-RegServer"});
      ASSERT_EQ(r.exit_code, 0u) << r.output;
    }
    vq::test::ProgramRun gerado = vq::test::RunProgram({vq::test::BuiltProgram("gen_empresa"), "sample", kDemo});
    ASSERT_EQ(gerado.exit_code, 0u) << gerado.output;
    // Exit code 0 is not enough: output that contains "budget lines:" also stops the set-up, as
    // the tests count on the budget.
    ASSERT_EQ(gerado.output.find("budget lines:"), std::string::npos) << gerado.output;
    Modelo("con.mod", {{103, "Classificação"}, {104, "Conta"}, {105, "Mês"}, {201, "Orçado"}, {202, "Realizado"},
                       {203, "Diferença"}, {204, "%"}});
    Modelo("hor.mod", {{103, "Classificação"}, {104, "Conta"}});
    // The same company built again in memory. Expected amounts are computed from it, so it must
    // carry the same name as the generated one.
    amostra_ = vq::gen::SampleCompany(kDemo);
  }
  // Runs after the test body has released its object, so no proxy of the test outlives the server
  // processes ended here.
  void TearDown() override { vq::test::EndStartedServers(); }

  // Takes the fields by value because the captions are converted in place: the literals are UTF-8
  // and the model gets code page 1252. A failed ASSERT returns only from this helper, yet still
  // keeps the test body from running.
  void Modelo(const std::string& nome, std::vector<vq::report_writer::ReportModelField> campos) {
    vq::report_writer::ReportModel modelo;
    for (auto& c : campos) c.caption = vq::platform::Cp1252FromUtf8(c.caption);
    modelo.fields = std::move(campos);
    ASSERT_EQ(vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\" + nome, modelo), 0);
  }

  // A report object set up for a budget by competence (0) or by cash (1).
  CComPtr<IVQOR_Relatorio> Objeto(BYTE tipo) {
    // EXPECT is used because ASSERT cannot leave a function that returns a value. A failed
    // creation gives a null pointer, which callers must test; a failed set-up is recorded and the
    // object still comes back.
    CComPtr<IVQOR_Relatorio> objeto;
    EXPECT_EQ(objeto.CoCreateInstance(CLSID_VQOR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER), S_OK);
    if (objeto) {
      vq::platform::UniqueBstr empresa = Bstr(kDemo);
      EXPECT_EQ(tipo == 0 ? objeto->Inicializa(empresa.get(), 1, 7) : objeto->InicializaEx(empresa.get(), 1, 7), S_OK);
    }
    return objeto;
  }

  HRESULT Relatorio(IVQOR_Relatorio* objeto, const std::string& arquivo, const char* modelo,
                    const _OR_FILTRO_CONTABILPS& filtro) {
    return objeto->RelatorioContabil(Bstr(arquivo).get(), nullptr, Bstr(modelo).get(), filtro);
  }

  std::string Mostra(const std::string& nome) {
    vq::test::ProgramRun r = vq::test::RunProgram({vq::test::BuiltProgram("render_report"), nome});
    EXPECT_EQ(r.exit_code, 0u) << r.output;
    return r.output;
  }

  ULONG Conta(const char* classificacao) const {
    return amostra_.fixture.accounting.FindClassification(classificacao)->number;
  }

  // January to March 2025 of an account, whose realised comes from 2025 on.
  _OR_FILTRO_CONTABILPS Filtro(ULONG conta, BYTE tipoOrcamento = 0) const {
    _OR_FILTRO_CONTABILPS f{};
    // The report and accounting periods run from January to December, while the budget window
    // covers January to March. QtdMeses has to agree with that window: kJan to kJan + 2 is three
    // months.
    f.iMesAnoInicial = f.iMesAnoPeriodoContabilInicial = f.iMesAnoPeridoOrcadoInicial = kJan;
    f.iMesAnoFinal = f.iMesAnoPeriodoContabilFinal = Mes(12, 2025);
    f.iMesAnoPeridoOrcadoFinal = kJan + 2;
    f.QtdMeses = 3;
    // Account 0 asks for the whole chart.
    f.Contas[0] = conta;
    f.cListarContasAnaliticas = 1;
    f.cTipoOrcamento = tipoOrcamento;
    return f;
  }

  // The realised of an account by month: debits less credits of the generator's entries.
  std::map<USHORT, LONGLONG> Realizado(ULONG conta) const {
    std::map<USHORT, LONGLONG> meses;
    for (const auto& [mes, m] : amostra_.entries.months()) {
      for (const vq::family::AccountingEntryRecord& e : m.entries) {
        if (e.deleted == 1) continue;
        const LONGLONG v = CyEm(&e.amount).int64;
        // Two independent tests, not an else, so an entry with the account on both sides cancels
        // out. A debit of 500 and a credit of 200 give 300.
        if (e.debit_account == conta) meses[mes] += v;
        if (e.credit_account == conta) meses[mes] -= v;
      }
    }
    return meses;
  }
  // The budget of an account by month: its plain lines of every branch.
  std::map<USHORT, LONGLONG> Orcado(ULONG conta, BYTE tipo) const {
    std::map<USHORT, LONGLONG> meses;
    for (const vq::gen::BudgetLine& b : vq::gen::SampleBudget(amostra_.fixture, tipo)) {
      const _OR_MANUTENCAOPS_CHAVE chave = b.line.chave;
      // Only the accounting account is compared, so lines of different branches or managerial
      // accounts add up: 1,000 in one and 500 in another for the same month give 1,500.
      if (chave.ipContabil != conta) continue;
      for (const _OR_DATA_VALORESPS& v : b.values) meses[v.iMesAno] += CyEm(&v.vValor).int64;
    }
    return meses;
  }

  std::set<std::string> Arquivos() const {
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta_)) nomes.insert(e.path().filename());
    return nomes;
  }

  vq::test::ScopedMachineRoot raiz_;
  fs::path pasta_;
  vq::gen::GeneratedCompany amostra_;
};

TEST_F(VeksrvContabil, BothLayoutsByCompetenceAndByCashRenderedWithTheirAmounts) {
  const ULONG salarios = Conta("4.2.01");
  struct Caso {
    const char* arquivo;
    BYTE tipo;
    BYTE horizontal;
  };
  const Caso casos[] = {{"CONcomp1.tmp", 0, 0}, {"HORcomp1.tmp", 0, 1}, {"CONcaix1.tmp", 1, 0}, {"HORcaix1.tmp", 1, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    // A new object for each case, because competence or cash is chosen at set-up; the filter below
    // has to carry the same kind.
    CComPtr<IVQOR_Relatorio> objeto = Objeto(c.tipo);
    ASSERT_TRUE(objeto);
    _OR_FILTRO_CONTABILPS f = Filtro(salarios, c.tipo);
    f.cRelatorioHorizontal = c.horizontal;
    f.cListarDiferenca = 1;
    ASSERT_EQ(Relatorio(objeto, c.arquivo, c.horizontal ? "hor.mod" : "con.mod", f), S_OK);
    const std::string texto = Mostra(c.arquivo);
    EXPECT_NE(texto.find(c.horizontal ? "Leiaute: HOR" : "Leiaute: CON"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Período: 01/2025 a 12/2025"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Salários e ordenados"), std::string::npos) << texto;
    const std::map<USHORT, LONGLONG> orcado = Orcado(salarios, c.tipo);
    const std::map<USHORT, LONGLONG> realizado = Realizado(salarios);
    for (int m = 0; m < 3; ++m) {
      const USHORT mes = static_cast<USHORT>(kJan + m);
      // The text of a zero amount could turn up in many places, so a positive budget is required
      // before finding it proves anything.
      ASSERT_GT(orcado.at(mes), 0);
      // Every month's budget shows; by competence, the realised of the books too.
      EXPECT_NE(texto.find(Dinheiro(orcado.at(mes))), std::string::npos) << texto;
      // A month that no entry touched is absent from the map, and at() would throw for it. By cash
      // the realised amounts are not compared.
      if (c.tipo == 0 && realizado.count(mes) != 0) {
        EXPECT_NE(texto.find(Dinheiro(realizado.at(mes))), std::string::npos) << mes << "\n" << texto;
      }
    }
    if (c.horizontal) {
      EXPECT_NE(texto.find("Orçado 01/25"), std::string::npos) << texto;
      EXPECT_NE(texto.find("Realizado Total"), std::string::npos) << texto;
      EXPECT_NE(texto.find("RESULTADO"), std::string::npos) << texto;
    } else {
      EXPECT_NE(texto.find("01/25"), std::string::npos) << texto;
      EXPECT_EQ(texto.find("RESULTADO"), std::string::npos) << texto;
    }
  }
}

TEST_F(VeksrvContabil, TheWholeChartWithAndWithoutTheAlternativeChart) {
  // One object serves the four reports in turn, each driven by its own filter.
  CComPtr<IVQOR_Relatorio> objeto = Objeto(0);
  ASSERT_TRUE(objeto);
  struct Caso {
    const char* arquivo;
    BYTE plano;
    BYTE horizontal;
    std::vector<std::string> nomes;
  };
  const Caso casos[] = {
      // Titles without a budget of their own take no realised amounts, so they
      // have nothing to print.
      {"CONtudo1.tmp", 0, 0, {"Caixa geral", "Venda de mercadorias", "Salários e ordenados"}},
      {"HORtudo1.tmp", 0, 1, {"Caixa geral", "Venda de mercadorias", "RESULTADO"}},
      {"CONplan1.tmp", 1, 0, {"Receita bruta", "Deduções", "Despesas operacionais"}},
      {"HORplan1.tmp", 1, 1, {"Receita bruta", "Deduções", "Despesas operacionais", "Orçado Total"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    _OR_FILTRO_CONTABILPS f = Filtro(0);
    f.cPlanoAlternativo = c.plano;
    f.cRelatorioHorizontal = c.horizontal;
    ASSERT_EQ(Relatorio(objeto, c.arquivo, c.horizontal ? "hor.mod" : "con.mod", f), S_OK);
    const std::string texto = Mostra(c.arquivo);
    for (const std::string& nome : c.nomes) EXPECT_NE(texto.find(nome), std::string::npos) << nome << "\n" << texto;
    // With the alternative chart its own titles take the place of the accounts, so this account's
    // name must be gone.
    if (c.plano != 0) {
      EXPECT_EQ(texto.find("Venda de mercadorias"), std::string::npos) << texto;
    }
  }
}

TEST_F(VeksrvContabil, NoLineMeans2201AndNoFile) {
  CComPtr<IVQOR_Relatorio> objeto = Objeto(0);
  ASSERT_TRUE(objeto);
  // Before the sample company's months: nothing to print.
  _OR_FILTRO_CONTABILPS f = Filtro(Conta("4.2.01"));
  // All six month fields move to 2023 together, and the budget window stays three months long to
  // match the QtdMeses set by Filtro.
  f.iMesAnoInicial = f.iMesAnoPeriodoContabilInicial = f.iMesAnoPeridoOrcadoInicial = Mes(1, 2023);
  f.iMesAnoFinal = f.iMesAnoPeriodoContabilFinal = Mes(12, 2023);
  f.iMesAnoPeridoOrcadoFinal = Mes(3, 2023);
  EXPECT_EQ(Relatorio(objeto, "CONvazio.tmp", "con.mod", f), 2201);
  // Just the models from SetUp remain, so a run without lines leaves no partial report behind.
  EXPECT_EQ(Arquivos(), (std::set<std::string>{"con.mod", "hor.mod"}));
  // The filter of that run is the last one all the same.
  _OR_FILTRO_CONTABILPS lido{};
  EXPECT_EQ(objeto->LeFiltroContabil(Bstr(kDemo).get(), &lido), S_OK);
  // The unary plus makes a temporary int, so the reference parameter of EXPECT_EQ does not bind to
  // the field itself, which a packed struct would not allow.
  EXPECT_EQ(+lido.iMesAnoInicial, Mes(1, 2023));
}

}  // namespace
}  // namespace vq::reports::teste
