// The large company's budget lines by managerial account, for the managerial
// reports and their benchmark: every analytic revenue and expense account
// budgeted on one cost center and one branch (cost centers and branches taken
// in turn), with its 60 monthly values from January 2022 on. The same company
// always gives the same lines.
#pragma once

#include <vector>

#include "family/company_fixture.h"
#include "tools/gen_empresa/budget_plan.h"

namespace vq::gen {

// kind 0 by competence, 1 by cash (the same lines; by cash a revenue comes in a
// month later).
std::vector<BudgetLine> LargeManagerialBudget(const vq::family::CompanyFixture& fixture, BYTE kind);

}  // namespace vq::gen
