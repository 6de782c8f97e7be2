// An amount as the reports print it, worked out on its own: "." between groups
// of three integer digits, a decimal comma, two decimals and the third and
// fourth only when they are not zero, a leading "-" when negative.
#pragma once

#include <cstdint>
#include <string>

namespace vq::test {

std::string BrazilianAmount(std::int64_t ten_thousandths);

}  // namespace vq::test
