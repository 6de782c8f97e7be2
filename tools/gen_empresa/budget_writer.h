// Writes budget lines through VEKSRV's maintenance interface, as the family's
// budget-entry program would: for each line its run of monthly values
// (GravaLista), then the line pointing at the run (Grava). The company's budget
// folder ("OR") is emptied first, so that a second run writes the same budget
// again instead of duplicate keys.
// REQUIRES: VEKSRV and the family's stand-in servers registered; COM initialised
// on the calling thread.
#pragma once

#include <string>
#include <vector>

#include "tools/gen_empresa/budget_plan.h"

namespace vq::gen {

// Removes every file of the company's budget folder. "" or what failed.
std::string ClearBudgetFiles(const std::string& company);

// kind 0 by competence (Inicializa), 1 by cash (InicializaEx). "" on success,
// else the call that failed and its HRESULT.
std::string WriteBudget(const std::string& company, USHORT user, BYTE kind, const std::vector<BudgetLine>& lines);

}  // namespace vq::gen
