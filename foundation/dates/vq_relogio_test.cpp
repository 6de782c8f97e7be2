/*
 * Runs the clock on a time source set by hand, so each expected text and number is exact. The
 * fixture fixes the local moment and its distance from UTC, Define writes the setting where the
 * clock reads it, and the tests then call the public functions. They cover accepted and ignored
 * settings, the running of a shifted clock, the forms of one moment, the 16-bit limit of the day
 * count and the UTC offset. The last test needs no clock and checks the thrown exception.
 */
#include "foundation/dates/vq_relogio.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/dates/contagem_1850.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/errors/vq_exception.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::platform::ManualTimeSource;
using vq::platform::ScopedTimeSource;

// 17/12/2026 14:30:00.000 local time, three hours behind UTC.
class Relogio : public ::testing::Test {
 protected:
  // SYSTEMTIME takes the day of the week between month and day, so 4 is Thursday and 17 the day.
  // The last argument is the offset from UTC in minutes.
  Relogio() : fonte(std::make_shared<ManualTimeSource>(SYSTEMTIME{2026, 12, 4, 17, 14, 30, 0, 0}, -180)) {}

  // The next clock call already sees the new text, since nothing of the setting is kept between
  // calls.
  void Define(const std::string& valor) {
    GravaRegistroString(HKEY_LOCAL_MACHINE, kChaveAmbienteMaquina, kValorDataHora, valor.c_str());
  }

  vq::test::ScopedMachineRoot raiz;
  ScopedTimeSource fonte;
};

// The real clock stands at 14:30, so a T2 of 14:00 adds 30 minutes to T1 and a T2 of 15:00 takes
// 30 away, back into the previous year. Rows that show 17/12/2026 14:30:00 are settings that must
// be ignored. In the 1601 row T1 is the first moment a FILETIME can hold, and going back 30
// minutes leaves the range.
TEST_F(Relogio, TheSettingShiftsTheClock) {
  struct Case {
    const char* setting;
    const char* shown;
  } cases[] = {
      {"1;01/01/2000;00:00:00:000;17/12/2026;14:00:00:000", "01/01/2000 00:30:00"},
      {"2;01/01/2000;00:00:00:000;17/12/2026;14:00:00:000", "01/01/2000 00:30:00"},
      {"1;01/01/2030;00:00:00:000;17/12/2026;15:00:00:000", "31/12/2029 23:30:00"},
      {"1;1/2/2027;8:0:0:0;17/12/2026;14:30:00:000 resto", "01/02/2027 08:00:00"},
      {"", "17/12/2026 14:30:00"},
      {"0;01/01/2000;00:00:00:000;17/12/2026;14:00:00:000", "17/12/2026 14:30:00"},  // switched off
      {"1;01/01/2000;00:00:00:000;17/12/2026;14:00:00", "17/12/2026 14:30:00"},      // fourteen numbers
      {"1;01/13/2000;00:00:00:000;17/12/2026;14:00:00:000", "17/12/2026 14:30:00"},  // month 13
      {"1;30/02/2000;00:00:00:000;17/12/2026;14:00:00:000", "17/12/2026 14:30:00"},  // 30 February
      {"1;01/01/2000;00:00:00:000;17/12/2026;25:00:00:000", "17/12/2026 14:30:00"},  // hour 25
      {"1;01/01/2000;00:00:00:1000;17/12/2026;14:00:00:000", "17/12/2026 14:30:00"}, // millisecond 1000
      {"1;65537/01/2000;00:00:00:000;17/12/2026;14:00:00:000", "17/12/2026 14:30:00"},  // past 16 bits
      {"1;01/01/1601;00:00:00:000;17/12/2026;15:00:00:000", "17/12/2026 14:30:00"},  // before 1601
      {"lixo", "17/12/2026 14:30:00"},
  };
  for (const Case& c : cases) {
    Define(c.setting);
    // The text comes back as written even when the clock ignores it.
    EXPECT_EQ(GetVQ_DATETIME(), c.setting);
    EXPECT_EQ(GetCurrentTime_DateTimeString(true), c.shown) << c.setting;
  }
}

TEST_F(Relogio, ShiftedClockKeepsRunning) {
  Define("1;01/01/2000;00:00:00:500;17/12/2026;14:30:00:000");
  // Twelve characters and the terminator, the exact size of "HH:MM:SS.mmm".
  char texto[13];
  GetCurrentTime_TimeTextMs(texto, sizeof texto);
  EXPECT_STREQ(texto, "00:00:00.500");
  // 61750 ms is 1 minute 1.750 seconds; added to the shifted start of 0.500 seconds it gives
  // 00:01:02.250.
  std::static_pointer_cast<ManualTimeSource>(vq::platform::CurrentTimeSource())->Advance(61750);
  GetCurrentTime_TimeTextMs(texto, sizeof texto);
  EXPECT_STREQ(texto, "00:01:02.250");
}

TEST_F(Relogio, FormsOfTheShiftedMoment) {
  Define("1;01/01/2000;00:00:00:000;17/12/2026;14:00:00:000");  // 01/01/2000 00:30 local
  SYSTEMTIME local = GetCurrentTime_LocalTime();
  EXPECT_EQ(local.wYear, 2000);
  EXPECT_EQ(local.wHour, 0);
  EXPECT_EQ(local.wMinute, 30);
  SYSTEMTIME utc = GetCurrentTime_SystemTime();
  EXPECT_EQ(utc.wHour, 3);
  EXPECT_EQ(utc.wMinute, 30);
  // 946684800 is the start of 2000 in UTC. The local 00:30 is 03:30 UTC, 12600 seconds later, so
  // CTime takes the shifted time as local.
  EXPECT_EQ(GetCurrentTime_time_t(), 946697400);
  EXPECT_EQ(GetCurrentTime_CTime().GetTime(), 946697400);
  EXPECT_EQ(GetCurrentTime_COleDateTime().GetMinute(), 30);
  EXPECT_EQ(GetCurrentTime_DateString(true), "01/01/2000");
  EXPECT_EQ(GetCurrentTime_DateString(false), "01/01/00");
  EXPECT_EQ(GetCurrentTime_MonthYearString(true), "01/2000");
  EXPECT_EQ(GetCurrentTime_MonthYearString(false), "01/00");
  // The two calls return different encodings of the same day, so each is compared with its own
  // helper.
  EXPECT_EQ(GetCurrentTime_DayNumber(true), DiaMesAnoComoDias1850(1, 1, 2000));
  EXPECT_EQ(GetCurrentTime_DayNumber(false), DiaMesAnoComoDMA(1, 1, 2000));
  EXPECT_EQ(GetCurrentTime_MonthNumber(true), (2000 - 1850) * 12 + 1);
  EXPECT_EQ(GetCurrentTime_MonthNumber(false), 1 + 12 * 2000 - 22176);
  EXPECT_EQ(GetCurrentTime_Minutes(), 30);
  EXPECT_EQ(GetCurrentTime_HHMM(), 30);
  EXPECT_EQ(GetCurrentTime_HHMMString(), "30");
  // 00:30:00 as decimal digits is 3000, while as a count of seconds it is 1800.
  EXPECT_EQ(GetCurrentTime_HHMMSS(), 3000);
  EXPECT_EQ(GetCurrentTime_Seconds(), 1800);
  EXPECT_EQ(GetCurrentTime_SecondsString(), "00:30:00");
  EXPECT_EQ(GetCurrentTime_TimeString(), "00:30:00");
  // The shift moves local time and UTC together, so the offset stays at three hours.
  EXPECT_EQ(GetCurrentTime_UTCOffset(), -300);
  char texto[9];
  GetCurrentTime_TimeText(texto, sizeof texto);
  EXPECT_STREQ(texto, "00:30:00");
  char curto[5];
  GetCurrentTime_TimeText(curto, sizeof curto);
  EXPECT_STREQ(curto, "00:3");
}

TEST_F(Relogio, DayCountsThatDoNotFitSixteenBitsAreNoDay) {
  Define("1;01/01/2031;00:00:00:000;17/12/2026;14:30:00:000");
  // Confirms first that this date really passes the 16-bit limit; otherwise the 0 below would
  // prove nothing.
  ASSERT_GT(DiaMesAnoComoDias1850(1, 1, 2031), 65535);
  EXPECT_EQ(GetCurrentTime_DayNumber(true), 0);
}

TEST_F(Relogio, UtcOffsetEastAndWest) {
  std::static_pointer_cast<ManualTimeSource>(vq::platform::CurrentTimeSource())->SetUtcOffsetMinutes(330);
  EXPECT_EQ(GetCurrentTime_UTCOffset(), 530);
  std::static_pointer_cast<ManualTimeSource>(vq::platform::CurrentTimeSource())->SetUtcOffsetMinutes(-210);
  // Checks that the minutes keep the sign of the hours: 3 hours 30 west is -330.
  EXPECT_EQ(GetCurrentTime_UTCOffset(), -330);
}

TEST(Helper_SystemTimeToFileTime, InvalidTimeThrowsTheFamilysException) {
  FILETIME ft{};
  std::string texto;
  // The empty text and the 0 make the checks after the try block fail if nothing is thrown.
  DWORD erro = 0;
  try {
    Helper_SystemTimeToFileTime(SYSTEMTIME{2026, 2, 0, 30, 0, 0, 0, 0}, ft);
  } catch (CVQException* e) {
    texto = e->GetErrorText();
    erro = e->GetErroSO();
    e->Delete();
  }
  EXPECT_EQ(texto, "Helper_SystemTimeToFileTime: SystemTimeToFileTime");
  EXPECT_EQ(erro, ERROR_INVALID_PARAMETER);
  // 28 February 2026 is a Saturday, yet day of the week 0 is accepted because the conversion
  // ignores that field.
  Helper_SystemTimeToFileTime(SYSTEMTIME{2026, 2, 0, 28, 0, 0, 0, 0}, ft);
  EXPECT_NE(ft.dwHighDateTime, 0u);
}

}  // namespace
