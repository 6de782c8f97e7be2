/*
 * Checks the platform time functions against a manual clock whose readings are known exactly.
 * Installing the clock through the scoped guard redirects the free functions such as Sleep and
 * GetLocalTime, while the test keeps its own pointer to advance the clock and read its sleep
 * counters. The last test needs no clock, since it converts fixed dates to 64-bit counts and back.
 */
#include "platform/time_source.h"

#include <gtest/gtest.h>

#include <thread>

namespace vq::platform {
namespace {

TEST(TimeSource, InjectedClockMakesSleepReturnAtOnce) {
  auto clock = std::make_shared<ManualTimeSource>();
  ScopedTimeSource installed(clock);
  const ULONGLONG before = GetTickCount64();
  const auto real_start = std::chrono::steady_clock::now();
  Sleep(5000);
  Sleep(55000);
  // The two sleeps ask for 60 s, so finishing within 5 s of real time shows that neither one
  // blocked.
  EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(5));
  EXPECT_EQ(GetTickCount64() - before, 60000u);
  EXPECT_EQ(clock->SleepCount(), 2u);
  EXPECT_EQ(clock->SleptMilliseconds(), 60000u);
  clock->Advance(61000);
  // 60000 ms slept plus 61000 ms advanced gives 121000. The cast matches the 32-bit wrap of
  // GetTickCount.
  EXPECT_EQ(GetTickCount(), static_cast<DWORD>(before + 121000));
}

TEST(TimeSource, RealClockIsBackAfterTheGuard) {
  {
    // The inner scope ends the guard before the check below it.
    ScopedTimeSource installed(std::make_shared<ManualTimeSource>());
    EXPECT_EQ(GetTickCount64(), 1000u);
  }
  EXPECT_NE(dynamic_cast<RealTimeSource*>(CurrentTimeSource().get()), nullptr);
}

TEST(TimeSource, LocalAndUniversalTimeFollowTheClock) {
  // The offset of -180 minutes puts local time three hours behind UTC, so 31 December 23:59:30
  // local is 1 January 2027 02:59:30 UTC. The day of week is passed as 0, yet 4 is expected back:
  // it must be computed from the date.
  auto clock = std::make_shared<ManualTimeSource>(SYSTEMTIME{2026, 12, 0, 31, 23, 59, 30, 250}, -180);
  ScopedTimeSource installed(clock);
  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  EXPECT_EQ(local.wYear, 2026);
  EXPECT_EQ(local.wMonth, 12);
  EXPECT_EQ(local.wDay, 31);
  EXPECT_EQ(local.wDayOfWeek, 4);  // a Thursday
  EXPECT_EQ(local.wHour, 23);
  EXPECT_EQ(local.wMilliseconds, 250);
  EXPECT_EQ(utc.wYear, 2027);
  EXPECT_EQ(utc.wMonth, 1);
  EXPECT_EQ(utc.wDay, 1);
  EXPECT_EQ(utc.wHour, 2);

  // 30 s after 23:59:30.250 is 00:00:00.250, which carries through every field up to the year.
  clock->Advance(30000);
  GetLocalTime(&local);
  EXPECT_EQ(local.wYear, 2027);
  EXPECT_EQ(local.wMinute, 0);
  EXPECT_EQ(local.wSecond, 0);

  FILETIME now{}, as_local{}, back{};
  GetSystemTimeAsFileTime(&now);
  ASSERT_TRUE(FileTimeToLocalFileTime(&now, &as_local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&as_local, &back));
  EXPECT_EQ(FileTimeToCount(back), FileTimeToCount(now));
  // UTC is the larger count here, so the unsigned difference does not wrap: 3 hours of 3600 s at
  // 10,000,000 units per second.
  EXPECT_EQ(FileTimeToCount(now) - FileTimeToCount(as_local), 3ULL * 3600 * 10000000);
}

TEST(TimeSource, SystemTimeAndFileTimeConvert) {
  // Counts are days since 1601 times 864,000,000,000 units: 1 January 1970 is day 134774, giving
  // 116444736000000000.
  struct Case {
    SYSTEMTIME time;
    ULONGLONG count;
    WORD day_of_week;
  } cases[] = {
      {{1601, 1, 0, 1, 0, 0, 0, 0}, 0, 1},
      {{1970, 1, 0, 1, 0, 0, 0, 0}, 116444736000000000ULL, 4},
      {{1900, 3, 0, 1, 0, 0, 0, 0}, 94405824000000000ULL, 4},
      {{2000, 2, 0, 29, 12, 30, 15, 500}, 125963010155000000ULL, 2},
      {{2027, 6, 0, 4, 0, 0, 0, 0}, 134565408000000000ULL, 5},
  };
  for (const auto& c : cases) {
    FILETIME file{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &file)) << c.time.wYear;
    EXPECT_EQ(FileTimeToCount(file), c.count) << c.time.wYear;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&file, &back));
    EXPECT_EQ(back.wYear, c.time.wYear);
    EXPECT_EQ(back.wMonth, c.time.wMonth);
    EXPECT_EQ(back.wDay, c.time.wDay);
    EXPECT_EQ(back.wHour, c.time.wHour);
    EXPECT_EQ(back.wSecond, c.time.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
    EXPECT_EQ(back.wDayOfWeek, c.day_of_week) << c.time.wYear;
  }
  // One broken rule per entry: 29 February in a common year and in a century year that is not a
  // leap year, a year before 1601, month 13, hour 24 and millisecond 1000.
  const SYSTEMTIME bad[] = {
      {2023, 2, 0, 29, 0, 0, 0, 0}, {1900, 2, 0, 29, 0, 0, 0, 0}, {1600, 12, 0, 31, 0, 0, 0, 0},
      {2024, 13, 0, 1, 0, 0, 0, 0}, {2024, 1, 0, 1, 24, 0, 0, 0},  {2024, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const auto& t : bad) {
    FILETIME file{};
    EXPECT_FALSE(SystemTimeToFileTime(&t, &file)) << t.wYear << "-" << t.wMonth << "-" << t.wDay;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  // The lowest count with the top bit set must already be refused.
  FILETIME too_far = CountToFileTime(0x8000000000000000ULL);
  SYSTEMTIME out{};
  EXPECT_FALSE(FileTimeToSystemTime(&too_far, &out));
}

}  // namespace
}  // namespace vq::platform
