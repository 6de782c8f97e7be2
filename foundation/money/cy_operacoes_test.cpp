/*
 * Checks the currency operators and the functions beneath them, with amounts given as raw counts:
 * 12345 stands for 1.2345. Results are compared as exact integers, so a difference of one
 * ten-thousandth fails a test. The cases cover plain results, failures, comparisons with doubles
 * and the compound assignments.
 */
#include "foundation/money/cy_operacoes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(OperacoesCY, SumsDifferencesAndProducts) {
  EXPECT_EQ((CYdeInt64(12345) + CYdeInt64(10001)).int64, 22346);
  EXPECT_EQ((CYdeInt64(12345) + 1.0).int64, 22345);
  EXPECT_EQ((1.0 + CYdeInt64(12345)).int64, 22345);
  EXPECT_EQ((CYdeInt64(12345) - CYdeInt64(20000)).int64, -7655);
  EXPECT_EQ((2.0 - CYdeInt64(5000)).int64, 15000);
  EXPECT_EQ((CYdeInt64(5000) - 2.0).int64, -15000);
  EXPECT_EQ((+CYdeInt64(7)).int64, 7);
  EXPECT_EQ((-CYdeInt64(7)).int64, -7);
  const LONGLONG menor = std::numeric_limits<LONGLONG>::min();
  EXPECT_EQ((-CYdeInt64(menor)).int64, menor);  // two's complement
  // 2.5 * 1.333 is 3.3325, which fits four decimals exactly, so the CY and the double forms must
  // agree.
  EXPECT_EQ((CYdeInt64(25000) * CYdeInt64(13330)).int64, 33325);
  EXPECT_EQ((CYdeInt64(25000) * 1.333).int64, 33325);
  EXPECT_EQ((1.333 * CYdeInt64(25000)).int64, 33325);
  // 1 / 3 does not end, so the quotient is rounded to 0.3333.
  EXPECT_EQ((CYdeInt64(10000) / CYdeInt64(30000)).int64, 3333);
  EXPECT_EQ((CYdeInt64(10000) / 3.0).int64, 3333);
  EXPECT_EQ((3.0 / CYdeInt64(20000)).int64, 15000);
}

TEST(OperacoesCY, FailuresGiveZero) {
  const LONGLONG maior = std::numeric_limits<LONGLONG>::max();
  // An overflow gives 0, not the largest amount.
  EXPECT_EQ((CYdeInt64(maior) + CYdeInt64(1)).int64, 0);
  EXPECT_EQ((CYdeInt64(maior) * CYdeInt64(20000)).int64, 0);
  EXPECT_EQ((CYdeInt64(maior) * 2.0).int64, 0);
  EXPECT_EQ((CYdeInt64(1) + std::nan("")).int64, 1);  // the NaN counts as 0
  // Starting from 99 shows that the 0 found afterwards was written by the failing call.
  CY r = CYdeInt64(99);
  EXPECT_TRUE(FAILED(DivideCY(CYdeInt64(10000), CYdeInt64(0), &r)));
  EXPECT_EQ(r.int64, 0);
  r = CYdeInt64(99);
  EXPECT_TRUE(FAILED(DivideCYDouble(CYdeInt64(10000), 0.0, &r)));
  EXPECT_EQ(r.int64, 0);
  r = CYdeInt64(99);
  EXPECT_TRUE(FAILED(MultiplicaCYDouble(CYdeInt64(maior), 10.0, &r)));
  EXPECT_EQ(r.int64, 0);
  EXPECT_EQ(SomaCY(CYdeInt64(1), CYdeInt64(2), &r), S_OK);
  EXPECT_EQ(r.int64, 3);
}

TEST(OperacoesCY, ComparisonsTakeTheDoubleAsCurrency) {
  EXPECT_TRUE(CYdeInt64(15000) == 1.5);
  EXPECT_TRUE(1.5 == CYdeInt64(15000));
  EXPECT_TRUE(CYdeInt64(15000) != CYdeInt64(15001));
  // The count -1 is -0.0001, the negative amount closest to zero.
  EXPECT_TRUE(CYdeInt64(-1) < 0.0);
  EXPECT_TRUE(CYdeInt64(-1) < CYdeInt64(0));
  EXPECT_TRUE(0.0 > CYdeInt64(-1));
  EXPECT_TRUE(CYdeInt64(10000) >= 1.0);
  EXPECT_TRUE(CYdeInt64(10000) <= 1.0);
  EXPECT_TRUE(CYdeInt64(10000) > CYdeInt64(9999));
  // A double is taken to four decimals first.
  EXPECT_TRUE(CYdeInt64(12346) == 1.23456);
  // 1.23456 is 12345.6 ten-thousandths and rounds to 12346, so the two sides count as equal.
  EXPECT_FALSE(CYdeInt64(12346) != 1.23456);
}

TEST(OperacoesCY, CompoundAssignments) {
  // Each step works on the value left by the one before, so the order matters: 1.0 rises to 2.0,
  // falls to 1.5, goes to 3.0 and back to 1.5, then to 0.5 and 2.0.
  CY v = CYdeInt64(10000);
  v += CYdeInt64(5000);
  EXPECT_EQ(v.int64, 15000);
  v += 0.5;
  EXPECT_EQ(v.int64, 20000);
  v -= CYdeInt64(2500);
  EXPECT_EQ(v.int64, 17500);
  v -= 0.25;
  EXPECT_EQ(v.int64, 15000);
  v *= CYdeInt64(20000);
  EXPECT_EQ(v.int64, 30000);
  v *= 0.5;
  EXPECT_EQ(v.int64, 15000);
  v /= CYdeInt64(30000);
  EXPECT_EQ(v.int64, 5000);
  v /= 0.25;
  EXPECT_EQ(v.int64, 20000);
}

}  // namespace
