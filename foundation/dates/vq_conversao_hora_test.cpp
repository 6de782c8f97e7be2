/*
 * Checks the time-of-day conversions with fixed values. A table splits each value and joins the
 * parts back, which holds SplitTime and JoinTime to be inverses in the four valid combinations,
 * and 12:34:56 is then carried through the other encodings. Outputs start at -1, which no case
 * expects as a part, so one left unwritten shows.
 */
#include "foundation/dates/vq_conversao_hora.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitTime, ByEncodingAndPrecision) {
  struct Case {
    LONG value;
    int encoding, precision;
    int h, m, s;
  } cases[] = {
      {61, kHoraContagem, kHoraComSegundos, 0, 1, 1},
      {61, kHoraContagem, kHoraSemSegundos, 1, 1, 0},
      {123456, kHoraDecimal, kHoraComSegundos, 12, 34, 56},
      {1234, kHoraDecimal, kHoraSemSegundos, 12, 34, 0},
      {86399, kHoraContagem, kHoraComSegundos, 23, 59, 59},
      {0, kHoraContagem, kHoraComSegundos, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int h = -1, m = -1, s = -1;
    SplitTime(c.value, c.encoding, c.precision, &h, &m, &s);
    EXPECT_EQ(h, c.h) << c.value;
    EXPECT_EQ(m, c.m) << c.value;
    EXPECT_EQ(s, c.s) << c.value;
    EXPECT_EQ(JoinTime(c.encoding, c.precision, h, m, s), c.value);
  }
  // The unknown encoding 2 and the unknown precision 2 must both leave these at -1, while JoinTime
  // answers 0.
  int h = -1, m = -1, s = -1;
  SplitTime(61, 2, 0, &h, &m, &s);
  SplitTime(61, 0, 2, &h, &m, &s);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(m, -1);
  EXPECT_EQ(s, -1);
  SplitTime(61, kHoraContagem, kHoraComSegundos, nullptr, nullptr, nullptr);
  EXPECT_EQ(JoinTime(2, 0, 1, 2, 3), 0);
  EXPECT_EQ(JoinTime(0, 2, 1, 2, 3), 0);
}

TEST(TimeConversions, BetweenEncodings) {
  int h = -1, m = -1, s = -1;
  // 45296 = 12 * 3600 + 34 * 60 + 56.
  EXPECT_EQ(SecondsToTimeString(45296, &h, &m, &s), "12:34:56");
  EXPECT_EQ(h, 12);
  EXPECT_EQ(m, 34);
  EXPECT_EQ(s, 56);
  EXPECT_EQ(SecondsToTimeString(5), "00:00:05");
  EXPECT_EQ(SecondsToMinutes(45296), 754);
  EXPECT_EQ(SecondsToHHMMSS(45296), 123456);
  EXPECT_EQ(HHMMSSToHHMM(123456), 1234);
  EXPECT_EQ(HHMMSSToSeconds(123456), 45296);
  EXPECT_EQ(MinutesToHHMM(754), 1234);
  EXPECT_EQ(MinutesFromHHMM(1234), 754);
  // 75 is held at 59: 61 * 60 + 59 = 3719, the same as for 59 and 60.
  EXPECT_EQ(MinutesToSeconds(61, 75, &h, &m), 3719);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(MinutesToSeconds(61, 59), 3719);
  EXPECT_EQ(MinutesToSeconds(61, 60), 3719);
  EXPECT_EQ(MinutesToSeconds(61, 10), 3670);
  EXPECT_EQ(HHMMSSFromHHMM(1234, 75), 123459);
  EXPECT_EQ(HHMMSSFromHHMM(1234, 5), 123405);
}

}  // namespace
