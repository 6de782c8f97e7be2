// The accounts that a chart lists under a title account: the chart
// interface's slot 14 with the group "G" gives their count, slot 15 the
// entries, whose low 24 bits carry each account's number. Shared by every
// reader that widens a title account to its accounts.
// REQUIRES: a chart interface whose session is open.
#pragma once

#include <vector>

#include "family/family_servers.h"

// The listed numbers in the chart's order; empty when the chart lists none.
// 0, or the first failing result of slot 14 or 15 (the list is then empty).
HRESULT ListaSubContas(IVQZB_Plano* plano, ULONG conta, std::vector<ULONG>* subContas);
