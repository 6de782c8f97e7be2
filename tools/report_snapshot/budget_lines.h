// Budget lines written in-process, as the budget-entry program would write them
// through VEKSRV: for each line its run of monthly values (GravaLista), then the
// line pointing at the run (Grava), through the company's maintenance object of
// the budget kind.
// REQUIRES: the company registered; COM initialised and the family's servers
// reachable (the branch permissions are asked for every new line).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "tools/gen_empresa/budget_plan.h"

namespace vq::snapshot {

// kind 0 by competence, 1 by cash. "" or what failed.
std::string WriteBudgetLines(const std::string& company, BYTE kind, const std::vector<vq::gen::BudgetLine>& lines);

}  // namespace vq::snapshot
