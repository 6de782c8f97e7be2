// The figures of one month (or one period) of a budget-versus-realised report
// line, as texts the way the report prints them: the budget, the realised, their
// difference (budget less realised) and the realised as a percentage of the
// budget (0 when either is 0), cut or rounded (half away from zero) to
// `percent_decimals`.
#pragma once

#include <cstdint>
#include <string>

namespace vq::test {

enum class Rounding { kCut, kHalfAwayFromZero };

struct ComparisonLine {
  std::string budget, realised, difference, percentage;

  static ComparisonLine Of(std::int64_t budget, std::int64_t realised, int percent_decimals,
                           Rounding rounding = Rounding::kCut);
};

}  // namespace vq::test
