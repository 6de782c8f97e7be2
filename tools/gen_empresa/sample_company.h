// The demo's sample company: two branches, an accounting chart of 65 accounts
// and a managerial chart of 20 with their titles, three users, receivable and
// payable titles with settlements, treasury entries, opening balances and an
// alternative plan, from January 2025 to December 2026; and the accounting
// module's entries of those 24 months that the same documents give (sales,
// receipts, expenses, payments, payroll, bank fees), with their managerial
// apportionments. The same name always gives the same company.
#pragma once

#include <string>

#include "family/company_fixture.h"
#include "tools/gen_empresa/entry_book.h"

namespace vq::gen {

struct GeneratedCompany {
  vq::family::CompanyFixture fixture;
  EntryBook entries;
};

// The months the sample covers.
inline constexpr int kSampleFirstYear = 2025;
inline constexpr int kSampleMonths = 24;

GeneratedCompany SampleCompany(const std::string& name);

}  // namespace vq::gen
