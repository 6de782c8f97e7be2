// Builds a chart of accounts from its classifications and names, in chart
// order: numbers count from `first_number` in that order, every account with
// accounts under it is a title and the rest analytic, each account's parent is
// the account one level up, and the side of an analytic account follows the
// nature of its group.
// REQUIRES: the rows come in chart order and every level's parent row comes
// before it; names are Windows-1252 (use Text for UTF-8 literals).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "family/company_fixture.h"

namespace vq::gen {

struct ChartRow {
  std::string classification;
  std::string name;
};

vq::family::Chart BuildChart(const std::vector<ChartRow>& rows, const std::map<char, vq::family::ChartGroup>& groups,
                             std::uint32_t first_number = 1);

// A UTF-8 source literal as the Windows-1252 text the system keeps.
std::string Text(const char* utf8);

}  // namespace vq::gen
