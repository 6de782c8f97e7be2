/*
 * Collects entries by month and links each one to its apportionments in both directions, the entry
 * holding the position of its first share and each share the entry's number.
 */
#include "tools/gen_empresa/entry_book.h"

#include "foundation/dates/mes_ano.h"

namespace vq::gen {

vq::family::AccountingEntryRecord& EntryBook::Add(std::uint16_t day, std::uint32_t debit, std::uint32_t credit,
                                                  std::int64_t amount, std::int16_t branch, std::int16_t code,
                                                  const std::vector<vq::family::ManagerialSplit>& apportionment,
                                                  std::uint32_t apportioned) {
  WORD d = 0, m = 0, y = 0;
  DMAcomoDiaMesAno(day, &d, &m, &y);
  MonthEntries& month = months_[DMAcomoMA(day)];
  vq::family::AccountingEntryRecord e{};
  e.number = static_cast<ULONG>(month.entries.size() + 1);
  e.amount.int64 = amount;
  e.debit_account = debit;
  e.credit_account = credit;
  e.code = code;
  e.branch = branch;
  e.day = static_cast<BYTE>(d);
  // Positions count from 1, and 0 means none. This is taken before the loop adds the shares: with
  // 5 already stored, the first new one is 6.
  if (!apportionment.empty()) e.first_apportionment = static_cast<ULONG>(month.apportionments.size() + 1);
  for (const vq::family::ManagerialSplit& s : apportionment) {
    vq::family::ApportionmentRecord a{};
    a.amount.int64 = s.amount;
    a.entry = e.number & 0x00FFFFFFu;
    a.managerial_account = s.account;
    a.accounting_account = apportioned;
    month.apportionments.push_back(a);
  }
  month.entries.push_back(e);
  // The reference points into the month's vector, so a later Add for the same month can invalidate
  // it.
  return month.entries.back();
}

std::size_t EntryBook::EntryCount() const {
  std::size_t n = 0;
  for (const auto& [month, m] : months_) n += m.entries.size();
  return n;
}

}  // namespace vq::gen
