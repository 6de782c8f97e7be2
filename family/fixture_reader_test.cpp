/*
 * Saves the small test company to a folder, replaces or removes a file where a test needs it,
 * loads the folder again and checks the loaded fixture or the error text. SetUp writes a complete
 * fixture before each test, so a test changes only what it is about and the other files stay
 * valid. Failures come back in FixtureLoad::error, which Error() fetches after checking that no
 * fixture came with it. One test looks at file permissions instead, and the last one calls the
 * amount, date and month conversions directly, without files.
 */
#include "family/fixture_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "family/fixture_values.h"
#include "family/fixture_writer.h"
#include "family/stand_in_call.h"
#include "family/stand_in_settings.h"
#include "testing/scoped_machine_root.h"
#include "testing/test_company.h"

namespace vq::family {
namespace {

class FixtureReaderTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs on a folder that was only
  // partly written.
  void SetUp() override {
    folder_ = root_.path() + "/empresa";
    ASSERT_EQ(SaveCompanyFixture(vq::test::SmallCompanyFixture(), folder_), "");
  }
  // Replaces the whole file. Binary mode keeps the bytes as given, so a byte position in an error
  // can be counted in the literal. The stream is a temporary that closes at the end of the
  // statement, so the text is in the file before the next load.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ + "/" + name, std::ios::binary | std::ios::trunc) << text;
  }
  // Uses EXPECT because gtest allows ASSERT only in functions that return void. A load that
  // wrongly succeeds marks the test as failed, and the caller still gets the error text to
  // compare.
  std::string Error() {
    FixtureLoad load = LoadCompanyFixture(folder_);
    EXPECT_EQ(load.fixture, nullptr);
    return load.error;
  }

  vq::test::ScopedMachineRoot root_;
  std::string folder_;
};

TEST_F(FixtureReaderTest, WrittenFixtureReadsBackTheSame) {
  FixtureLoad load = LoadCompanyFixture(folder_);
  // Has to be an ASSERT: the next line dereferences the pointer, which is null after a failed
  // load.
  ASSERT_NE(load.fixture, nullptr) << load.error;
  const CompanyFixture& f = *load.fixture;
  CompanyFixture expected = vq::test::SmallCompanyFixture();
  EXPECT_EQ(f.info.legal_name, expected.info.legal_name);
  EXPECT_EQ(f.info.accounting_last_day, expected.info.accounting_last_day);
  ASSERT_EQ(f.accounting.accounts.size(), expected.accounting.accounts.size());
  // Texts are kept as Windows-1252 bytes: "DISPONÍVEL" has one byte 0xCD.
  EXPECT_EQ(f.accounting.Find(3)->name, "DISPON\xCDVEL");
  EXPECT_EQ(f.accounting.GroupOf('2').nature, 'C');
  EXPECT_TRUE(f.accounting.GroupOf('1').balance);
  ASSERT_EQ(f.titles.size(), 2u);
  EXPECT_EQ(f.titles[0].splits[0].managerial.size(), 2u);
  // Amounts are in ten-thousandths, so 100000 is 10.00 and 5000000 is 500.00.
  EXPECT_EQ(f.titles[1].settlements[0].interest, 100000);
  EXPECT_EQ(f.titles[1].Settled(), 5000000);
  ASSERT_EQ(f.users.size(), 2u);
  EXPECT_TRUE(f.users[0].HasRight("ZB", 33));
  EXPECT_FALSE(f.users[1].SeesBranch(2));
  EXPECT_TRUE(f.users[0].SeesBranch(2));
  EXPECT_EQ(f.plans[0].accounts[1].links.size(), 2u);
  // Relationship numbers may have gaps, unlike branch numbers: the last of these three entries has
  // number 5.
  ASSERT_EQ(f.relationships.size(), 3u);
  EXPECT_EQ(f.relationships[2].number, 5);
  EXPECT_EQ(f.relationships[2].accounting_account, 10u);
  EXPECT_EQ(f.relationships[2].start_day, expected.relationships[2].start_day);
}

TEST_F(FixtureReaderTest, FilesWithDigestsOrCallsAreTheOwnersAlone) {
  // A file that stat cannot find counts as 0777, which differs from 0600, so a missing file fails
  // the check.
  const auto mode = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0777u;
  };
  // With umask 022 a file created with 0666 ends up as 0644, so 0600 can only come from code that
  // narrows it. Under a tighter umask such as 077 the file would be 0600 anyway and the check
  // would prove nothing.
  const mode_t mask = ::umask(022);
  // Written again over a file an earlier run left readable by everyone.
  ::chmod((folder_ + "/users.json").c_str(), 0644);
  ASSERT_EQ(SaveCompanyFixture(vq::test::SmallCompanyFixture(), folder_), "");
  // Logging is switched on before the call is made, because the call has to leave a calls.log
  // whose mode can be checked.
  StandInSettings settings;
  settings.log_calls = true;
  WriteSettings(settings);
  { StandInCall call("session", 3, "Inicializa", "TESTE"); call.Return(S_OK); }
  ::umask(mask);
  EXPECT_EQ(mode(folder_ + "/users.json"), 0600u) << "it holds the users' password digests";
  EXPECT_EQ(mode(StandInFolder() + "/calls.log"), 0600u);
}

TEST_F(FixtureReaderTest, ChartComesInChartOrderWhateverTheFileOrder) {
  // Only this chart is replaced. The other files still name managerial accounts of the small
  // company, in title splits for example, so the numbers here must include those accounts or the
  // load fails for another reason.
  Write("managerial_chart.json", R"({"accounts": [
      {"number": 3, "parent": 1, "classification": "1.2", "name": "B", "kind": "A"},
      {"number": 7, "parent": 0, "classification": "2", "name": "C", "kind": "T"},
      {"number": 2, "parent": 1, "classification": "1.10", "name": "D", "kind": "A"},
      {"number": 1, "parent": 0, "classification": "1", "name": "A", "kind": "T"},
      {"number": 4, "parent": 1, "classification": "1.1", "name": "E", "kind": "T"},
      {"number": 5, "parent": 4, "classification": "1.1.01", "name": "F", "kind": "A"}]})");
  FixtureLoad load = LoadCompanyFixture(folder_);
  ASSERT_NE(load.fixture, nullptr) << load.error;
  std::vector<std::uint32_t> order;
  for (const ChartAccount& a : load.fixture->managerial.accounts) order.push_back(a.number);
  // Classifications are ordered as texts, not as numbers: 1, 1.1, 1.1.01, 1.10, 1.2, 2. So account
  // 2 (1.10) comes before account 3 (1.2), and account 5 (1.1.01) directly follows its parent 4.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 4, 5, 2, 3, 7}));
  std::vector<std::uint32_t> subtree;
  for (const ChartAccount* a : load.fixture->managerial.Subtree(1)) subtree.push_back(a->number);
  // The subtree starts with the account itself and keeps chart order. Account 7 (2) lies outside
  // it.
  EXPECT_EQ(subtree, (std::vector<std::uint32_t>{1, 4, 5, 2, 3}));
}

TEST_F(FixtureReaderTest, MalformedJsonNamesTheFileAndWhere) {
  Write("branches.json", "{\"branches\": [ {\"number\": 1,, } ]}");
  std::string error = Error();
  EXPECT_NE(error.find(folder_ + "/branches.json"), std::string::npos) << error;
  // Bytes are counted from 1, and byte 29 is the second of the two commas, the first character
  // that cannot continue the JSON.
  EXPECT_NE(error.find("not valid JSON (at byte 29)"), std::string::npos) << error;
}

TEST_F(FixtureReaderTest, MissingCompanyFileIsNamed) {
  std::filesystem::remove(folder_ + "/company.json");
  EXPECT_EQ(Error(), folder_ + "/company.json: cannot be read");
}

// Account 5 is well formed by itself, so only the check against the whole chart can find the
// fault. The message gives both number and classification to make the account easy to find.
TEST_F(FixtureReaderTest, AccountMissingItsParentIsNamed) {
  Write("accounting_chart.json", R"({"accounts": [
      {"number": 1, "classification": "1", "name": "ATIVO", "kind": "T"},
      {"number": 5, "parent": 12, "classification": "1.1", "name": "Caixa"}]})");
  EXPECT_EQ(Error(), folder_ + "/accounting_chart.json: account 5 (1.1) names parent 12, which is not in the chart");
}

// One replacement file and the message it must give. The text becomes the whole file, so a field
// it does not mention is missing.
struct BadCase {
  const char* file;
  const char* text;
  const char* message;  // after "<folder>/<file>: "
};

TEST_F(FixtureReaderTest, BadDataGivesAClearMessage) {
  // Each text is meant to break one rule, with the rest valid enough to reach that check. Accounts
  // 99 and 77 and managerial account 9 are numbers the small company's charts do not hold. A chart
  // case drops accounts that titles still name, yet the chart's own message is expected, so the
  // chart must be checked before the titles. The number 16777216 is one above the largest account
  // number, and branches 1 and 3 fail because two branches must be numbered 1 and 2.
  const BadCase cases[] = {
      {"company.json", R"({"legal_name": "X"})", "name: is missing"},
      {"company.json", R"([1, 2])", "the file should be an object"},
      {"company.json", R"({"name": 12})", "name: should be a text"},
      {"company.json", R"({"name": "A", "accounting_period": {"first_day": "2025-02-30", "last_day": "2025-03-01"}})",
       "accounting_period.first_day: \"2025-02-30\" is not a date from 1848-01-01 to 2027-06-04 like \"2025-01-31\""},
      {"company.json", R"({"name": "A", "accounting_period": {"first_day": "2025-03-01", "last_day": "2025-02-01"}})",
       "accounting_period.last_day: comes before first_day"},
      {"accounting_chart.json", R"({"accounts": [{"number": 1, "classification": "1", "name": "A", "kind": "T"},
          {"number": 2, "parent": 1, "classification": "2.1", "name": "B"}]})",
       "account 2 (2.1) does not lie under the classification 1 of its parent 1"},
      {"accounting_chart.json", R"({"accounts": [{"number": 1, "classification": "1", "name": "A"},
          {"number": 2, "parent": 1, "classification": "1.1", "name": "B"}]})",
       "account 2 (1.1) names parent 1, which is not a title account"},
      {"accounting_chart.json", R"({"accounts": [{"number": 2, "classification": "1.1", "name": "B"}]})",
       "account 2 (1.1) names no parent account"},
      {"accounting_chart.json", R"({"accounts": [{"number": 2, "classification": "1..1", "name": "B"}]})",
       "accounts[0].classification: \"1..1\" should be digits separated by single dots"},
      {"accounting_chart.json", R"({"accounts": [{"number": 16777216, "classification": "1", "name": "B"}]})",
       "accounts[0].number: 16777216 is outside 1 to 16777215"},
      {"accounting_chart.json", R"({"accounts": [{"number": 1, "classification": "1", "name": "A"},
          {"number": 1, "classification": "2", "name": "B"}]})",
       "account 1 appears twice"},
      {"branches.json", R"({"branches": [{"number": 1, "name": "A"}, {"number": 3, "name": "B"}]})",
       "branches should be numbered 1 to 2 without gaps or repeats; number 2 is missing"},
      {"users.json", R"({"users": [{"code": 1, "name": "A", "password": "segredo"}]})",
       "users[0].password: a fixture keeps only password_digest, never a password"},
      {"titles.json", R"({"titles": [{"id": 9, "amount": "10,50", "issue_date": "2025-01-01"}]})",
       "titles[0].amount: \"10,50\" is not an amount like \"1234.56\" (at most four decimals)"},
      {"titles.json", R"({"titles": [{"id": 9, "amount": "10.50", "issue_date": "2025-01-01",
          "splits": [{"account": 99, "amount": "10.50"}]}]})",
       "title 9, split 0 names account 99, which the accounting chart does not hold"},
      {"titles.json", R"({"titles": [{"id": 9, "amount": "1", "issue_date": "2025-01-01", "branch": 3}]})",
       "title 9 names branch 3, which branches.json does not hold"},
      {"treasury.json", R"({"entries": [{"id": 1, "date": "2025-01-01", "amount": "1",
          "splits": [{"account": 4, "amount": "1", "managerial": [{"account": 9, "amount": "1"}]}]}]})",
       "entry 1, split 0 names managerial account 9, which the managerial chart does not hold"},
      {"opening_balances.json", R"({"balances": [{"account": 77, "debit": "1"}]})",
       "the balance of account 77 names an account the accounting chart does not hold"},
      {"alternative_plans.json", R"({"plans": [{"id": 1, "name": "P", "accounts": [{"id": 1, "name": "X",
          "links": [{"account": 99}]}]}]})",
       "plan 1, account 1 links account 99, which the accounting chart does not hold"},
      {"relationships.json", R"({"relationships": [{"number": 1, "accounting_account": 99, "managerial_account": 2}]})",
       "relationship 1 names accounting account 99, which the accounting chart does not hold"},
      {"relationships.json", R"({"relationships": [{"number": 2, "accounting_account": 4, "managerial_account": 9}]})",
       "relationship 2 names managerial account 9, which the managerial chart does not hold"},
      {"relationships.json", R"({"relationships": [{"number": 101, "accounting_account": 4, "managerial_account": 2}]})",
       "relationships[0].number: 101 is outside 1 to 100"},
      {"relationships.json", R"({"relationships": [{"number": 3, "accounting_account": 4, "managerial_account": 2},
          {"number": 3, "accounting_account": 5, "managerial_account": 3}]})",
       "relationship 3 is repeated"},
  };
  for (const BadCase& c : cases) {
    // Restores all the files first, so that the bad file of the previous case cannot give its
    // message again in this one.
    ASSERT_EQ(SaveCompanyFixture(vq::test::SmallCompanyFixture(), folder_), "");
    Write(c.file, c.text);
    // Compares the whole message, so a change of wording in the reader or in JsonFields has to be
    // made in the table too.
    EXPECT_EQ(Error(), folder_ + "/" + c.file + ": " + c.message) << c.file << " " << c.text;
  }
}

TEST(FixtureValuesTest, AmountsAndDates) {
  EXPECT_EQ(ParseAmount("1234.56"), 12345600);
  EXPECT_EQ(ParseAmount("-0.0001"), -1);
  EXPECT_EQ(ParseAmount("7"), 70000);
  // The range is lopsided: the lowest amount fits 64 bits, but the same digits without the minus
  // sign are one too many.
  EXPECT_EQ(ParseAmount("-922337203685477.5808"), INT64_MIN);
  EXPECT_EQ(ParseAmount("922337203685477.5808"), std::nullopt);
  // These must fail as a whole; a parser that stopped at the first odd character would take "1,5"
  // as 1.
  for (const char* bad : {"", "-", "1.", ".5", "1.23456", "1,5", " 1", "1e3", "+1"}) EXPECT_EQ(ParseAmount(bad), std::nullopt) << bad;
  EXPECT_EQ(FormatAmount(12345600), "1234.56");
  EXPECT_EQ(FormatAmount(-1), "-0.0001");
  EXPECT_EQ(FormatAmount(0), "0.00");
  EXPECT_EQ(FormatAmount(INT64_MIN), "-922337203685477.5808");
  ASSERT_TRUE(ParseDate("2027-06-04"));
  // This is the highest number 16 bits can hold, which is why the next day is refused.
  EXPECT_EQ(*ParseDate("2027-06-04"), 65535);
  EXPECT_EQ(ParseDate("2027-06-05"), std::nullopt);
  // 1900 is divisible by 100 but not by 400, so it is no leap year in the calendar.
  EXPECT_EQ(ParseDate("1900-02-29"), std::nullopt);
  EXPECT_EQ(FormatDate(*ParseDate("2024-02-29")), "2024-02-29");
  EXPECT_EQ(FormatMonth(*ParseMonth("2026-12")), "2026-12");
}

}  // namespace
}  // namespace vq::family
