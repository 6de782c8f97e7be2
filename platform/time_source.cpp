/*
 * Answers the Win32 time calls from a replaceable time source and converts between calendar fields
 * and 100-nanosecond counts from 1601. The calls ask the installed source, or the real clock when
 * none is set; plain tick reads test an atomic flag first and avoid the lock in the usual case.
 * RealTimeSource reads the system clocks, while ManualTimeSource keeps its own tick count and
 * derives UTC from it, so sleeping or advancing moves both together. Local time is UTC plus the
 * source's offset for that moment.
 */
#include "platform/time_source.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vq::platform {

namespace {

// Counts in the conversions below are in units of 100 ns, unlike the millisecond ticks of
// TickCount64 and the deadlines.
constexpr ULONGLONG kTicksPerMs = 10000;
constexpr ULONGLONG kTicksPerSecond = 10000000;
constexpr ULONGLONG kUnixEpoch = 116444736000000000ULL;  // 1970-01-01 in FILETIME units
constexpr LONGLONG kDaysTo1601 = -134774;                 // 1601-01-01 counted from 1970-01-01

// Days from 1970-01-01 to a proleptic Gregorian date.
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d) {
  // Years start in March here, which puts the leap day last; January and February belong to the
  // year before. For 1970-01-01 this gives year 1969, era 4, year of era 369 and day of year 306,
  // so day of era 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

// The inverse of DaysFromCivil. Day 0 becomes 719468: era 4, day of era 135080, year of era 369,
// day of year 306, month index 10, and so 1 January 1970.
void CivilFromDays(LONGLONG z, LONGLONG* y, unsigned* m, unsigned* d) {
  z += 719468;
  const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The divisions take out the leap days so that dividing by 365 gives the right year, including
  // on the last day of a leap year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<LONGLONG>(yoe) + era * 400 + (*m <= 2);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs a month from 1 to 12; ToCount tests the month before it calls this.
unsigned DaysInMonth(unsigned y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Fails on a field out of range and leaves the count alone; wDayOfWeek is ignored. The limit of
// year 30827 keeps the result below 2^63, the bound FromCount demands.
bool ToCount(const SYSTEMTIME& t, ULONGLONG* count) {
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 ||
      t.wSecond > 59 || t.wMilliseconds > 999)
    return false;
  const LONGLONG days = DaysFromCivil(t.wYear, t.wMonth, t.wDay) - kDaysTo1601;
  const ULONGLONG seconds = static_cast<ULONGLONG>(days) * 86400 + t.wHour * 3600ULL +
                            t.wMinute * 60ULL + t.wSecond;
  *count = seconds * kTicksPerSecond + t.wMilliseconds * kTicksPerMs;
  return true;
}

bool FromCount(ULONGLONG count, SYSTEMTIME* t) {
  if (count >= 0x8000000000000000ULL) return false;
  // Drops what is below a millisecond, as SYSTEMTIME has no field for it. The Unix epoch count
  // gives exactly 134774 days, so CivilFromDays gets 0, and (134774 + 1) % 7 = 4 is a Thursday.
  const ULONGLONG total_ms = count / kTicksPerMs;
  const LONGLONG days = static_cast<LONGLONG>(total_ms / 86400000ULL);
  const ULONGLONG ms_of_day = total_ms % 86400000ULL;
  LONGLONG y;
  unsigned m, d;
  CivilFromDays(days + kDaysTo1601, &y, &m, &d);
  t->wYear = static_cast<WORD>(y);
  t->wMonth = static_cast<WORD>(m);
  t->wDay = static_cast<WORD>(d);
  t->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
  t->wHour = static_cast<WORD>(ms_of_day / 3600000);
  t->wMinute = static_cast<WORD>(ms_of_day / 60000 % 60);
  t->wSecond = static_cast<WORD>(ms_of_day / 1000 % 60);
  t->wMilliseconds = static_cast<WORD>(ms_of_day % 1000);
  return true;
}

struct SourceSlot {
  std::mutex mutex;
  std::shared_ptr<TimeSource> source;
  // Whether `source` is set: tick counts of the real clock (the record files'
  // caches ask for one on every read) then skip the lock.
  std::atomic<bool> replaced{false};
};

SourceSlot& Slot() {
  static SourceSlot* slot = new SourceSlot;  // outlives every static user
  return *slot;
}

std::shared_ptr<TimeSource> RealSource() {
  // Allocated once and never freed, so the real clock can still be used while static objects are
  // destroyed.
  static std::shared_ptr<TimeSource>* real = new std::shared_ptr<TimeSource>(new RealTimeSource);
  return *real;
}

// The monotonic clock does not jump when the wall clock is set. A reading of 2 s and 5500000 ns
// gives 2005.
ULONGLONG RealTick() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000 + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000;
}

ULONGLONG CurrentTick() {
  SourceSlot& slot = Slot();
  if (!slot.replaced.load(std::memory_order_acquire)) return RealTick();
  // If the source is removed after the flag was read, CurrentTimeSource returns the real clock, so
  // there is still a source to ask.
  return CurrentTimeSource()->TickCount64();
}

}  // namespace

// --- the real clock ---

ULONGLONG RealTimeSource::TickCount64() { return RealTick(); }

void RealTimeSource::Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

ULONGLONG RealTimeSource::UtcNow() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return kUnixEpoch + static_cast<ULONGLONG>(ts.tv_sec) * kTicksPerSecond +
         static_cast<ULONGLONG>(ts.tv_nsec) / 100;
}

LONGLONG RealTimeSource::LocalOffset(ULONGLONG utc) {
  time_t seconds = static_cast<time_t>((static_cast<LONGLONG>(utc) - static_cast<LONGLONG>(kUnixEpoch)) /
                                       static_cast<LONGLONG>(kTicksPerSecond));
  tm local{};
  // An offset of 0, that is UTC, stands in when the conversion fails. tm_gmtoff is in seconds east
  // of UTC: three hours west is -10800 and gives -108000000000.
  if (!::localtime_r(&seconds, &local)) return 0;
  return static_cast<LONGLONG>(local.tm_gmtoff) * static_cast<LONGLONG>(kTicksPerSecond);
}

// The caller holds the lock, and the result is that of the last ready() check, so a condition met
// just at the deadline still counts as success.
bool RealTimeSource::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                               ULONGLONG deadline_tick, const std::function<bool()>& ready) {
  if (deadline_tick == kNoDeadline) {
    cv.wait(lock, ready);
    return true;
  }
  const ULONGLONG now = TickCount64();
  // Turns the tick deadline into a remaining time: deadline 5000 at tick 4200 waits up to 800 ms.
  // A past deadline gives 0 instead of an unsigned wrap, and ready() is still checked.
  const auto wait = std::chrono::milliseconds(deadline_tick > now ? deadline_tick - now : 0);
  return cv.wait_until(lock, std::chrono::steady_clock::now() + wait, ready);
}

// --- the manual clock ---

ManualTimeSource::ManualTimeSource(const SYSTEMTIME& local_start, LONG utc_offset_minutes,
                                   ULONGLONG start_tick, bool jump_waits)
    : tick_(start_tick),
      utc_start_(0),
      tick_start_(start_tick),
      offset_(static_cast<LONGLONG>(utc_offset_minutes) * 60 * static_cast<LONGLONG>(kTicksPerSecond)),
      jump_waits_(jump_waits) {
  // The start is given as local time and stored as UTC: 12:00 with an offset of -180 minutes is
  // stored as 15:00. An invalid start counts as 0, the beginning of 1601.
  ULONGLONG local = 0;
  if (!ToCount(local_start, &local)) local = 0;
  utc_start_ = static_cast<ULONGLONG>(static_cast<LONGLONG>(local) - offset_);
}

ManualTimeSource::ManualTimeSource()
    : ManualTimeSource(SYSTEMTIME{2024, 1, 1, 1, 0, 0, 0, 0}) {}

void ManualTimeSource::Advance(ULONGLONG milliseconds) {
  std::lock_guard lock(mutex_);
  tick_ += milliseconds;
}

void ManualTimeSource::SetJumpWaits(bool jump_waits) {
  std::lock_guard lock(mutex_);
  jump_waits_ = jump_waits;
}

void ManualTimeSource::SetUtcOffsetMinutes(LONG minutes) {
  std::lock_guard lock(mutex_);
  // Changes local time from now on, and for past moments too, as one offset serves them all; UTC
  // and the ticks do not move.
  offset_ = static_cast<LONGLONG>(minutes) * 60 * static_cast<LONGLONG>(kTicksPerSecond);
}

ULONGLONG ManualTimeSource::SleepCount() {
  std::lock_guard lock(mutex_);
  return sleep_count_;
}

ULONGLONG ManualTimeSource::SleptMilliseconds() {
  std::lock_guard lock(mutex_);
  return slept_;
}

ULONGLONG ManualTimeSource::TickCount64() {
  std::lock_guard lock(mutex_);
  return tick_;
}

// Returns without waiting and moves the clock by the whole amount, recording it for SleepCount and
// SleptMilliseconds.
void ManualTimeSource::Sleep(DWORD milliseconds) {
  {
    std::lock_guard lock(mutex_);
    tick_ += milliseconds;
    ++sleep_count_;
    slept_ += milliseconds;
  }
  std::this_thread::yield();  // lets the threads a sleeper waits for make progress
}

ULONGLONG ManualTimeSource::UtcNow() {
  std::lock_guard lock(mutex_);
  // UTC follows the ticks: advancing by 1500 ms adds 15000000 units.
  return utc_start_ + (tick_ - tick_start_) * kTicksPerMs;
}

LONGLONG ManualTimeSource::LocalOffset(ULONGLONG) {
  std::lock_guard lock(mutex_);
  return offset_;
}

bool ManualTimeSource::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                 ULONGLONG deadline_tick, const std::function<bool()>& ready) {
  for (;;) {
    // Runs without mutex_ held, so ready() may itself read this clock without deadlock. The
    // caller's lock is held, as with the real clock.
    if (ready()) return true;
    bool jump;
    {
      std::lock_guard guard(mutex_);
      if (deadline_tick != kNoDeadline && tick_ >= deadline_tick) return false;
      jump = jump_waits_ && deadline_tick != kNoDeadline;
      // A jumping wait at tick 1000 with deadline 6000 sets the clock to 6000 and returns at once.
      // It never releases the caller's lock, so other threads get no chance to change what that
      // lock guards.
      if (jump) tick_ = deadline_tick;
    }
    if (jump) return ready();
    if (deadline_tick == kNoDeadline) {
      // Without a deadline there is nothing to jump to, so even a jumping clock blocks here until
      // notified, and the loop then checks again.
      cv.wait(lock);
    } else {
      // The clock moves without telling waiters, so look at it now and then.
      cv.wait_for(lock, std::chrono::milliseconds(1));
    }
  }
}

// A null source brings back the real clock. Calls already under way hold their own reference, so
// the replaced source lives until they finish.
void SetTimeSource(std::shared_ptr<TimeSource> source) {
  SourceSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  // The flag may be seen before the source is stored, but such a reader then waits for this lock
  // and finds the new source.
  slot.replaced.store(source != nullptr, std::memory_order_release);
  slot.source = std::move(source);
}

std::shared_ptr<TimeSource> CurrentTimeSource() {
  SourceSlot& slot = Slot();
  {
    std::lock_guard lock(slot.mutex);
    if (slot.source) return slot.source;
  }
  return RealSource();
}

}  // namespace vq::platform

using vq::platform::CurrentTimeSource;

// Keeps the low 32 bits, so it wraps to 0 after 2^32 ms, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(vq::platform::CurrentTick()); }

ULONGLONG GetTickCount64() { return vq::platform::CurrentTick(); }

void Sleep(DWORD milliseconds) { CurrentTimeSource()->Sleep(milliseconds); }

void GetSystemTimeAsFileTime(LPFILETIME utc_time) {
  *utc_time = vq::platform::CountToFileTime(CurrentTimeSource()->UtcNow());
}

void GetSystemTime(LPSYSTEMTIME utc_time) {
  vq::platform::FromCount(CurrentTimeSource()->UtcNow(), utc_time);
}

void GetLocalTime(LPSYSTEMTIME local_time) {
  auto source = CurrentTimeSource();
  // One reading serves both the offset lookup and the sum, so the two belong to the same moment
  // even if the clock moves in between.
  const ULONGLONG utc = source->UtcNow();
  vq::platform::FromCount(static_cast<ULONGLONG>(static_cast<LONGLONG>(utc) + source->LocalOffset(utc)),
                          local_time);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* system_time, LPFILETIME file_time) {
  ULONGLONG count = 0;
  if (!system_time || !file_time || !vq::platform::ToCount(*system_time, &count)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *file_time = vq::platform::CountToFileTime(count);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* file_time, LPSYSTEMTIME system_time) {
  if (!file_time || !system_time ||
      !vq::platform::FromCount(vq::platform::FileTimeToCount(*file_time), system_time)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local) {
  if (!utc || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The offset is looked up at the UTC moment itself, so one lookup is enough here. The sum is
  // signed because the offset may be negative.
  const ULONGLONG count = vq::platform::FileTimeToCount(*utc);
  *local = vq::platform::CountToFileTime(
      static_cast<ULONGLONG>(static_cast<LONGLONG>(count) + CurrentTimeSource()->LocalOffset(count)));
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc) {
  if (!local || !utc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LONGLONG count = static_cast<LONGLONG>(vq::platform::FileTimeToCount(*local));
  auto source = CurrentTimeSource();
  // The offset is that of the UTC moment, which the first guess finds except
  // around a change of daylight saving.
  LONGLONG guess = count - source->LocalOffset(static_cast<ULONGLONG>(count));
  // Suppose the offset goes from -3 h to -2 h at 03:00 UTC and the local time is 01:30. The first
  // lookup takes 01:30 as UTC, finds -3 h and guesses 04:30; the offset there is -2 h, which gives
  // the right answer, 03:30.
  LONGLONG result = count - source->LocalOffset(static_cast<ULONGLONG>(guess));
  *utc = vq::platform::CountToFileTime(static_cast<ULONGLONG>(result));
  return TRUE;
}
