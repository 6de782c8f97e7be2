// One company as the family's stand-ins know it: the data that the family's other
// modules (accounting, financial, registrations) would keep, read from JSON files
// in the company's folder (fixture_reader.h) and written by the sample-company
// generator (fixture_writer.h).
//
// Texts are Windows-1252 bytes (converted from the files' UTF-8 once, on
// loading). Amounts are counts of ten-thousandths (the platform's CY). Dates are
// day numbers, months month numbers (foundation/dates/mes_ano.h). Charts keep their
// accounts in chart order: by classification, every title before its accounts.
// A loaded fixture is never changed and may be shared between threads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vq::family {

struct ManagerialSplit {
  std::uint32_t account = 0;
  std::int64_t amount = 0;
};

// One accounting split of a financial document, with its managerial apportionment.
struct AccountSplit {
  std::uint32_t account = 0;
  std::int64_t amount = 0;
  std::uint16_t branch = 0;  // 0: the document's branch applies
  std::uint16_t code = 0;
  std::string text;          // free text, without line breaks
  std::vector<ManagerialSplit> managerial;
};

struct Settlement {
  std::uint32_t id = 0;
  std::uint16_t date = 0;
  std::int64_t amount = 0;
  std::int64_t interest = 0;
  std::int64_t fine = 0;
  std::int64_t correction = 0;
  std::int64_t expenses = 0;
  std::vector<AccountSplit> splits;
};

struct Title {
  std::uint32_t id = 0;
  char type = 'R';  // 'R' receivable, 'P' payable
  std::uint32_t person = 0;
  std::string document;
  std::string history;
  std::uint16_t branch = 0;
  std::int64_t amount = 0;
  std::uint16_t issue_date = 0;
  std::uint16_t due_date = 0;
  std::uint16_t competence_date = 0;
  bool flagged = false;
  std::vector<AccountSplit> splits;
  std::vector<Settlement> settlements;

  // What the settlements took off the amount (their amounts less what they
  // carried on top).
  std::int64_t Settled() const;
};

struct TreasuryEntry {
  std::uint32_t id = 0;
  std::uint16_t date = 0;
  std::uint16_t branch = 0;
  std::int64_t amount = 0;
  std::string history;
  std::uint32_t from_account = 0;
  std::uint32_t to_account = 0;
  std::uint8_t status = 0;  // 2 or 3: cancelled or transferred
  bool flagged = false;
  std::vector<AccountSplit> splits;
};

struct OpeningBalance {
  std::uint32_t account = 0;
  std::uint16_t branch = 0;
  std::int64_t debit = 0;
  std::int64_t credit = 0;
};

struct ChartAccount {
  std::uint32_t number = 0;
  std::uint32_t parent = 0;  // 0 at the top
  std::string classification;
  std::string short_code;
  std::string code;
  std::string name;
  char kind = 'A';      // 'T' title, 'A' analytic, 'G' or 'S' further kinds
  char side = 0;        // 'C' credit side, 'D' debit side, 0 neither
  char nature = 0;      // 'C' or 'D'; 0 takes the group's nature
  bool zero_suppress = false;

  char Group() const { return classification.empty() ? 0 : classification[0]; }
  int Level() const;  // dots in the classification + 1
};

// What a chart says of the accounts whose classification starts with one character.
struct ChartGroup {
  char nature = 'D';
  bool balance = false;
  std::string mask;  // level mask, e.g. "9.9.99.999"
};

struct Chart {
  std::vector<ChartAccount> accounts;  // chart order
  std::map<char, ChartGroup> groups;

  // Null when the chart has no such account.
  const ChartAccount* Find(std::uint32_t number) const;
  // Position in `accounts`, or -1.
  long PositionOf(std::uint32_t number) const;
  // The account with exactly this classification, or null.
  const ChartAccount* FindClassification(const std::string& classification) const;
  // The group's settings (defaults for a group the chart does not name).
  ChartGroup GroupOf(char group) const;
  // The account itself and every account under it, in chart order.
  std::vector<const ChartAccount*> Subtree(std::uint32_t number) const;
  // Highest account number (0 for an empty chart).
  std::uint32_t HighestNumber() const;

  // Rebuilds the look-up tables; called once the accounts are in chart order.
  void Index();

 private:
  std::unordered_map<std::uint32_t, std::size_t> by_number_;
  std::unordered_map<std::string, std::size_t> by_classification_;
};

struct Branch {
  std::uint16_t number = 0;  // 1 to the number of branches
  std::uint16_t code = 0;
  std::string name;
  std::string tax_number;
};

struct User {
  std::uint16_t code = 0;
  std::string name;
  std::string login;
  std::string password_digest;  // never the password itself
  bool supervisor = false;
  std::map<std::string, std::vector<int>> rights;   // system code -> granted options
  std::optional<std::vector<std::uint16_t>> branches;  // absent: every branch
  std::vector<std::uint16_t> restricted_codes;         // entry codes hidden from the user

  bool HasRight(const std::string& system, int option) const;
  bool SeesBranch(std::uint16_t branch) const;
};

struct PlanLink {
  std::uint32_t account = 0;  // an account of the accounting chart
  std::uint16_t value = 0;
};

struct PlanAccount {
  std::uint32_t id = 0;
  std::string classification;
  std::string name;
  char kind = 'A';
  std::vector<PlanLink> links;
  std::uint32_t parent = 0;  // 0: the account whose classification is its own up to the last '.'
};

struct AlternativePlan {
  std::uint32_t id = 0;
  std::string name;
  std::vector<PlanAccount> accounts;
  std::map<char, char> natures;  // group (first character of a classification) -> 'D' or 'C'

  const PlanAccount* Find(std::uint32_t account_id) const;
};

// One relationship between an accounting and a managerial account (numbers 1 to 100).
struct Relationship {
  std::uint16_t number = 0;
  std::uint32_t accounting_account = 0;
  std::uint32_t managerial_account = 0;
  std::uint16_t start_day = 0;
};

struct CompanyInfo {
  std::string name;
  std::string legal_name;
  bool test_enter = true;
  bool accounting = true;     // budgets by competence against the accounting books
  bool cash = true;           // budgets by cash
  bool competence = true;     // budget entry by competence
  char managerial = 'N';      // 'S': no relationship registrations
  bool four_digit_years = true;
  std::uint16_t accounting_first_day = 0;
  std::uint16_t accounting_last_day = 0;
  std::uint16_t financial_first_day = 0;
  std::uint16_t financial_last_day = 0;
  std::uint16_t listing_first_day = 0;
  std::uint16_t listing_last_day = 0;
};

struct CompanyFixture {
  std::string folder;  // where the files were read from (host path)
  CompanyInfo info;
  Chart accounting;
  Chart managerial;
  std::vector<Branch> branches;
  std::vector<User> users;
  std::vector<Title> titles;
  std::vector<TreasuryEntry> treasury;
  std::vector<OpeningBalance> opening_balances;
  std::vector<AlternativePlan> plans;
  std::vector<Relationship> relationships;  // in number order

  const User* FindUser(std::uint16_t code) const;
  const Branch* FindBranch(std::uint16_t number) const;
  const AlternativePlan* FindPlan(std::uint32_t id) const;
  const Chart& ChartOf(char which) const { return which == 'G' ? managerial : accounting; }
};

}  // namespace vq::family
