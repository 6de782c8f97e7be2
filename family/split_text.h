// The text form in which the receivables/payables server hands out the account
// splits of one document: per accounting split nine lines (kind, amount, second
// amount, packed code, account, code, branch, two flags), its free text as a
// "C" line followed by the text and a carriage return, then per managerial
// split a "G" line and seven lines (three amounts, managerial account, the
// accounting account, flag, the 1-based number of the split it apportions).
// Lines end with a line feed, the last one with a carriage return. Amounts are
// written "1234,56" (comma before the decimals).
#pragma once

#include <string>
#include <vector>

#include "family/company_fixture.h"

namespace vq::family {

// Windows-1252 text; empty for no splits.
std::string SplitText(const std::vector<AccountSplit>& splits);

}  // namespace vq::family
