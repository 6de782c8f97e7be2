/*
 * Writes the sample company's months to disk and reads them back in three ways: as raw bytes
 * through CVQArqEx, through the balance server, and through the default entry source. The
 * in-memory company is the reference for each comparison. Every test starts from a freshly
 * registered company whose months have just been written.
 */
#include "tools/gen_empresa/entry_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "family/accounting_parameters_server.h"
#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/entry_source.h"
#include "family/realised_balance_server.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/file.h"
#include "testing/scoped_machine_root.h"
#include "testing/test_company_root.h"
#include "tools/gen_empresa/sample_company.h"

namespace vq::gen {
namespace {

class EntryFilesTest : public ::testing::Test {
 protected:
  // Registration comes first because clearing and writing both look up the company's folder. The
  // fatal assertions keep a test body from running on a half-prepared company.
  void SetUp() override {
    vq::test::TestCompanyRoot::Reset();
    ASSERT_EQ(vq::family::RegisterCompany("DEMO", "C:\\VQ\\Empresas\\DEMO", company_.fixture), "");
    ASSERT_EQ(ClearEntryFiles("DEMO"), "");
    for (const auto& [month, m] : company_.entries.months()) ASSERT_EQ(WriteMonthFiles("DEMO", month, m), "");
  }
  void TearDown() override { vq::test::TestCompanyRoot::Reset(); }

  // Declared before the company, so it is constructed first and destroyed last.
  vq::test::ScopedMachineRoot root_;
  GeneratedCompany company_ = SampleCompany("DEMO");
};

TEST_F(EntryFilesTest, RecordsLieAtTheirOffsetsInTheMonthFiles) {
  const MonthEntries& march = company_.entries.months().at(MesAnoComoMA(3, 2025));
  CVQArqEx file;
  std::string folder = GetDiretorioEmpresa(GetIndicePorSigla("CN"), "DEMO");
  ASSERT_EQ(file.Abre(folder + "CNLC0325.DAT", 'L', 46, 0, true), 0);
  ASSERT_EQ(file.QuantidadeRegistros(), static_cast<int>(march.entries.size()));
  unsigned char r[46];
  // Record numbers in the file start at 1, so record 1 is compared with entries[0].
  ASSERT_EQ(file.Le(1, r), 0);
  const vq::family::AccountingEntryRecord& e = march.entries[0];
  ULONG debit, credit, first;
  LONGLONG amount;
  // The fields are copied out with memcpy because their offsets in the packed record are not
  // aligned; the eight-byte amount, for one, starts at 18.
  std::memcpy(&first, r + 8, 4);
  std::memcpy(&amount, r + 18, 8);
  std::memcpy(&debit, r + 26, 4);
  std::memcpy(&credit, r + 30, 4);
  EXPECT_EQ(first, static_cast<ULONG>(e.first_apportionment));
  EXPECT_EQ(amount, static_cast<LONGLONG>(e.amount.int64));
  EXPECT_EQ(debit, static_cast<ULONG>(e.debit_account));
  EXPECT_EQ(credit, static_cast<ULONG>(e.credit_account));
  EXPECT_EQ(r[40], static_cast<BYTE>(e.day));
  file.Fecha();
  CVQArqEx apportionments;
  ASSERT_EQ(apportionments.Abre(folder + "CNLG0325.DAT", 'L', 20, 0, true), 0);
  EXPECT_EQ(apportionments.QuantidadeRegistros(), static_cast<int>(march.apportionments.size()));
}

TEST_F(EntryFilesTest, RealisedBalanceServerReadsTheWrittenFiles) {
  vq::family::RealisedBalanceServer server;
  ASSERT_EQ(server.Inicializa("DEMO", 1, 7, 0), S_OK);
  const vq::family::Chart& chart = company_.fixture.accounting;
  ULONG bank = chart.FindClassification("1.1.01.002")->number;
  _SALDO_REALIZADOPS r{};
  r.iConta = bank;
  // The sample's last month is December 2026, so a balance on its last day takes in every month
  // and the sum below needs no date filter.
  r.iDia = DiaMesAnoComoDMA(31, 12, 2026);
  ASSERT_EQ(server.BuscaSaldo(&r), S_OK);
  std::int64_t expected = 0;
  for (const vq::family::OpeningBalance& b : company_.fixture.opening_balances)
    if (b.account == bank) expected += b.debit - b.credit;
  for (const auto& [month, m] : company_.entries.months())
    for (const vq::family::AccountingEntryRecord& e : m.entries) {
      if (e.deleted) continue;
      // Two separate tests rather than an else: an entry with the bank on both sides adds and
      // subtracts the same amount, leaving the balance unchanged.
      if (static_cast<ULONG>(e.debit_account) == bank) expected += e.amount.int64;
      if (static_cast<ULONG>(e.credit_account) == bank) expected -= e.amount.int64;
    }
  EXPECT_EQ(static_cast<std::int64_t>(r.vSaldo.int64), expected);
  // A month without files has no entries, and no file is made for it.
  std::vector<vq::family::AccountingEntryRecord> none;
  EXPECT_EQ(vq::family::DefaultEntrySource()->ReadMonth("DEMO", MesAnoComoMA(1, 2027), &none), S_OK);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(GetFileAttributesA((GetDiretorioEmpresa(2, "DEMO") + "CNLC0127.DAT").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Clears and writes the same months a second time. Records left over from the first run would make
// the count read back larger than the month in memory.
TEST_F(EntryFilesTest, WritingAgainReplacesTheMonths) {
  ASSERT_EQ(ClearEntryFiles("DEMO"), "");
  for (const auto& [month, m] : company_.entries.months()) ASSERT_EQ(WriteMonthFiles("DEMO", month, m), "");
  std::vector<vq::family::AccountingEntryRecord> entries;
  WORD month = MesAnoComoMA(6, 2026);
  ASSERT_EQ(vq::family::DefaultEntrySource()->ReadMonth("DEMO", month, &entries), S_OK);
  EXPECT_EQ(entries.size(), company_.entries.months().at(month).entries.size());
}

}  // namespace
}  // namespace vq::gen
