// The foundation library's clock: the machine's local time, shifted when the
// machine-wide setting "VQ_DATETIME" asks for it, so that the family's programs run
// as if on another date while the clock keeps running.
//
// The setting is the string value "VQ_DATETIME" of the machine environment key
// (HKEY_LOCAL_MACHINE "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"),
// read from the registry at every call, in the form
//   switch;D1/M1/Y1;h1:m1:s1:ms1;D2/M2/Y2;h2:m2:s2:ms2
// meaning: while the switch is not 0, show T1 at the real local moment T2 (the clock
// reads T1 + (now - T2)). A setting that is malformed, switched off, holds a date or
// time out of range or would move the clock outside the platform's range is ignored.
//
// The functions throw a new CVQException only when the platform cannot convert the
// real local time. Every call is independent; any thread may call them.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/dates/ctime.h"
#include "platform/time_source.h"

inline constexpr const char* kChaveAmbienteMaquina =
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
inline constexpr const char* kValorDataHora = "VQ_DATETIME";

// SystemTimeToFileTime; throws a new CVQException (product 1, the OS error) on failure.
void Helper_SystemTimeToFileTime(const SYSTEMTIME& hora, FILETIME& ft);

// The setting's text; "" when absent.
std::string GetVQ_DATETIME();

FILETIME GetCurrentTime_FileTime();               // shifted local moment
SYSTEMTIME GetCurrentTime_LocalTime();
FILETIME GetCurrentTime_SystemTimeAsFileTime();   // the same moment in UTC
SYSTEMTIME GetCurrentTime_SystemTime();
CTime GetCurrentTime_CTime();
COleDateTime GetCurrentTime_COleDateTime();
// Seconds since 1970. REQUIRES: the moment is before 19 January 2038.
LONG GetCurrentTime_time_t();

// "HH:MM:SS" and "HH:MM:SS.mmm" into a buffer of the given size (cut to fit).
void GetCurrentTime_TimeText(char* buffer, std::size_t tamanho);
std::string GetCurrentTime_TimeString();
void GetCurrentTime_TimeTextMs(char* buffer, std::size_t tamanho);
// "DD/MM/YYYY", or "DD/MM/YY" without the four-digit year.
std::string GetCurrentTime_DateString(bool bAno4 = true);
// "MM/YYYY" or "MM/YY".
std::string GetCurrentTime_MonthYearString(bool bAno4 = true);
// The family's day and month numbers of today (the 1850 counts with the four-digit
// year, the 1848 numbers with the two-digit one).
WORD GetCurrentTime_DayNumber(bool bAno4 = true);
WORD GetCurrentTime_MonthNumber(bool bAno4 = true);
LONG GetCurrentTime_Minutes();
WORD GetCurrentTime_HHMM();
std::string GetCurrentTime_HHMMString();
LONG GetCurrentTime_HHMMSS();
LONG GetCurrentTime_Seconds();
std::string GetCurrentTime_SecondsString();
std::string GetCurrentTime_DateTimeString(bool bAno4 = true);
// Local time minus UTC now, as hours * 100 + minutes (negative west of Greenwich).
SHORT GetCurrentTime_UTCOffset();
