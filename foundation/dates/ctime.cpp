/*
 * Both types pass through FILETIME, a count of 100-nanosecond ticks, and subtract the count of
 * their own starting day to get seconds. CTime first moves the local time to UTC, while
 * COleDateTime keeps the clock time as given. The getters of COleDateTime convert m_dt back on
 * each call, so they follow a change made to that public field.
 */
#include "foundation/dates/ctime.h"

#include <cmath>

namespace {

constexpr std::int64_t kTicksPorSegundo = 10000000;
constexpr std::int64_t kSegundosPorDia = 86400;
// FILETIME of 1 January 1970 and of 30 December 1899.
constexpr std::int64_t kInicioUnix = 116444736000000000LL;
constexpr std::int64_t kInicioOle = 94353120000000000LL;

std::int64_t Contagem(const FILETIME& ft) {
  return static_cast<std::int64_t>(vq::platform::FileTimeToCount(ft));
}

}  // namespace

CTime::CTime(const SYSTEMTIME& local, int /*nDST*/) {
  FILETIME ft_local, ft_utc;
  // Returning early leaves m_time at its initial 0.
  if (!SystemTimeToFileTime(&local, &ft_local) || !LocalFileTimeToFileTime(&ft_local, &ft_utc)) return;
  m_time = (Contagem(ft_utc) - kInicioUnix) / kTicksPorSegundo;
}

COleDateTime::COleDateTime(const SYSTEMTIME& hora) {
  SYSTEMTIME sem_ms = hora;
  // Division truncates towards zero, so before 1899-12-30 leftover milliseconds would move the
  // time to the next second.
  sem_ms.wMilliseconds = 0;
  FILETIME ft;
  if (!SystemTimeToFileTime(&sem_ms, &ft)) {
    m_status = invalid;
    return;
  }
  std::int64_t segundos = (Contagem(ft) - kInicioOle) / kTicksPorSegundo;
  // The whole part is the day (negative before 1899-12-30); the fraction is always
  // the time of that day: -1.25 is 29 December 1899, 06:00.
  std::int64_t dia = segundos >= 0 ? segundos / kSegundosPorDia
                                   : -((-segundos + kSegundosPorDia - 1) / kSegundosPorDia);
  // 29 December 1899, 06:00 is -64800 seconds: the day rounds down to -1, the remainder is 21600
  // seconds or 0.25, and the result is -1 - 0.25 = -1.25.
  double fracao = static_cast<double>(segundos - dia * kSegundosPorDia) / kSegundosPorDia;
  m_dt = dia >= 0 ? static_cast<double>(dia) + fracao : static_cast<double>(dia) - fracao;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& hora) const {
  if (m_status != valid) return false;
  double inteiro = std::trunc(m_dt);
  std::int64_t dia = static_cast<std::int64_t>(inteiro);
  // The fraction counts forward from midnight even on negative days, hence fabs: -1.25 gives
  // -86400 + 21600 = -64800. Rounding recovers whole seconds from a fraction that a double holds
  // inexactly.
  std::int64_t segundos = dia * kSegundosPorDia + std::llround(std::fabs(m_dt - inteiro) * kSegundosPorDia);
  FILETIME ft = vq::platform::CountToFileTime(
      static_cast<ULONGLONG>(kInicioOle + segundos * kTicksPorSegundo));
  return FileTimeToSystemTime(&ft, &hora) != FALSE;
}

namespace {

// hora starts zeroed and stays so when the status is not valid, so each getter then returns 0.
SYSTEMTIME Partes(const COleDateTime& data) {
  SYSTEMTIME hora{};
  data.GetAsSystemTime(hora);
  return hora;
}

}  // namespace

int COleDateTime::GetYear() const { return Partes(*this).wYear; }
int COleDateTime::GetMonth() const { return Partes(*this).wMonth; }
int COleDateTime::GetDay() const { return Partes(*this).wDay; }
int COleDateTime::GetHour() const { return Partes(*this).wHour; }
int COleDateTime::GetMinute() const { return Partes(*this).wMinute; }
int COleDateTime::GetSecond() const { return Partes(*this).wSecond; }
