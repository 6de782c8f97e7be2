// Reads a company fixture from the JSON files of its folder and checks it.
//
// Files (only company.json is required; a missing file means none of its data):
//   company.json            names, installed systems, periods
//   accounting_chart.json   the accounting chart: groups and accounts
//   managerial_chart.json   the managerial chart, the same form
//   branches.json           branches 1..n
//   users.json              users, their rights, branches and restricted codes
//   titles.json             receivable and payable titles with splits and settlements
//   treasury.json           treasury entries with splits
//   opening_balances.json   opening balances per account and branch
//   alternative_plans.json  alternative charts and their links
//
// Malformed data (bad JSON, a missing or ill-typed field, an account missing
// its parent, a split on an account the chart does not hold, ...) gives a
// message that names the file and the place; nothing is half-loaded.
#pragma once

#include <memory>
#include <string>

#include "family/company_fixture.h"

namespace vq::family {

// The files, in reading order.
extern const char* const kFixtureFiles[10];

struct FixtureLoad {
  std::shared_ptr<const CompanyFixture> fixture;  // null on failure
  std::string error;                              // the message on failure
};

// `folder` is a host path.
FixtureLoad LoadCompanyFixture(const std::string& folder);

}  // namespace vq::family
