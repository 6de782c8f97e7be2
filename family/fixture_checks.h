// The consistency checks of a company fixture, each throwing FixtureError with a
// message that names the file and the offending item.
#pragma once

#include <string>

#include "family/company_fixture.h"

namespace vq::family {

// Digits in groups separated by single dots ("1", "1.1.01").
bool ValidClassification(const std::string& classification);

// Puts the chart's accounts in chart order and checks them: numbers and
// classifications unique, every account below the top naming a parent that is a
// title of the chart whose classification leads its own.
void CheckChart(const std::string& path, Chart* chart);

// Checks what the files say of each other: accounts of splits, balances and plan
// links in their charts, branches in the branch list, identifiers unique.
void CheckReferences(const CompanyFixture& fixture);

}  // namespace vq::family
