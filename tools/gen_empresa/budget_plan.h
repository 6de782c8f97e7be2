// The sample company's budget: its budget lines by competence and by cash, each
// with its run of 24 monthly values from January 2025 on: revenue per branch and
// managerial account, expenses, a deduction budgeted as a percentage of a revenue
// line and a financial revenue budgeted as a percentage of its realised balance.
// By cash, revenue comes in a month after it is earned.
#pragma once

#include <string>
#include <vector>

#include "family/company_fixture.h"
#include "server/veksrv.h"

namespace vq::gen {

struct BudgetLine {
  _OR_MANUTENCAOPS line;                   // key, base line, percentage account, description
  std::vector<_OR_DATA_VALORESPS> values;  // one per month, in month order
};

// kind 0 by competence, 1 by cash.
std::vector<BudgetLine> SampleBudget(const vq::family::CompanyFixture& fixture, BYTE kind);

}  // namespace vq::gen
