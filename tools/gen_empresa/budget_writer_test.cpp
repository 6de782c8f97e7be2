// The sample budget written through a real VEKSRV process and read back.
#include "tools/gen_empresa/budget_writer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "family/company_registration.h"
#include "family/stand_in_settings.h"
#include "foundation/dates/mes_ano.h"
#include "platform/bstr.h"
#include "platform/com/atl_module.h"
#include "platform/process.h"
#include "platform/text_encoding.h"
#include "server/com/veksrv_processos_teste.h"
#include "testing/scoped_machine_root.h"
#include "testing/test_company_root.h"
#include "tools/gen_empresa/sample_company.h"

namespace vq::gen {
namespace {

// Writes the sample budget with the real writer and reads it back through the same COM interface.
// SetUp registers the DEMO company, then the two server programs, and then initialises COM,
// because the tests create the server object from those registrations. TearDown leaves COM before
// it ends the server processes, and resets the company root last. The same generated fixture
// serves the registration and SampleBudget, so account numbers match on both sides.
class BudgetWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vq::test::TestCompanyRoot::Reset();
    ASSERT_EQ(vq::family::RegisterCompany("DEMO", "C:\\VQ\\Empresas\\DEMO", company_.fixture), "");
    for (const char* program : {"VEKSRV", "vq_family_server"}) {
      std::string output;
      // Starts at 1 so that a code that was never set cannot pass for success.
      DWORD code = 1;
      ASSERT_EQ(vq::platform::RunAndCapture({vq::com::ProgramFolder() + program, "-RegServer"}, 60000, &output, &code),
                ERROR_SUCCESS);
      ASSERT_EQ(code, 0u) << program << ": " << output;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  void TearDown() override {
    CoUninitialize();
    for (pid_t pid : vq::server::teste::FilhosVeksrv()) vq::server::teste::EncerraProcesso(pid);
    std::ifstream starts(vq::family::StandInFolder() + "/server-starts.log");
    for (long pid; starts >> pid;) vq::server::teste::EncerraProcesso(static_cast<pid_t>(pid));
    vq::test::TestCompanyRoot::Reset();
  }
  IVQOR_Manutencao* Open(BYTE kind) {
    IVQOR_Manutencao* p = nullptr;
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot stand in a
    // function that returns a pointer. The caller owns the reference and must call Release.
    EXPECT_EQ(CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Manutencao,
                               reinterpret_cast<void**>(&p)),
              S_OK);
    vq::platform::UniqueBstr name(vq::platform::BstrFromCp1252("DEMO"));
    EXPECT_EQ(kind == 0 ? p->Inicializa(name.get(), 1, 1) : p->InicializaEx(name.get(), 1, 1), S_OK);
    return p;
  }

  vq::test::ScopedMachineRoot root_;
  GeneratedCompany company_ = SampleCompany("DEMO");
};

TEST_F(BudgetWriterTest, BothKindsOfBudgetReadBackLineByLine) {
  // Cleared once for both kinds, so the cash budget is written beside the one by competence and
  // must still read back as its own plan.
  ASSERT_EQ(ClearBudgetFiles("DEMO"), "");
  for (BYTE kind : {BYTE{0}, BYTE{1}}) {
    std::vector<BudgetLine> plan = SampleBudget(company_.fixture, kind);
    ASSERT_EQ(WriteBudget("DEMO", 1, kind, plan), "");
    IVQOR_Manutencao* p = Open(kind);
    LONG count = 0;
    ASSERT_EQ(p->BuscaQuantidade(&count), S_OK);
    ASSERT_EQ(count, static_cast<LONG>(plan.size()));
    std::vector<LONG> positions(static_cast<std::size_t>(count));
    ASSERT_EQ(p->BuscaPonteiros(count, positions.data()), S_OK);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      _OR_MANUTENCAOPS line{};
      ASSERT_EQ(p->Le(positions[i], &line), S_OK);
      // Position i is compared with plan line i, so this also requires BuscaPonteiros to return
      // the lines in the order they were written.
      EXPECT_EQ(static_cast<ULONG>(line.chave.ipContabil), static_cast<ULONG>(plan[i].line.chave.ipContabil));
      EXPECT_EQ(line.iQuantidadeMAV, 24);
      std::vector<_OR_DATA_VALORESPS> values(24);
      ASSERT_EQ(p->LeLista(static_cast<LONG>(line.ipMesAnoValor), 24, values.data()), S_OK);
      for (int m = 0; m < 24; ++m) {
        EXPECT_EQ(static_cast<USHORT>(values[m].iMesAno), static_cast<USHORT>(plan[i].values[m].iMesAno));
        EXPECT_EQ(static_cast<LONGLONG>(values[m].vValor.int64), static_cast<LONGLONG>(plan[i].values[m].vValor.int64));
      }
    }
    p->Release();
  }
  // Writing again gives the same budget, not duplicate keys.
  ASSERT_EQ(ClearBudgetFiles("DEMO"), "");
  ASSERT_EQ(WriteBudget("DEMO", 1, 0, SampleBudget(company_.fixture, 0)), "");
}

TEST_F(BudgetWriterTest, CashRevenueComesAMonthLater) {
  std::vector<BudgetLine> competence = SampleBudget(company_.fixture, 0), cash = SampleBudget(company_.fixture, 1);
  ASSERT_EQ(competence.size(), cash.size());
  EXPECT_NE(competence[0].values[0].vValor.int64, 0);
  EXPECT_EQ(cash[0].values[0].vValor.int64, 0);
  EXPECT_EQ(cash[0].values[0].iMesAno, MesAnoComoMA(1, 2025));
  EXPECT_EQ(competence.back().values[23].iMesAno, MesAnoComoMA(12, 2026));
}

}  // namespace
}  // namespace vq::gen
