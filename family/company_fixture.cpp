/*
 * Answers look-ups and small calculations over a company's data. A chart resolves numbers and
 * classifications through two hash tables that Index fills with positions in the account vector,
 * so Index must run after the accounts are in place and again after they are added, removed or
 * reordered. Users, branches and plan accounts are searched in sequence and the first match wins.
 * The pointers handed out lead into the vectors and die with them or when they reallocate.
 */
#include "family/company_fixture.h"

#include <algorithm>

namespace vq::family {

std::int64_t Title::Settled() const {
  std::int64_t total = 0;
  // A settlement of 1100000 with 80000 interest and 20000 fine takes 1000000 off the title, which
  // is 100.00 in ten-thousandths.
  for (const Settlement& s : settlements) total += s.amount - s.interest - s.fine - s.correction - s.expenses;
  return total;
}

int ChartAccount::Level() const {
  // "1.1.02" has two dots and is at level 3; an empty classification counts as level 1.
  return 1 + static_cast<int>(std::count(classification.begin(), classification.end(), '.'));
}

const ChartAccount* Chart::Find(std::uint32_t number) const {
  auto it = by_number_.find(number);
  return it == by_number_.end() ? nullptr : &accounts[it->second];
}

long Chart::PositionOf(std::uint32_t number) const {
  auto it = by_number_.find(number);
  return it == by_number_.end() ? -1 : static_cast<long>(it->second);
}

const ChartAccount* Chart::FindClassification(const std::string& classification) const {
  auto it = by_classification_.find(classification);
  return it == by_classification_.end() ? nullptr : &accounts[it->second];
}

ChartGroup Chart::GroupOf(char group) const {
  auto it = groups.find(group);
  return it == groups.end() ? ChartGroup{} : it->second;
}

std::vector<const ChartAccount*> Chart::Subtree(std::uint32_t number) const {
  std::vector<const ChartAccount*> out;
  long p = PositionOf(number);
  if (p < 0) return out;
  // The closing dot keeps siblings out: "1.1." matches "1.1.01" but not "1.10".
  const std::string prefix = accounts[static_cast<std::size_t>(p)].classification + ".";
  out.push_back(&accounts[static_cast<std::size_t>(p)]);
  // Chart order puts everything under an account right after it.
  for (std::size_t i = static_cast<std::size_t>(p) + 1; i < accounts.size(); ++i) {
    if (accounts[i].classification.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(&accounts[i]);
  }
  return out;
}

std::uint32_t Chart::HighestNumber() const {
  std::uint32_t highest = 0;
  for (const ChartAccount& a : accounts) highest = std::max(highest, a.number);
  return highest;
}

void Chart::Index() {
  by_number_.clear();
  by_classification_.clear();
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    // With duplicate numbers the last account wins here, and likewise for classifications below.
    by_number_[accounts[i].number] = i;
    by_classification_[accounts[i].classification] = i;
  }
}

bool User::HasRight(const std::string& system, int option) const {
  auto it = rights.find(system);
  return it != rights.end() && std::find(it->second.begin(), it->second.end(), option) != it->second.end();
}

bool User::SeesBranch(std::uint16_t branch) const {
  // An absent list opens every branch, whereas a present but empty list opens none.
  return !branches || std::find(branches->begin(), branches->end(), branch) != branches->end();
}

const PlanAccount* AlternativePlan::Find(std::uint32_t account_id) const {
  for (const PlanAccount& a : accounts)
    if (a.id == account_id) return &a;
  return nullptr;
}

const User* CompanyFixture::FindUser(std::uint16_t code) const {
  for (const User& u : users)
    if (u.code == code) return &u;
  return nullptr;
}

const Branch* CompanyFixture::FindBranch(std::uint16_t number) const {
  for (const Branch& b : branches)
    if (b.number == number) return &b;
  return nullptr;
}

const AlternativePlan* CompanyFixture::FindPlan(std::uint32_t id) const {
  for (const AlternativePlan& p : plans)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace vq::family
