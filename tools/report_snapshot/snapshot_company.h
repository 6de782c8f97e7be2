// One company of a snapshot: its fixture, entry files and budget of both kinds
// written into the current machine, then every managerial and operational
// report over it, its budget lines with their runs of values and the realised
// balances of its title accounts (and of some analytic ones), each into a file
// of the output folder. What a run writes depends only on the company and the
// program's code, never on the time or the machine.
// REQUIRES: a machine root of the caller's own; COM initialised and the
// family's servers served in-process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "family/company_fixture.h"
#include "platform/win_types.h"
#include "tools/gen_empresa/budget_plan.h"
#include "tools/gen_empresa/entry_book.h"

namespace vq::snapshot {

struct CompanyData {
  std::string name;
  vq::family::CompanyFixture fixture;
  std::vector<vq::gen::BudgetLine> budget[2];  // by competence, by cash
  WORD first_month = 0;
  int months = 0;
};

// Registers the company, writes its entry files (through `write_entries`) and
// its budget. "" or what failed.
std::string WriteCompany(const CompanyData& company, const std::function<std::string()>& write_entries);

// Every figure of the company into `folder` (created). "" or what failed.
std::string WriteSnapshot(const CompanyData& company, const std::string& folder);

}  // namespace vq::snapshot
