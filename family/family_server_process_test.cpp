// The stand-in server program across processes: registered like any local
// server, started by the COM runtime on the first creation, answering through
// the generated proxies and stubs.
#include <gtest/gtest.h>

#include <fstream>

#include "family/call_log.h"
#include "family/family_records.h"
#include "family/stand_in_settings.h"
#include "platform/bstr.h"
#include "platform/com/atl_module.h"
#include "platform/com/testserver/test_server_control.h"
#include "platform/process.h"
#include "platform/text_encoding.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

// Gives one id per start of the server program, in order of starting. If the log does not exist
// yet the stream fails at once and the list is empty.
std::vector<pid_t> StartedServers() {
  std::vector<pid_t> pids;
  std::ifstream log(StandInFolder() + "/server-starts.log");
  long pid;
  while (log >> pid) pids.push_back(static_cast<pid_t>(pid));
  return pids;
}

class FamilyServerProcessTest : public ::testing::Test {
 protected:
  // Registers the program before COM is asked for its classes. The exit code starts at 1, so a run
  // that never sets it does not pass for success.
  void SetUp() override {
    ASSERT_EQ(root_.error(), "");
    std::string output;
    DWORD code = 1;
    ASSERT_EQ(vq::platform::RunAndCapture({vq::com::ProgramFolder() + "vq_family_server", "-RegServer"}, 60000,
                                          &output, &code),
              ERROR_SUCCESS);
    ASSERT_EQ(code, 0u) << output;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  // Ends the servers listed in the log, which would otherwise stay until their idle time is over.
  // This runs before root_ is destroyed, while the log can still be read.
  void TearDown() override {
    CoUninitialize();
    for (pid_t pid : StartedServers()) vq::comtest::EndProcess(pid);
  }
  vq::test::TestCompanyRoot root_;
};

TEST_F(FamilyServerProcessTest, ServesTheFamilyClassesFromAnotherProcess) {
  IVQZB_PermissaoFilial* permissions = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_VQZB_PermissaoFilial, nullptr, 23, IID_IVQZB_PermissaoFilial,
                             reinterpret_cast<void**>(&permissions)),
            S_OK);
  _IDENTIFICACAO_PERMISSAOPS id{};
  std::strcpy(id.szEmpresa, "TESTE");
  id.iUsuario = 2;
  ASSERT_EQ(permissions->Inicializa(id), S_OK);
  _PERMISSAO_FILIAISPS table;
  // With the 0xEE fill, the zero at the last index, 999, shows that the whole table came back
  // through the proxy.
  std::memset(&table, 0xEE, sizeof table);
  ASSERT_EQ(permissions->BuscaPermissoes(2, &table), S_OK);
  EXPECT_EQ(table.cFilial[1], 1);
  EXPECT_EQ(table.cFilial[2], 0);
  EXPECT_EQ(table.cFilial[999], 0);
  permissions->Release();

  IVQZB_PlanoAlternativo* plans = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_VQZB_PlanoAlternativo, nullptr, 23, IID_IVQZB_PlanoAlternativo,
                             reinterpret_cast<void**>(&plans)),
            S_OK);
  _SESSAO_PLANO_ALTPS s{};
  std::memcpy(s.szEmpresa, "TESTE", 5);
  ASSERT_EQ(plans->Inicializa(s), S_OK);
  ASSERT_EQ(plans->SelecionaPlano(1), S_OK);
  _LISTA_ITENS_PLANO_ALTPS* links = nullptr;
  ASSERT_EQ(plans->BuscaVinculos(2, &links), S_OK);
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->iQuantidade, 2);
  EXPECT_EQ(links->pItens[1].iConta, 13u);
  // The server allocated its list in its own process. The proxy rebuilt it here in task memory, so
  // this side frees both blocks.
  CoTaskMemFree(links->pItens);
  CoTaskMemFree(links);
  plans->Release();

  // Two classes were created but only one start is logged, so one server process served both.
  ASSERT_EQ(StartedServers().size(), 1u);
  EXPECT_NE(StartedServers()[0], ::getpid());
}

TEST_F(FamilyServerProcessTest, FaultsAndCallLogReachTheServerThroughTheSettingsFile) {
  // The FaultPlan of this process is not visible to the server, so the fault and the logging
  // switch are written to the settings file before the first creation.
  StandInSettings settings;
  settings.log_calls = true;
  // The rule is given by slot, with an empty method name; slot 21 is BuscaQuantidade.
  settings.faults.push_back({"receivables_payables", 21, "", MakeHresult(0x80040201), -1});
  WriteSettings(settings);
  IRecPag* recpag = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_VQFN_RecPag, nullptr, 23, IID_IRecPag, reinterpret_cast<void**>(&recpag)), S_OK);
  vq::platform::UniqueBstr company(vq::platform::BstrFromCp1252("TESTE"));
  ASSERT_EQ(recpag->Inicializa(company.get(), 1, 7), S_OK);
  LONG count = 0;
  vq::platform::UniqueBstr type(vq::platform::BstrFromCp1252("R"));
  EXPECT_EQ(recpag->BuscaQuantidade(type.get(), 0, 0, 0, 0, 0, &count), MakeHresult(0x80040201));
  vq::platform::UniqueBstr text;
  ASSERT_EQ(recpag->BuscaContas(0, 1, 4, text.receive()), S_OK);
  EXPECT_EQ(vq::platform::Cp1252FromBstr(text.get()).substr(0, 10), "1\n1000,00\n");
  recpag->Release();
  std::vector<CallRecord> log = ReadCallLogFile();
  // Inicializa, BuscaQuantidade and BuscaContas are logged in that order, so index 1 is the call
  // that failed. Creation and Release leave no record.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].slot, 21);
  EXPECT_EQ(log[1].result, MakeHresult(0x80040201));
  EXPECT_NE(log[1].process, static_cast<DWORD>(::getpid()));
  EXPECT_EQ(log[2].method, "BuscaContas");
}

}  // namespace
}  // namespace vq::family
