/*
 * Checks ConvertePeso on its raw 64-bit value, so a cut at the fourth decimal shows exactly.
 */
#include "foundation/money/vq_peso.h"

#include <gtest/gtest.h>

namespace {

TEST(ConvertePeso, ThroughTheMilligram) {
  // First case: 2 x 453592.37 = 907184.74 mg, divided by 1000 is 907.18474, truncated to 907.1847.
  struct Case {
    double amount;
    int from, to;
    LONGLONG result;  // ten-thousandths
  } cases[] = {
      {2, 6, 5, 9071847},     // 907.1847 g
      {1, 5, 1, 10},          // 0.001 kg
      {1, 1, 5, 10000000},    // 1000 g
      {1000, 4, 5, 10000},    // 1 g
      {1, 2, 4, 1000000},     // 100 mg
      {1, 3, 2, 1000},        // 0.1
      {1, 99, 6, 22046},      // 1 kg = 2.2046 lb
      {0, 6, 5, 0},
      {-2, 6, 5, -9071847},
  };
  for (const Case& c : cases) {
    CVQCurrencyEx amount(c.amount);
    EXPECT_EQ(ConvertePeso(amount, c.from, c.to).GetInt64(), c.result) << c.amount << " " << c.from << "->" << c.to;
  }
}

}  // namespace
