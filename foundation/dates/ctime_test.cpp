/*
 * CTime is tested against a fixed clock with a UTC offset of -180 minutes, so the results do not
 * depend on the machine. COleDateTime needs no clock: each case is converted to m_dt and read back
 * through the getters. Dates that do not exist check the failure path of both types.
 */
#include "foundation/dates/ctime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vq::platform::ManualTimeSource;
using vq::platform::ScopedTimeSource;

TEST(CTime, LocalTimeTakesThePlatformOffset) {
  ScopedTimeSource fonte(std::make_shared<ManualTimeSource>(SYSTEMTIME{2026, 12, 4, 17, 14, 30, 0, 0}, -180));
  // 17/12/2026 14:30 at UTC-3 is 17:30 UTC.
  EXPECT_EQ(CTime(SYSTEMTIME{2026, 12, 0, 17, 14, 30, 0, 0}).GetTime(), 1797528600);
  // Local midnight at UTC-3 is 03:00 UTC, three hours after the count starts.
  EXPECT_EQ(CTime(SYSTEMTIME{1970, 1, 0, 1, 0, 0, 0, 0}).GetTime(), 3 * 3600);
  EXPECT_EQ(CTime(SYSTEMTIME{2026, 13, 0, 1, 0, 0, 0, 0}).GetTime(), 0);
}

// The cases lie on the starting day, after it and before it; the 999 milliseconds of the last must
// vanish for 18:00 to give exactly .75.
TEST(COleDateTime, DaysSince1899WithTheTimeAsFraction) {
  struct Case {
    SYSTEMTIME time;
    double dt;
  } cases[] = {
      {{1899, 12, 0, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 0, 1, 12, 0, 0, 0}, 2.5},
      {{1899, 12, 0, 29, 6, 0, 0, 0}, -1.25},
      {{2026, 12, 0, 17, 18, 0, 0, 999}, 46373.75},
  };
  for (const Case& c : cases) {
    COleDateTime data(c.time);
    EXPECT_EQ(data.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(data.m_dt, c.dt);
    EXPECT_EQ(data.GetYear(), c.time.wYear);
    EXPECT_EQ(data.GetMonth(), c.time.wMonth);
    EXPECT_EQ(data.GetDay(), c.time.wDay);
    EXPECT_EQ(data.GetHour(), c.time.wHour);
    EXPECT_EQ(data.GetMinute(), c.time.wMinute);
    EXPECT_EQ(data.GetSecond(), c.time.wSecond);
  }
  // 86399/86400 has no exact double, so this second comes back whole only because the conversion
  // rounds.
  COleDateTime segundo(SYSTEMTIME{2026, 12, 0, 17, 23, 59, 59, 0});
  EXPECT_EQ(segundo.GetHour(), 23);
  EXPECT_EQ(segundo.GetMinute(), 59);
  EXPECT_EQ(segundo.GetSecond(), 59);
  EXPECT_EQ(COleDateTime(SYSTEMTIME{2026, 2, 0, 30, 0, 0, 0, 0}).GetStatus(), COleDateTime::invalid);
}

}  // namespace
