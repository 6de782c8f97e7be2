// The large company's budget by competence and by cash, for the report
// benchmarks: one line for every analytic accounting account, on the branches
// and managerial cost centres taken in turn, with a run of 60 monthly values
// over the company's months (January 2022 to December 2026); every 40th
// expense account also gets a line on another branch budgeted as 15 % of a
// revenue line, and every 40th revenue account one budgeted as 2 % of its
// realised balance. By cash, revenue comes in a month after it is earned.
// The same company always gives the same budget.
#pragma once

#include <vector>

#include "family/company_fixture.h"
#include "tools/gen_empresa/budget_plan.h"

namespace vq::gen {

// kind 0 by competence, 1 by cash.
std::vector<BudgetLine> LargeBudget(const vq::family::CompanyFixture& fixture, BYTE kind);

}  // namespace vq::gen
