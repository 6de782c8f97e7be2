/*
 * Formats a count of ten-thousandths with integer arithmetic alone, so no digit is lost to
 * floating point.
 */
#include "testing/brazilian_amount.h"

namespace vq::test {

std::string BrazilianAmount(std::int64_t ten_thousandths) {
  const bool negative = ten_thousandths < 0;
  // Negated as unsigned, because the smallest int64 has no positive counterpart.
  const std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(ten_thousandths) : ten_thousandths;
  const std::string digits = std::to_string(v / 10000);
  std::string integer;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) integer += '.';
    integer += digits[i];
  }
  // Adding 10000 keeps the leading zeros: 10050 leaves 50, then "0050", and ends as "1,005".
  std::string decimals = std::to_string(10000 + v % 10000).substr(1);
  while (decimals.size() > 2 && decimals.back() == '0') decimals.pop_back();
  return (negative ? "-" : "") + integer + "," + decimals;
}

}  // namespace vq::test
