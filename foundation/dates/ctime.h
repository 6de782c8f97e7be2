// CTime and COleDateTime: the class library's two time values, as far as the
// family's clock hands them out.
//
// CTime is a count of seconds since 1 January 1970 UTC; built from a local
// SYSTEMTIME it takes the platform's offset from UTC at that moment. COleDateTime is
// the platform's date value: days since 30 December 1899 with the time of day as the
// fraction, to the second.
#pragma once

#include <cstdint>

#include "platform/time_source.h"

class CTime {
 public:
  CTime() = default;
  explicit CTime(std::int64_t segundos) : m_time(segundos) {}
  // A local time; an invalid one gives 0. The platform decides daylight saving, so
  // the daylight flag is not used.
  explicit CTime(const SYSTEMTIME& local, int nDST = -1);

  std::int64_t GetTime() const { return m_time; }

 private:
  std::int64_t m_time = 0;
};

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  // Milliseconds are not kept; an invalid time gives the status invalid.
  explicit COleDateTime(const SYSTEMTIME& hora);

  DateTimeStatus GetStatus() const { return m_status; }
  double m_dt = 0;

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // The value as a SYSTEMTIME; false when the status is not valid.
  bool GetAsSystemTime(SYSTEMTIME& hora) const;

 private:
  DateTimeStatus m_status = valid;
};
