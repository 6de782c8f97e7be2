// The sample company's figures worked out straight from what the generator
// gives (its budget lines, opening balances and accounting entries), by the
// plainest route, so that a report run through VEKSRV can be checked against
// them: no report class takes part. Accounts are named by classification, and
// a classification stands for the account and every account under it (so a
// title gathers its accounts). Amounts are in ten-thousandths of a real, months
// are month numbers (foundation/dates/mes_ano.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "tools/gen_empresa/sample_company.h"

namespace vq::test {

class SampleFigures {
 public:
  // The figures every user sees, or, given a user's code, those that user may
  // see: the budget lines and entries of the user's branches, without the
  // entries of the codes hidden from the user.
  explicit SampleFigures(const vq::gen::GeneratedCompany& company, std::uint16_t user = 0);

  // The budget of an accounting account in a month (kind 0 by competence, 1 by
  // cash): its plain lines of every branch; percentage lines take no part.
  std::int64_t Budget(const std::string& accounting, std::uint16_t month, int kind) const;
  // The same, of the lines under a managerial account too ("" for any).
  std::int64_t Budget(const std::string& accounting, const std::string& managerial, std::uint16_t month,
                      int kind) const;
  // The realised of an accounting account in a month as a report shows it:
  // debits less credits of the entries not deleted, of every branch, turned
  // round for a group of credit nature; for a balance group, the balance at the
  // month's end (the opening balance and every month up to this one).
  std::int64_t Realised(const std::string& accounting, std::uint16_t month) const;
  // The realised of the managerial apportionments in a month whose accounting
  // account lies under `accounting` and managerial account under `managerial`:
  // the debit side adds, the credit side subtracts, entries deleted take no
  // part, turned round for a group of credit nature.
  std::int64_t Apportioned(const std::string& accounting, const std::string& managerial, std::uint16_t month) const;
  // True when some budget line of the kind under the account is a percentage line.
  bool HasPercentageLines(const std::string& accounting, int kind) const;
  // True when the account's group is a balance group.
  bool IsBalance(const std::string& accounting) const;

 private:
  bool Under(std::uint32_t account, const std::string& prefix, bool managerial) const;
  bool Sees(int branch, int code) const;
  // The sign a report shows amounts of the account's group with.
  int Sign(const std::string& accounting) const;

  const vq::gen::GeneratedCompany& company_;
  const vq::family::User* user_ = nullptr;                                    // null: every user's view
  std::map<std::pair<std::uint32_t, std::uint16_t>, std::int64_t> movement_;  // debits less credits
  // Debit side less credit side per accounting account, managerial account, month.
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint16_t>, std::int64_t> apportioned_;
  std::map<std::tuple<int, std::uint32_t, std::uint32_t, std::uint16_t>, std::int64_t> budget_;
  std::map<std::pair<int, std::uint32_t>, bool> percentage_;
};

}  // namespace vq::test
