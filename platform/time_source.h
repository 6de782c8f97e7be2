// Time as the programs see it: tick counts, Sleep, timed waits and the local
// and universal clock, all read through one replaceable time source.
//
// By default the real clock. A test installs a ManualTimeSource with
// SetTimeSource (or the ScopedTimeSource guard), so that 60 s windows and
// 5 s idle periods pass in milliseconds: Sleep advances the manual clock and
// returns at once, and timed waits of sync.h end as soon as the manual clock
// reaches their deadline.
// REQUIRES: a test that installs a source removes it (SetTimeSource(nullptr))
// before it ends; the source may be swapped while other threads read it.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/win_types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1 January 1601 (UTC unless named local).
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

DWORD GetTickCount();  // milliseconds, wraps after 49.7 days
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);
void GetLocalTime(LPSYSTEMTIME local_time);
void GetSystemTime(LPSYSTEMTIME utc_time);
void GetSystemTimeAsFileTime(LPFILETIME utc_time);
// FALSE with ERROR_INVALID_PARAMETER for fields out of range (years 1601-30827).
BOOL SystemTimeToFileTime(const SYSTEMTIME* system_time, LPFILETIME file_time);
BOOL FileTimeToSystemTime(const FILETIME* file_time, LPSYSTEMTIME system_time);
// Local <-> UTC by the time source's current offset from UTC.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc);

namespace vq::platform {

constexpr ULONGLONG kNoDeadline = ~0ULL;

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Milliseconds since some fixed start.
  virtual ULONGLONG TickCount64() = 0;
  virtual void Sleep(DWORD milliseconds) = 0;
  // Now, in FILETIME units (100 ns since 1601, UTC).
  virtual ULONGLONG UtcNow() = 0;
  // Local time minus UTC at the given UTC moment, in FILETIME units.
  virtual LONGLONG LocalOffset(ULONGLONG utc) = 0;
  // With `lock` held on the mutex that guards `ready`: waits on `cv` until
  // ready() or until TickCount64() reaches deadline_tick (kNoDeadline: no
  // limit). Returns ready(). Whoever changes what ready() reads notifies `cv`.
  virtual bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                         ULONGLONG deadline_tick, const std::function<bool()>& ready) = 0;
};

// The clock of the machine.
class RealTimeSource : public TimeSource {
 public:
  ULONGLONG TickCount64() override;
  void Sleep(DWORD milliseconds) override;
  ULONGLONG UtcNow() override;
  LONGLONG LocalOffset(ULONGLONG utc) override;
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                 ULONGLONG deadline_tick, const std::function<bool()>& ready) override;
};

// A clock that moves only when told to (Advance) or when a thread sleeps:
// Sleep(n) advances it by n ms and returns at once. A timed wait that is not
// satisfied either blocks until the clock is advanced past its deadline
// (jump_waits false) or, like Sleep, advances the clock to its deadline and
// times out at once (jump_waits true, the default).
class ManualTimeSource : public TimeSource {
 public:
  // Starts at the given local time, `utc_offset_minutes` ahead of UTC, with
  // tick count `start_tick`.
  explicit ManualTimeSource(const SYSTEMTIME& local_start, LONG utc_offset_minutes = 0,
                            ULONGLONG start_tick = 1000, bool jump_waits = true);
  ManualTimeSource();  // 1 January 2024 00:00:00.000 local, UTC, tick 1000

  void Advance(ULONGLONG milliseconds);
  void SetJumpWaits(bool jump_waits);
  void SetUtcOffsetMinutes(LONG minutes);
  // Number of Sleep calls and the milliseconds they asked for, for tests.
  ULONGLONG SleepCount();
  ULONGLONG SleptMilliseconds();

  ULONGLONG TickCount64() override;
  void Sleep(DWORD milliseconds) override;
  ULONGLONG UtcNow() override;
  LONGLONG LocalOffset(ULONGLONG utc) override;
  bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                 ULONGLONG deadline_tick, const std::function<bool()>& ready) override;

 private:
  std::mutex mutex_;
  ULONGLONG tick_;
  ULONGLONG utc_start_;  // UtcNow() at tick_start_
  ULONGLONG tick_start_;
  LONGLONG offset_;
  bool jump_waits_;
  ULONGLONG sleep_count_ = 0;
  ULONGLONG slept_ = 0;
};

// Installs a time source for the whole process; null puts the real clock back.
void SetTimeSource(std::shared_ptr<TimeSource> source);
std::shared_ptr<TimeSource> CurrentTimeSource();

// Installs a source for the guard's lifetime.
class ScopedTimeSource {
 public:
  explicit ScopedTimeSource(std::shared_ptr<TimeSource> source) { SetTimeSource(std::move(source)); }
  ~ScopedTimeSource() { SetTimeSource(nullptr); }
  ScopedTimeSource(const ScopedTimeSource&) = delete;
  ScopedTimeSource& operator=(const ScopedTimeSource&) = delete;
};

// FILETIME <-> 64-bit count.
constexpr ULONGLONG FileTimeToCount(const FILETIME& t) {
  return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}
constexpr FILETIME CountToFileTime(ULONGLONG count) {
  return FILETIME{static_cast<DWORD>(count), static_cast<DWORD>(count >> 32)};
}

}  // namespace vq::platform
