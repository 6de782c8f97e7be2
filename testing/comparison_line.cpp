/*
 * Computes the percentage in integers and passes all four figures through BrazilianAmount, which
 * expects ten-thousandths.
 */
#include "testing/comparison_line.h"

#include "testing/brazilian_amount.h"

namespace vq::test {

ComparisonLine ComparisonLine::Of(std::int64_t budget, std::int64_t realised, int percent_decimals, Rounding rounding) {
  std::int64_t percentage = 0;
  if (budget != 0 && realised != 0) {
    // In millionths, so that the digits after the last kept one decide the rounding.
    const auto millionths = static_cast<std::int64_t>(static_cast<__int128>(realised) * 100 * 1000000 / budget);
    std::int64_t unit = 100;
    for (int d = percent_decimals; d < 4; ++d) unit *= 10;
    // With two decimals unit is 10000. For 2 of 3, 66666666 is cut to 66660000 with rest 6666;
    // rounding makes it 66670000, printed as "66,67".
    std::int64_t kept = millionths / unit * unit;
    const std::int64_t rest = millionths - kept;
    if (rounding == Rounding::kHalfAwayFromZero && 2 * (rest < 0 ? -rest : rest) >= unit)
      kept += millionths < 0 ? -unit : unit;
    percentage = kept / 100;
  }
  return {BrazilianAmount(budget), BrazilianAmount(realised), BrazilianAmount(budget - realised),
          BrazilianAmount(percentage)};
}

}  // namespace vq::test
