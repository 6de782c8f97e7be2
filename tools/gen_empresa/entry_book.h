// The accounting module's entries of a company, month by month, as the monthly
// files "CNLC" and "CNLG" hold them: each entry numbered within its month and
// pointing at the first of its managerial apportionments, which follow each
// other.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "family/company_fixture.h"
#include "family/entry_file_records.h"

namespace vq::gen {

struct MonthEntries {
  std::vector<vq::family::AccountingEntryRecord> entries;
  std::vector<vq::family::ApportionmentRecord> apportionments;
};

class EntryBook {
 public:
  // One entry on the day (a day number): `amount` adds to the debit account and
  // subtracts from the credit account. Each apportionment names a managerial
  // account and its share; `apportioned` is the side they belong to (the debit
  // or the credit account). Returns the entry's record.
  vq::family::AccountingEntryRecord& Add(std::uint16_t day, std::uint32_t debit, std::uint32_t credit,
                                         std::int64_t amount, std::int16_t branch, std::int16_t code,
                                         const std::vector<vq::family::ManagerialSplit>& apportionment = {},
                                         std::uint32_t apportioned = 0);

  const std::map<std::uint16_t, MonthEntries>& months() const { return months_; }
  std::size_t EntryCount() const;
  void Clear() { months_.clear(); }

 private:
  std::map<std::uint16_t, MonthEntries> months_;  // by month number
};

}  // namespace vq::gen
