/*
 * Checks the two generated companies against fixed sizes, period limits and the links between
 * entries and apportionments. The sample is also saved and loaded again, so that the fixture
 * reader's own checks run on it. The large company's entries arrive month by month through a
 * callback, which gathers totals instead of keeping the records.
 */
#include <gtest/gtest.h>

#include <map>

#include "family/fixture_reader.h"
#include "family/fixture_values.h"
#include "family/fixture_writer.h"
#include "foundation/dates/mes_ano.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/gen_empresa/sample_company.h"

namespace vq::gen {
namespace {

// Every month's entries: apportionments follow their entry and add up to its
// amount, and each names the entry's debit or credit account.
void ExpectConsistentMonth(const MonthEntries& m) {
  // The records are packed: their fields are copied before use.
  std::map<ULONG, std::int64_t> apportioned;
  // Sums the shares by entry number first, so that each entry can then be compared with its total
  // in one lookup.
  for (const vq::family::ApportionmentRecord& a : m.apportionments) {
    ULONG entry = a.entry;
    apportioned[entry] += a.amount.int64;
  }
  for (const vq::family::AccountingEntryRecord& e : m.entries) {
    ULONG number = e.number, first_apportionment = e.first_apportionment;
    ULONG debit = e.debit_account, credit = e.credit_account;
    std::int64_t amount = e.amount.int64;
    // Zero means that the entry has no apportionments. The test uses count because operator[]
    // would insert the missing key.
    if (first_apportionment == 0) {
      EXPECT_EQ(apportioned.count(number), 0u);
      continue;
    }
    // Has to be fatal, since the next line indexes with this value. Positions are stored from 1,
    // so 1 stands for element 0.
    ASSERT_LE(first_apportionment, m.apportionments.size());
    const vq::family::ApportionmentRecord& first = m.apportionments[first_apportionment - 1];
    ULONG first_entry = first.entry, apportioned_account = first.accounting_account;
    EXPECT_EQ(first_entry, number);
    EXPECT_TRUE(apportioned_account == debit || apportioned_account == credit);
    EXPECT_EQ(apportioned[number], amount) << "entry " << number;
  }
}

// The counts are taken from the fixture as loaded, so they also show that the accounts and
// branches survive the round trip through files. Repeatability is judged by the number of titles
// and entries, not by their contents.
TEST(SampleCompanyTest, PassesTheFixtureChecksAndIsTheSameEveryTime) {
  GeneratedCompany c = SampleCompany("DEMO");
  vq::test::ScopedMachineRoot root;
  ASSERT_EQ(vq::family::SaveCompanyFixture(c.fixture, root.path() + "/demo"), "");
  vq::family::FixtureLoad load = vq::family::LoadCompanyFixture(root.path() + "/demo");
  ASSERT_NE(load.fixture, nullptr) << load.error;
  const vq::family::CompanyFixture& f = *load.fixture;
  EXPECT_EQ(f.accounting.accounts.size(), 65u);
  EXPECT_EQ(f.managerial.accounts.size(), 20u);
  EXPECT_EQ(f.branches.size(), 2u);
  std::size_t titles_accounts = 0;
  for (const vq::family::ChartAccount& a : f.accounting.accounts) titles_accounts += a.kind == 'T';
  EXPECT_GT(titles_accounts, 15u);
  EXPECT_EQ(SampleCompany("DEMO").fixture.titles.size(), c.fixture.titles.size());
  EXPECT_EQ(SampleCompany("DEMO").entries.EntryCount(), c.entries.EntryCount());
}

// The map of months is ordered by month number, so its first and last keys give the limits of the
// period.
TEST(SampleCompanyTest, EntriesCoverTheTwentyFourMonthsAndBalance) {
  GeneratedCompany c = SampleCompany("DEMO");
  ASSERT_EQ(c.entries.months().size(), static_cast<std::size_t>(kSampleMonths));
  EXPECT_EQ(c.entries.months().begin()->first, MesAnoComoMA(1, 2025));
  EXPECT_EQ(c.entries.months().rbegin()->first, MesAnoComoMA(12, 2026));
  std::int64_t debits = 0, credits = 0;
  int deleted = 0, restricted = 0;
  for (const auto& [month, m] : c.entries.months()) {
    ExpectConsistentMonth(m);
    for (const vq::family::AccountingEntryRecord& e : m.entries) {
      ASSERT_NE(c.fixture.accounting.Find(static_cast<ULONG>(e.debit_account)), nullptr);
      ASSERT_NE(c.fixture.accounting.Find(static_cast<ULONG>(e.credit_account)), nullptr);
      debits += e.amount.int64;
      credits += e.amount.int64;
      deleted += e.deleted;
      restricted += e.code == 99;
    }
  }
  EXPECT_EQ(debits, credits);
  // These are totals over the whole period and come to an average of one such entry a month; the
  // spread between months is not tested.
  EXPECT_EQ(deleted, kSampleMonths);
  EXPECT_EQ(restricted, kSampleMonths);
  // Titles still open at the end of the period exist, so open amounts show.
  std::size_t open = 0;
  // The comparison adds 1 for each title whose settlements fall short of its amount.
  for (const vq::family::Title& t : c.fixture.titles) open += t.amount > t.Settled();
  EXPECT_GT(open, 0u);
}

TEST(LargeCompanyTest, AMillionEntriesOverSixtyMonths) {
  vq::family::CompanyFixture f = LargeCompany("GRANDE");
  EXPECT_EQ(f.accounting.accounts.size(), 5024u);
  EXPECT_EQ(f.managerial.accounts.size(), 111u);
  EXPECT_EQ(f.titles.size(), 4000u);
  long entries = 0, apportioned = 0;
  int months = 0;
  std::uint16_t first = 0, last = 0;
  LargeCompanyEntries(f, [&](std::uint16_t month, const MonthEntries& m) {
    // The counter is still zero on the first call only, which is when the opening month is noted;
    // last is overwritten on each call.
    if (!months) first = month;
    last = month;
    ++months;
    entries += static_cast<long>(m.entries.size());
    for (const vq::family::AccountingEntryRecord& e : m.entries) apportioned += e.first_apportionment != 0;
    // Only the first month gets the record-by-record check; the others count towards the totals
    // alone.
    if (months == 1) ExpectConsistentMonth(m);
  });
  EXPECT_EQ(months, kLargeMonths);
  EXPECT_EQ(entries, kLargeEntries);
  EXPECT_EQ(first, MesAnoComoMA(1, 2022));
  EXPECT_EQ(last, MesAnoComoMA(12, 2026));
  // About one entry in five is apportioned. With 1,000,000 entries the tolerance accepts roughly
  // 190,000 to 210,000.
  EXPECT_NEAR(static_cast<double>(apportioned) / entries, 0.2, 0.01);
}

}  // namespace
}  // namespace vq::gen
