/*
 * Runs CServicosCom against the COM runtime: a session server hosted in process, classes nobody
 * registered, and a maintenance object served by the VEKSRV program. Each test sets up a company
 * root first, then COM through ComDoTeste, then its server objects. Locals die in reverse order,
 * so server objects are released before FinalizaCom runs.
 */
#include "client/servicos_com.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/programas_teste.h"
#include "family/call_log.h"
#include "family/family_class_table.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/com/endpoint_folder.h"
#include "platform/text_encoding.h"
#include "server/veksrv.h"
#include "testing/test_company_root.h"

namespace {

// COM for one test, on this thread.
struct ComDoTeste {
  // Empty parts leave pEmpresas and pErros null, so tests using this must not call Empresas, Erros
  // or NovaConexaoUsuario.
  CServicosCom servicos{PARTES_FAMILIA{}};
  ComDoTeste() {
    EXPECT_EQ(servicos.InicializaCom(), S_OK);
    // The result is not checked, so a failure here does not fail the test.
    servicos.InicializaSegurancaCom();
  }
  ~ComDoTeste() { servicos.FinalizaCom(); }
};

TEST(CServicosCom, ReleasesASessionOnTheFamilysSessionServer) {
  vq::test::TestCompanyRoot raiz("DEMO");
  ASSERT_EQ(raiz.error(), "");
  ComDoTeste com;
  vq::family::InProcessFamilyServers servidores;
  ASSERT_EQ(servidores.result(), S_OK);

  std::unique_ptr<IServidorSessao> sessao;
  ASSERT_EQ(com.servicos.CriaServidorSessao(&sessao), S_OK);
  ASSERT_TRUE(sessao);
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252("DEMO"));
  EXPECT_EQ(sessao->Inicializa(empresa.get()), S_OK);
  EXPECT_EQ(sessao->LiberaSecao(7), S_OK);
  sessao.reset();
  // LiberaSecao is slot 6, so exactly one logged call is expected.
  EXPECT_EQ(vq::family::CallLog::Instance().Count("session", 6), 1u);
}

// No servers are started or registered here, so creation must fail and leave both pointers null.
TEST(CServicosCom, MissingClassesAreReportedAsSuch) {
  vq::test::TestCompanyRoot raiz("DEMO");
  ComDoTeste com;
  std::unique_ptr<IServidorSessao> sessao;
  EXPECT_EQ(com.servicos.CriaServidorSessao(&sessao), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(sessao);
  std::unique_ptr<IManutencaoOrcamento> manutencao;
  EXPECT_EQ(com.servicos.CriaManutencao(&manutencao), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(manutencao);
}

using vq::client_test::Executa;
using vq::client_test::Programa;

TEST(CServicosCom, ReadsTheMasterRecordFromVeksrv) {
  vq::test::TestCompanyRoot raiz("DEMO");
  ASSERT_EQ(raiz.error(), "");
  ASSERT_EQ(Executa({Programa("VEKSRV"), "-RegServer"}), 0);
  ComDoTeste com;
  std::vector<pid_t> servidores;
  {
    // The block releases the maintenance object before EncerraServidores ends its server.
    std::unique_ptr<IManutencaoOrcamento> manutencao;
    ASSERT_EQ(com.servicos.CriaManutencao(&manutencao), S_OK);
    std::string pasta;
    ASSERT_EQ(vq::com::EndpointFolder(&pasta), S_OK);
    servidores = vq::com::ClassServers(pasta, CLSID_VQOR_Manutencao);
    EXPECT_EQ(servidores.size(), 1u);

    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252("DEMO"));
    EXPECT_EQ(manutencao->Inicializa(empresa.get(), 1, 7), S_OK);
    _OR_REG_MESTREPS mestre{};
    // A marker other than zero, since mestre starts zeroed and an untouched record would otherwise
    // look like an answer.
    mestre.cFormatoData = 99;
    EXPECT_EQ(manutencao->LeMestre(&mestre), S_OK);
    EXPECT_NE(mestre.cFormatoData, 99);  // the server filled the record
  }
  // The server would end by itself a few seconds after its last object; the test
  // ends it now.
  vq::client_test::EncerraServidores();
}

}  // namespace
