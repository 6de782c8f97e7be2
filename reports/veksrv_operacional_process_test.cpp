// The operational listing end to end: a client creates VQOR_Relatorio in a real
// VEKSRV process (started by the COM runtime, the family's servers in their
// stand-in server process), the report file lands in the report folder and
// render_report shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "family/company_registration.h"
#include "family/report_writer/report_model.h"
#include "family/stand_in_settings.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/com/atl_module.h"
#include "platform/com/com_ptr.h"
#include "platform/com/testserver/test_server_control.h"
#include "platform/process.h"
#include "reports/teste_orcamento.h"
#include "server/com/veksrv_processos_teste.h"
#include "server/veksrv.h"

namespace vq::reports::teste {
namespace {

namespace fs = std::filesystem;

const USHORT kJan = Mes(1, 2025);

// Returns what the program printed. The exit code starts at 99, so a run that never sets it cannot
// pass for a success.
std::string Executa(const std::vector<std::string>& argv, DWORD* codigo) {
  std::string saida;
  *codigo = 99;
  EXPECT_EQ(vq::platform::RunAndCapture(argv, 60000, &saida, codigo), ERROR_SUCCESS);
  return saida;
}

class VeksrvOperacional : public EmpresaDeRelatorio {
 protected:
  // Writes the budget in this process through the in-process servers, then registers the programs
  // that the tests start through COM. The local backend is destroyed when SetUp returns, before a
  // test creates its object.
  void SetUp() override {
    EmpresaDeRelatorio::SetUp();
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios");
    pasta_ = fs::path(raiz_.path()) / "drives" / "c" / "VQ" / "Relatorios";
    fs::create_directories(pasta_);
    // A model chooses which fields print and in what order: 107 stands before 106 here, so Filial
    // comes before Valor. The other model leaves the captions of 109 to 111 empty, and the listing
    // heads those columns with the months.
    Modelo("opr.mod", {{101, "Conta"}, {102, "Gerencial"}, {104, "Descrição"}, {105, "Mês"}, {107, "Filial"},
                       {106, "Valor"}});
    Modelo("orh.mod", {{101, "Conta"}, {104, "Descrição"}, {105, "Filial"}, {109, ""}, {110, ""}, {111, ""}});

    CBaseRelatorios orcamento;
    ASSERT_EQ(Inicializa(orcamento), S_OK);
    // Amounts are ten-thousandths: 10000000 prints as 1.000,00 and 25005000 as 2.500,50.
    ASSERT_EQ(GravaLinha(orcamento, {1, 4, 2, "Caixa comercial", {{kJan, 10000000}, {kJan + 1, 25005000}}}), S_OK);
    ASSERT_EQ(GravaLinha(orcamento, {2, 22, 0, "Folha", {{kJan, 30000000}, {kJan + 2, 30000000}}}), S_OK);
    // kJan + 13 lies after December 2025, the last month that Lista asks for, so this amount of 1
    // has to stay out of both listings.
    ASSERT_EQ(GravaLinha(orcamento, {1, 12, 3, "Vendas", {{kJan + 1, 40000000}, {kJan + 13, 1}}}), S_OK);

    DWORD codigo = 0;
    std::string saida = Executa({vq::com::ProgramFolder() + "vq_family_server", "-RegServer"}, &codigo);
    ASSERT_EQ(codigo, 0u) << saida;
    saida = Executa({vq::server::teste::CaminhoVeksrv(), "-RegServer"}, &codigo);
    ASSERT_EQ(codigo, 0u) << saida;
  }
  void TearDown() override {
    // The VEKSRV processes are ended first, then the servers whose process ids stand in the log.
    // If the log does not exist, the first read fails and the loop does not run.
    for (pid_t pid : vq::server::teste::FilhosVeksrv()) vq::server::teste::EncerraProcesso(pid);
    std::ifstream inicios(vq::family::StandInFolder() + "/server-starts.log");
    long pid = 0;
    while (inicios >> pid) vq::comtest::EndProcess(static_cast<pid_t>(pid));
  }

  // Captions are turned from UTF-8 into code page 1252 in place, on the by-value copy.
  void Modelo(const std::string& nome, std::vector<vq::report_writer::ReportModelField> campos) {
    vq::report_writer::ReportModel modelo;
    for (auto& c : campos) c.caption = vq::platform::Cp1252FromUtf8(c.caption);
    modelo.fields = std::move(campos);
    ASSERT_EQ(vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\" + nome, modelo), 0);
  }

  // Returns null after a failed creation, so callers assert the pointer before using it.
  CComPtr<IVQOR_Relatorio> Objeto(const char* empresa) {
    CComPtr<IVQOR_Relatorio> objeto;
    EXPECT_EQ(objeto.CoCreateInstance(CLSID_VQOR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER), S_OK);
    if (objeto) {
      EXPECT_EQ(objeto->Inicializa(Bstr(empresa).get(), 1, 7), S_OK);
    }
    return objeto;
  }

  // The second text is the company name that the rendered report shows as its first line. The
  // period is fixed at January to December 2025.
  HRESULT Lista(IVQOR_Relatorio* objeto, const char* arquivo, const char* modelo) {
    return objeto->RelatorioOperacional(Bstr(arquivo).get(), Bstr("Empresa de Teste Ltda").get(),
                                        Bstr(modelo).get(), kJan, Mes(12, 2025));
  }

  std::string Mostra(const std::string& nome) {
    DWORD codigo = 0;
    std::string texto = Executa({vq::com::ProgramFolder() + "render_report", nome}, &codigo);
    EXPECT_EQ(codigo, 0u) << texto;
    return texto;
  }

  std::set<std::string> Arquivos() const {
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta_)) nomes.insert(e.path().filename());
    return nomes;
  }

  fs::path pasta_;
};

TEST_F(VeksrvOperacional, BothLayoutsWrittenToTheReportFolderAndRendered) {
  CComPtr<IVQOR_Relatorio> objeto = Objeto("TESTE");
  ASSERT_TRUE(objeto);
  ASSERT_EQ(Lista(objeto, "OPRk3a1.tmp", "opr.mod"), S_OK);
  // The total adds the five printed rows: 1.000,00 + 2.500,50 + 3.000,00 + 3.000,00 + 4.000,00 =
  // 13.500,50. The line written with filial 2 prints 20, so that column does not show the key
  // itself.
  EXPECT_EQ(Mostra("OPRk3a1.tmp"),
            "Empresa de Teste Ltda\n"
            "Relatório OPR\n"
            "Período: 01/2025 a 12/2025\n"
            "Empresa: TESTE   Usuário: 1   Leiaute: OPR\n"
            "\n"
            "Conta  Gerencial  Descrição          Mês  Filial      Valor\n"
            "-----------------------------------------------------------\n"
            "4      2          Caixa comercial  01/25       1   1.000,00\n"
            "4      2          Caixa comercial  02/25       1   2.500,50\n"
            "22                Folha            01/25      20   3.000,00\n"
            "22                Folha            03/25      20   3.000,00\n"
            "12     3          Vendas           02/25       1   4.000,00\n"
            "-----------------------------------------------------------\n"
            "Total                                             13.500,50\n");
  // The same budget with one row for each line and the months across; a month without a value
  // prints 0,00. The three column totals again make 13.500,50.
  ASSERT_EQ(Lista(objeto, "ORHk3a2.tmp", "orh.mod"), S_OK);
  // Twelve month columns from January; the model shows the first three.
  EXPECT_EQ(Mostra("ORHk3a2.tmp"),
            "Empresa de Teste Ltda\n"
            "Relatório ORH\n"
            "Período: 01/2025 a 12/2025\n"
            "Empresa: TESTE   Usuário: 1   Leiaute: ORH\n"
            "\n"
            "Conta  Descrição        Filial     01/25     02/25     03/25\n"
            "------------------------------------------------------------\n"
            "4      Caixa comercial       1  1.000,00  2.500,50      0,00\n"
            "22     Folha                20  3.000,00      0,00  3.000,00\n"
            "12     Vendas                1      0,00  4.000,00      0,00\n"
            "------------------------------------------------------------\n"
            "Total                           4.000,00  6.500,50  3.000,00\n");
  EXPECT_EQ(Arquivos(), (std::set<std::string>{"OPRk3a1.tmp", "ORHk3a2.tmp", "opr.mod", "orh.mod"}));
}

TEST_F(VeksrvOperacional, ACompanyWithoutBudgetLinesHasNothingToList) {
  // The company must be registered before the object is set up for it; an empty text means
  // success. The set-up then works, and it is the listing that answers 2201.
  ASSERT_EQ(vq::family::RegisterCompany("VAZIA", "C:\\VQ\\VAZIA", vq::test::SmallCompanyFixture("VAZIA")), "");
  CComPtr<IVQOR_Relatorio> objeto = Objeto("VAZIA");
  ASSERT_TRUE(objeto);
  EXPECT_EQ(Lista(objeto, "OPRvaz.tmp", "opr.mod"), 2201);
  EXPECT_EQ(Arquivos(), (std::set<std::string>{"opr.mod", "orh.mod"}));
}

TEST_F(VeksrvOperacional, NamesThatLeaveTheReportFolderAreRefused) {
  CComPtr<IVQOR_Relatorio> objeto = Objeto("TESTE");
  ASSERT_TRUE(objeto);
  // 1101 refuses the report's name and 1102 the model's. A slash is enough, even one that leads
  // into a subfolder, and so is ".." inside a plain name such as OPR..tmp.
  EXPECT_EQ(Lista(objeto, "../OPRfora.tmp", "opr.mod"), 1101);
  EXPECT_EQ(Lista(objeto, "OPR/fora.tmp", "opr.mod"), 1101);
  EXPECT_EQ(Lista(objeto, "OPR..tmp", "opr.mod"), 1101);
  EXPECT_EQ(Lista(objeto, "OPRok.tmp", "../opr.mod"), 1102);
  // The refused model name must not leave OPRok.tmp behind either.
  EXPECT_EQ(Arquivos(), (std::set<std::string>{"opr.mod", "orh.mod"}));
  // This is where "../OPRfora.tmp" would have landed.
  EXPECT_FALSE(fs::exists(pasta_.parent_path() / "OPRfora.tmp"));
}

}  // namespace
}  // namespace vq::reports::teste
