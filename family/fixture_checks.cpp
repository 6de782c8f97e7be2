/*
 * Refuses a company fixture whose parts contradict themselves or each other, by throwing
 * FixtureError at the first contradiction found. CheckChart takes one chart, sorts and indexes it
 * in place and checks its tree. CheckReferences takes the whole fixture and looks accounts and
 * branches up in it, so it has to run after the charts and all other files have been read.
 */
#include "family/fixture_checks.h"

#include <algorithm>
#include <set>

#include "family/json_fields.h"

namespace vq::family {
namespace {

std::string Path(const CompanyFixture& f, const char* file) { return f.folder + "/" + file; }

// Branch 0 stands for no branch named and passes; any other number must be in the branch list.
void CheckBranch(const CompanyFixture& f, const std::string& path, const std::string& what, std::uint16_t branch) {
  if (branch != 0 && !f.FindBranch(branch))
    throw FixtureError(path + ": " + what + " names branch " + std::to_string(branch) +
                       ", which branches.json does not hold");
}

// Checks the accounting account, the branch and the managerial accounts of each split; an empty
// list passes. `place` counts from 0, as the reader's own messages do, so "split 0" is the first
// one in the file.
void CheckSplits(const CompanyFixture& f, const std::string& path, const std::string& what,
                 const std::vector<AccountSplit>& splits) {
  for (std::size_t i = 0; i < splits.size(); ++i) {
    const AccountSplit& s = splits[i];
    std::string place = what + ", split " + std::to_string(i);
    if (!f.accounting.Find(s.account))
      throw FixtureError(path + ": " + place + " names account " + std::to_string(s.account) +
                         ", which the accounting chart does not hold");
    CheckBranch(f, path, place, s.branch);
    for (const ManagerialSplit& m : s.managerial)
      if (!f.managerial.Find(m.account))
        throw FixtureError(path + ": " + place + " names managerial account " + std::to_string(m.account) +
                           ", which the managerial chart does not hold");
  }
}

// `id` picks the identifier out of an item. insert() gives false in `second` for a value already
// seen, so the error names the first repeat in list order.
template <class T, class Id>
void CheckUnique(const std::string& path, const char* what, const std::vector<T>& items, Id id) {
  std::set<std::uint64_t> seen;
  for (const T& item : items)
    if (!seen.insert(id(item)).second)
      throw FixtureError(path + ": " + what + " " + std::to_string(id(item)) + " appears twice");
}

}  // namespace

bool ValidClassification(const std::string& c) {
  // The empty test has to come first, as front() and back() need a character. Ruling out a leading
  // dot here also keeps c[i - 1] below within the string.
  if (c.empty() || c.front() == '.' || c.back() == '.') return false;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == '.') {
      // "1..2" fails here at i = 2, where c[1] is a dot too; "1.1.01" goes through to the end.
      if (c[i - 1] == '.') return false;
    } else if (c[i] < '0' || c[i] > '9') {
      return false;
    }
  }
  return true;
}

void CheckChart(const std::string& path, Chart* chart) {
  // The order is that of text, not of numbers: "1.10" comes before "1.2". A dot sorts before the
  // digits, so an account comes ahead of those under it, and "1.1" ahead of "10". Accounts that
  // share a classification become neighbours, which the comparison with the preceding account
  // below depends on.
  std::stable_sort(chart->accounts.begin(), chart->accounts.end(),
                   [](const ChartAccount& a, const ChartAccount& b) { return a.classification < b.classification; });
  std::set<std::uint32_t> numbers;
  for (std::size_t i = 0; i < chart->accounts.size(); ++i) {
    const ChartAccount& a = chart->accounts[i];
    if (!numbers.insert(a.number).second)
      throw FixtureError(path + ": account " + std::to_string(a.number) + " appears twice");
    if (i > 0 && chart->accounts[i - 1].classification == a.classification)
      throw FixtureError(path + ": accounts " + std::to_string(chart->accounts[i - 1].number) + " and " +
                         std::to_string(a.number) + " share the classification " + a.classification);
  }
  // Has to come before the first Find below, and after the sort has settled the order of the
  // accounts.
  chart->Index();
  for (const ChartAccount& a : chart->accounts) {
    std::string name = "account " + std::to_string(a.number) + " (" + a.classification + ")";
    if (a.parent == 0) {
      if (a.Level() > 1) throw FixtureError(path + ": " + name + " names no parent account");
      continue;
    }
    const ChartAccount* parent = chart->Find(a.parent);
    if (!parent)
      throw FixtureError(path + ": " + name + " names parent " + std::to_string(a.parent) +
                         ", which is not in the chart");
    if (parent->kind != 'T')
      throw FixtureError(path + ": " + name + " names parent " + std::to_string(a.parent) +
                         ", which is not a title account");
    // The added dot makes whole groups match: under parent "1.1", "1.1.01" passes, while "1.10"
    // fails because its first four characters are not "1.1.". An account that names itself as
    // parent fails too, and since a child's classification is always longer than its parent's,
    // parent links cannot form a loop.
    if (a.classification.compare(0, parent->classification.size() + 1, parent->classification + ".") != 0)
      throw FixtureError(path + ": " + name + " does not lie under the classification " + parent->classification +
                         " of its parent " + std::to_string(a.parent));
  }
}

void CheckReferences(const CompanyFixture& f) {
  std::string users = Path(f, "users.json");
  CheckUnique(users, "user", f.users, [](const User& u) { return u.code; });
  for (const User& u : f.users)
    if (u.branches)
      for (std::uint16_t b : *u.branches) CheckBranch(f, users, "user " + std::to_string(u.code), b);

  std::string titles = Path(f, "titles.json");
  CheckUnique(titles, "title", f.titles, [](const Title& t) { return t.id; });
  // Declared outside the loop, so a settlement identifier must be unique across all titles, not
  // just within its own.
  std::set<std::uint32_t> settlements;
  for (const Title& t : f.titles) {
    std::string what = "title " + std::to_string(t.id);
    CheckBranch(f, titles, what, t.branch);
    CheckSplits(f, titles, what, t.splits);
    for (const Settlement& s : t.settlements) {
      if (!settlements.insert(s.id).second)
        throw FixtureError(titles + ": settlement " + std::to_string(s.id) + " appears twice");
      CheckSplits(f, titles, what + ", settlement " + std::to_string(s.id), s.splits);
    }
  }

  std::string treasury = Path(f, "treasury.json");
  CheckUnique(treasury, "entry", f.treasury, [](const TreasuryEntry& e) { return e.id; });
  for (const TreasuryEntry& e : f.treasury) {
    std::string what = "entry " + std::to_string(e.id);
    CheckBranch(f, treasury, what, e.branch);
    CheckSplits(f, treasury, what, e.splits);
  }

  std::string balances = Path(f, "opening_balances.json");
  for (const OpeningBalance& b : f.opening_balances) {
    if (!f.accounting.Find(b.account))
      throw FixtureError(balances + ": the balance of account " + std::to_string(b.account) +
                         " names an account the accounting chart does not hold");
    CheckBranch(f, balances, "the balance of account " + std::to_string(b.account), b.branch);
  }

  std::string plans = Path(f, "alternative_plans.json");
  CheckUnique(plans, "plan", f.plans, [](const AlternativePlan& p) { return p.id; });
  for (const AlternativePlan& p : f.plans) {
    // Account identifiers need to be unique only within their plan, so two plans may both hold
    // account 1. The temporary text behind c_str() lives until the call returns.
    CheckUnique(plans, ("plan " + std::to_string(p.id) + ": account").c_str(), p.accounts,
                [](const PlanAccount& a) { return a.id; });
    for (const PlanAccount& a : p.accounts)
      for (const PlanLink& l : a.links)
        if (!f.accounting.Find(l.account))
          throw FixtureError(plans + ": plan " + std::to_string(p.id) + ", account " + std::to_string(a.id) +
                             " links account " + std::to_string(l.account) +
                             ", which the accounting chart does not hold");
  }

  std::string relationships = Path(f, "relationships.json");
  // Repeated relationship numbers are not looked for here, because ReadRelationships has already
  // refused them.
  for (const Relationship& r : f.relationships) {
    const std::string what = relationships + ": relationship " + std::to_string(r.number);
    if (!f.accounting.Find(r.accounting_account))
      throw FixtureError(what + " names accounting account " + std::to_string(r.accounting_account) +
                         ", which the accounting chart does not hold");
    if (!f.managerial.Find(r.managerial_account))
      throw FixtureError(what + " names managerial account " + std::to_string(r.managerial_account) +
                         ", which the managerial chart does not hold");
  }
}

}  // namespace vq::family
