// The large company of the benchmarks: five branches, an accounting chart of
// 5,024 accounts (four groups, five subgroups each, ten titles under each
// subgroup and 24 analytic accounts under each title), a managerial chart of 111
// accounts, 4,000 titles with their settlements, 1,200 treasury entries, and
// 1,000,000 accounting entries over the 60 months from January 2022 to
// December 2026, a fifth of them apportioned to managerial accounts. The same
// name always gives the same company.
#pragma once

#include <functional>
#include <string>

#include "family/company_fixture.h"
#include "tools/gen_empresa/entry_book.h"

namespace vq::gen {

inline constexpr int kLargeFirstYear = 2022;
inline constexpr int kLargeMonths = 60;
inline constexpr long kLargeEntries = 1000000;

vq::family::CompanyFixture LargeCompany(const std::string& name);

// The entries, one month at a time (month number and its entries), in month
// order, so that the whole million never sits in memory at once.
void LargeCompanyEntries(const vq::family::CompanyFixture& fixture,
                         const std::function<void(std::uint16_t month, const MonthEntries& entries)>& each);

}  // namespace vq::gen
