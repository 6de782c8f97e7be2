/*
 * Reads the local time, shifts it by the registry setting and hands out the result in many forms.
 * GetCurrentTime_FileTime does the reading and shifting, and the other clock functions get their
 * moment from it directly or through one another, so all follow the same setting. The setting is
 * parsed anew on each call and no state is kept, so two calls in a row may see different moments.
 * A bad setting falls back to the real time, while a failed platform conversion throws.
 */
#include "foundation/dates/vq_relogio.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "foundation/dates/contagem_1850.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/dates/vq_conversao_hora.h"
#include "foundation/errors/vq_exception.h"
#include "foundation/registry/vq_produtos.h"
#include "foundation/registry/vq_registro_util.h"

namespace {

using vq::platform::CountToFileTime;
using vq::platform::FileTimeToCount;

// Throws a pointer, so callers catch CVQException* and release it with Delete. GetLastError is
// read here, so no other platform call may come between the failure and this one.
[[noreturn]] void Falha(const char* texto) { throw new CVQException(texto, kSistemaBase, GetLastError()); }

// T1 and T2 of a setting that is on and valid.
struct Deslocamento {
  // Both are counts of 100 nanoseconds, signed so that the distance from T2 can be negative.
  LONGLONG t1;
  LONGLONG t2;
};

bool ParaWord(unsigned valor, WORD& campo) {
  // Refuses instead of wrapping: 65537 cut to 16 bits would be 1 and pass as a valid day.
  if (valor > std::numeric_limits<WORD>::max()) return false;
  campo = static_cast<WORD>(valor);
  return true;
}

// The FILETIME count of day, month, year, hour, minute, second, millisecond.
std::optional<LONGLONG> Momento(const unsigned (&v)[7], const SYSTEMTIME& base) {
  // The seven parts replace every field but wDayOfWeek, which SystemTimeToFileTime ignores.
  SYSTEMTIME hora = base;
  if (!ParaWord(v[0], hora.wDay) || !ParaWord(v[1], hora.wMonth) || !ParaWord(v[2], hora.wYear) ||
      !ParaWord(v[3], hora.wHour) || !ParaWord(v[4], hora.wMinute) || !ParaWord(v[5], hora.wSecond) ||
      !ParaWord(v[6], hora.wMilliseconds))
    return std::nullopt;
  FILETIME ft;
  // The conversion doubles as the calendar check and refuses month 13, 30 February, hour 25 or
  // millisecond 1000.
  if (!SystemTimeToFileTime(&hora, &ft)) return std::nullopt;
  return static_cast<LONGLONG>(FileTimeToCount(ft));
}

std::optional<Deslocamento> LeDeslocamento(const SYSTEMTIME& agora) {
  std::string texto = GetVQ_DATETIME();
  unsigned chave = 0;
  unsigned t1[7], t2[7];
  int lidos = std::sscanf(texto.c_str(), "%u;%u/%u/%u;%u:%u:%u:%u;%u/%u/%u;%u:%u:%u:%u", &chave, &t1[0], &t1[1],
                          &t1[2], &t1[3], &t1[4], &t1[5], &t1[6], &t2[0], &t2[1], &t2[2], &t2[3], &t2[4], &t2[5],
                          &t2[6]);
  // All 15 numbers must be read, so a text that lacks the last milliseconds gives 14 and is
  // ignored. Text after the fifteenth number does no harm, and any switch other than 0 means on.
  if (lidos != 15 || chave == 0) return std::nullopt;
  std::optional<LONGLONG> m1 = Momento(t1, agora);
  std::optional<LONGLONG> m2 = Momento(t2, agora);
  if (!m1 || !m2) return std::nullopt;
  return Deslocamento{*m1, *m2};
}

SYSTEMTIME ParaSystemTime(const FILETIME& ft, const char* texto) {
  SYSTEMTIME hora;
  if (!FileTimeToSystemTime(&ft, &hora)) Falha(texto);
  return hora;
}

// The formats with three conversions leave d unused, which printf allows.
std::string Formata(const char* formato, int a, int b, int c, int d = 0) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, a, b, c, d);
  return texto;
}

std::string TextoHora(const SYSTEMTIME& t) { return Formata("%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond); }

std::string TextoData(const SYSTEMTIME& t, bool bAno4) {
  return bAno4 ? Formata("%02d/%02d/%04d", t.wDay, t.wMonth, t.wYear)
               : Formata("%02d/%02d/%02d", t.wDay, t.wMonth, t.wYear % 100);
}

// Copies texto into a caller's buffer, cut to its size.
void CopiaTexto(const std::string& texto, char* buffer, std::size_t tamanho) {
  if (buffer == nullptr || tamanho == 0) return;
  // snprintf cuts and still terminates: "00:30:00" in a buffer of 5 becomes "00:3".
  std::snprintf(buffer, tamanho, "%s", texto.c_str());
}

// A day or month count as a 16-bit number; one that does not fit is no day (0).
WORD Em16Bits(LONG valor) {
  return valor >= 0 && valor <= std::numeric_limits<WORD>::max() ? static_cast<WORD>(valor) : 0;
}

}  // namespace

void Helper_SystemTimeToFileTime(const SYSTEMTIME& hora, FILETIME& ft) {
  if (!SystemTimeToFileTime(&hora, &ft)) Falha("Helper_SystemTimeToFileTime: SystemTimeToFileTime");
}

std::string GetVQ_DATETIME() {
  return LeRegistroString(HKEY_LOCAL_MACHINE, kChaveAmbienteMaquina, kValorDataHora, "", false);
}

// The result is T1 plus the time passed since T2. With T1 at 01/01/2000 00:00, T2 at 17/12/2026
// 14:00 and the real clock at 14:30 that day, 30 minutes have passed and the clock shows 00:30.
FILETIME GetCurrentTime_FileTime() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  FILETIME agora;
  Helper_SystemTimeToFileTime(local, agora);
  std::optional<Deslocamento> deslocamento = LeDeslocamento(local);
  if (!deslocamento) return agora;
  LONGLONG resultado = 0;
  LONGLONG decorrido = static_cast<LONGLONG>(FileTimeToCount(agora)) - deslocamento->t2;
  // The time passed is negative before T2, so a T1 at the start of 1601 can fall below 0; the real
  // time is returned then.
  if (__builtin_add_overflow(deslocamento->t1, decorrido, &resultado) || resultado < 0) return agora;
  FILETIME deslocado = CountToFileTime(static_cast<ULONGLONG>(resultado));
  SYSTEMTIME conferido;
  // A sum can fit 64 bits and still be no date the platform can split. Testing it here keeps
  // ParaSystemTime from throwing over a setting.
  if (!FileTimeToSystemTime(&deslocado, &conferido)) return agora;
  return deslocado;
}

SYSTEMTIME GetCurrentTime_LocalTime() {
  return ParaSystemTime(GetCurrentTime_FileTime(), "GetCurrentTime_LocalTime: FileTimeToSystemTime");
}

FILETIME GetCurrentTime_SystemTimeAsFileTime() {
  FILETIME local = GetCurrentTime_FileTime();
  FILETIME utc;
  if (!LocalFileTimeToFileTime(&local, &utc)) Falha("GetCurrentTime_SystemTimeAsFileTime: LocalFileTimeToFileTime");
  return utc;
}

SYSTEMTIME GetCurrentTime_SystemTime() {
  return ParaSystemTime(GetCurrentTime_SystemTimeAsFileTime(), "GetCurrentTime_SystemTime: FileTimeToSystemTime");
}

CTime GetCurrentTime_CTime() { return CTime(GetCurrentTime_LocalTime()); }

COleDateTime GetCurrentTime_COleDateTime() { return COleDateTime(GetCurrentTime_LocalTime()); }

LONG GetCurrentTime_time_t() { return static_cast<LONG>(GetCurrentTime_CTime().GetTime()); }

std::string GetCurrentTime_TimeString() { return TextoHora(GetCurrentTime_LocalTime()); }

void GetCurrentTime_TimeText(char* buffer, std::size_t tamanho) {
  CopiaTexto(GetCurrentTime_TimeString(), buffer, tamanho);
}

// All four parts come from one reading, so the milliseconds belong to the second shown.
void GetCurrentTime_TimeTextMs(char* buffer, std::size_t tamanho) {
  SYSTEMTIME t = GetCurrentTime_LocalTime();
  CopiaTexto(Formata("%02d:%02d:%02d.%03d", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds), buffer, tamanho);
}

std::string GetCurrentTime_DateString(bool bAno4) { return TextoData(GetCurrentTime_LocalTime(), bAno4); }

// Dropping the first three characters removes "DD/" from either form of the date.
std::string GetCurrentTime_MonthYearString(bool bAno4) { return GetCurrentTime_DateString(bAno4).substr(3); }

// The flag chooses the encoding as well as the text: four digits give the 1850 count, which
// becomes 0 once it passes 65535, and two digits give the 1848 number.
WORD GetCurrentTime_DayNumber(bool bAno4) {
  std::string data = GetCurrentTime_DateString(bAno4);
  return bAno4 ? Em16Bits(TextoComoDias1850(data.c_str())) : TextoComoDMA(data.c_str());
}

// January 2000 is 1801 in the 1850 count and 1825 in the 1848 number, so a stored result is only
// usable together with the flag that made it.
WORD GetCurrentTime_MonthNumber(bool bAno4) {
  std::string mes = GetCurrentTime_MonthYearString(bAno4);
  return bAno4 ? Em16Bits(TextoComoMeses1850(mes.c_str())) : TextoComoMA(mes.c_str());
}

LONG GetCurrentTime_Minutes() {
  COleDateTime agora = GetCurrentTime_COleDateTime();
  return JoinTime(kHoraContagem, kHoraSemSegundos, agora.GetHour(), agora.GetMinute(), 0);
}

// Hour and minute are run together as decimal digits: 00:30 gives 30, and
// GetCurrentTime_HHMMString writes it without leading zeros.
WORD GetCurrentTime_HHMM() {
  SYSTEMTIME t = GetCurrentTime_LocalTime();
  return static_cast<WORD>(JoinTime(kHoraDecimal, kHoraSemSegundos, t.wHour, t.wMinute, 0));
}

std::string GetCurrentTime_HHMMString() { return std::to_string(GetCurrentTime_HHMM()); }

LONG GetCurrentTime_HHMMSS() {
  SYSTEMTIME t = GetCurrentTime_LocalTime();
  return JoinTime(kHoraDecimal, kHoraComSegundos, t.wHour, t.wMinute, t.wSecond);
}

LONG GetCurrentTime_Seconds() {
  SYSTEMTIME t = GetCurrentTime_LocalTime();
  return JoinTime(kHoraContagem, kHoraComSegundos, t.wHour, t.wMinute, t.wSecond);
}

std::string GetCurrentTime_SecondsString() { return SecondsToTimeString(GetCurrentTime_Seconds()); }

// Date and time come from one reading; joining the two separate texts could pair the old date with
// the new time at midnight.
std::string GetCurrentTime_DateTimeString(bool bAno4) {
  SYSTEMTIME t = GetCurrentTime_LocalTime();
  return TextoData(t, bAno4) + " " + TextoHora(t);
}

SHORT GetCurrentTime_UTCOffset() {
  FILETIME local = GetCurrentTime_FileTime();
  FILETIME utc;
  if (!LocalFileTimeToFileTime(&local, &utc)) Falha("GetCurrentTime_UTCOffset: LocalFileTimeToFileTime");
  // Signed before the subtraction, so that zones west of Greenwich come out negative.
  LONGLONG minutos = (static_cast<LONGLONG>(FileTimeToCount(local)) - static_cast<LONGLONG>(FileTimeToCount(utc))) /
                     (60LL * 10000000LL);
  // Division and remainder both round toward zero, so the sign stays on both parts: -210 minutes
  // gives -300 - 30 = -330.
  return static_cast<SHORT>(minutos / 60 * 100 + minutos % 60);
}
