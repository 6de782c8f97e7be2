/*
 * Checks the month and day numbers in two complementary ways. Worked dates pin the absolute
 * numbers, while a walk over the whole 16-bit range shows that encoder and decoder undo each other
 * and that days follow one another. The walk alone would not notice a shifted origin, and the
 * table alone would not notice a gap between its dates. The remaining tests cover the two-digit
 * window, the ends of the range, cut days and the zero value.
 */
#include "foundation/dates/mes_ano.h"

#include <gtest/gtest.h>

namespace {

struct Data {
  WORD dia, mes, ano;
};

// For 15/8/2014 the month number is 8 + 12 x 2014 - 22176 = 2000. The day number is 166 years x
// 365 = 60590, plus 42 leap days, plus 212 days before August, plus 15, which is 60859.
struct ValorConhecido {
  Data data;
  WORD ma;
  WORD dma;
};

// Both numbers of a date, for a four-digit year; from 1950 to 2026 they are
// also those of the two-digit year.
constexpr ValorConhecido kValores[] = {
    {{1, 1, 1848}, 1, 1},          {{31, 12, 1899}, 624, 18993},  {{1, 1, 1927}, 949, 28856},
    {{31, 12, 1999}, 1824, 55518}, {{1, 1, 2000}, 1825, 55519},   {{29, 2, 2000}, 1826, 55578},
    {{1, 3, 2000}, 1827, 55579},   {{15, 8, 2014}, 2000, 60859},  {{31, 12, 2026}, 2148, 65380},
    // Past the old window of 1927..2026: the real date, never 1927 again.
    {{1, 1, 2027}, 2149, 65381},   {{4, 6, 2027}, 2154, 65535},
};

TEST(MesAno, WorkedValuesEncode) {
  for (const auto& v : kValores) {
    SCOPED_TRACE(testing::Message() << v.data.dia << "/" << v.data.mes << "/" << v.data.ano);
    EXPECT_EQ(MesAnoComoMA(v.data.mes, v.data.ano), v.ma);
    EXPECT_EQ(DiaMesAnoComoDMA(v.data.dia, v.data.mes, v.data.ano), v.dma);
    // Only a year inside the window survives the cut to two digits: 1899 would shrink to 99 and
    // come back as 1999.
    if (v.data.ano >= 1950 && v.data.ano <= 2049) {
      const WORD curto = v.data.ano % 100;
      EXPECT_EQ(MesAnoComoMA(v.data.mes, curto), v.ma);
      EXPECT_EQ(DiaMesAnoComoDMA(v.data.dia, v.data.mes, curto), v.dma);
    }
  }
}

TEST(MesAno, WorkedValuesDecode) {
  for (const auto& v : kValores) {
    SCOPED_TRACE(v.dma);
    // Filled with 99 so that an output the decoder fails to write shows up as a mismatch.
    WORD dia = 99, mes = 99, ano = 99;
    DMAcomoDiaMesAno(v.dma, &dia, &mes, &ano);
    EXPECT_EQ(dia, v.data.dia);
    EXPECT_EQ(mes, v.data.mes);
    EXPECT_EQ(ano, v.data.ano);
    EXPECT_EQ(MAcomoMesAno(v.ma, &mes, &ano), v.data.ano);
    EXPECT_EQ(mes, v.data.mes);
    EXPECT_EQ(ano, v.data.ano);
  }
}

TEST(MesAno, NumbersOutsideTheOldWindowDecodeToTheirRealDate) {
  struct Caso {
    WORD dma;
    Data esperado;
  };
  // Once read as 01/01/2000, 01/01/1927 and 04/06/1927.
  const Caso dias[] = {{18994, {1, 1, 1900}}, {65381, {1, 1, 2027}}, {65535, {4, 6, 2027}}};
  // The first case is the day after 18993, which is 31/12/1899 in the table above.
  for (const auto& c : dias) {
    WORD dia = 0, mes = 0, ano = 0;
    DMAcomoDiaMesAno(c.dma, &dia, &mes, &ano);
    EXPECT_EQ(dia, c.esperado.dia) << c.dma;
    EXPECT_EQ(mes, c.esperado.mes) << c.dma;
    EXPECT_EQ(ano, c.esperado.ano) << c.dma;
  }
  WORD mes = 0, ano = 0;
  MAcomoMesAno(625, &mes, &ano);  // once 01/2000
  EXPECT_EQ(mes, 1);
  EXPECT_EQ(ano, 1900);
  MAcomoMesAno(2149, &mes, &ano);  // once 01/1927
  EXPECT_EQ(mes, 1);
  EXPECT_EQ(ano, 2027);
  // 65535 + 22176 = 87711, which is 12 x 7309 + 3, hence March 7309.
  MAcomoMesAno(65535, &mes, &ano);
  EXPECT_EQ(mes, 3);
  EXPECT_EQ(ano, 7309);
}

TEST(MesAno, TwoDigitYearsMean1950To2049) {
  struct Caso {
    WORD curto, ano;
  };
  // The cases 49 and 50 stand on either side of the point where the century changes.
  const Caso janela[] = {{0, 2000}, {26, 2026}, {27, 2027}, {49, 2049}, {50, 1950}, {99, 1999}};
  for (const auto& c : janela) {
    EXPECT_EQ(JanelaAno(c.curto), c.ano) << c.curto;
    EXPECT_EQ(MesAnoComoMA(8, c.curto), MesAnoComoMA(8, c.ano)) << c.curto;
    EXPECT_EQ(DiaMesAnoComoDMA(15, 8, c.curto), DiaMesAnoComoDMA(15, 8, c.ano)) << c.curto;
  }
  // 100 is the first year taken as written.
  EXPECT_EQ(JanelaAno(100), 100);
  EXPECT_EQ(JanelaAno(1926), 1926);
  EXPECT_EQ(MesAnoComoMA(8, 2014), 2000);
  EXPECT_EQ(MesAnoComoMA(8, 14), 2000);
  EXPECT_EQ(MesAnoComoMA(1, 27), 2149);  // once 949, January 1927
}

TEST(MesAno, DaysThatDoNotFitEncodeAsNoDay) {
  // Once 29952 (01/01/1930).
  EXPECT_EQ(DiaMesAnoComoDMA(1, 1, 2030), 0);
  EXPECT_EQ(DiaMesAnoComoDMA(1, 1, 30), 0);
  // 4 June 2027 is 65535, so this day would be 65536.
  EXPECT_EQ(DiaMesAnoComoDMA(5, 6, 2027), 0);
  EXPECT_EQ(DiaMesAnoComoDMA(31, 12, 1847), 0);
  EXPECT_EQ(DiaMesAnoComoDMA(1, 1, 1000), 0);
  EXPECT_EQ(DiaMesAnoComoDMA(1, 14, 2014), 0);
  // Month numbers reach far beyond: December 4717 and the last 16-bit month.
  EXPECT_EQ(MesAnoComoMA(12, 4717), 34440);
  EXPECT_EQ(MesAnoComoMA(3, 7309), 65535);
  // This month would be 65536, one past the 16-bit range.
  EXPECT_EQ(MesAnoComoMA(4, 7309), 0);
  // Here the formula itself gives 12 + 22164 - 22176 = 0.
  EXPECT_EQ(MesAnoComoMA(12, 1847), 0);
}

TEST(MesAno, DaysAreCutToTheirMonth) {
  struct Caso {
    Data dada, guardada;
  };
  const Caso casos[] = {
      {{31, 2, 2014}, {28, 2, 2014}}, {{30, 2, 2016}, {29, 2, 2016}}, {{29, 2, 2014}, {28, 2, 2014}},
      {{31, 4, 2014}, {30, 4, 2014}}, {{0, 8, 2014}, {31, 7, 2014}},  {{15, 0, 2014}, {31, 12, 2013}},
      {{15, 13, 2014}, {15, 1, 2015}}, {{31, 13, 2016}, {31, 1, 2017}},
  };
  // Both sides go through the encoder, so this loop shows only that the two dates are equal; the
  // absolute numbers after it pin two of them.
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.dada.dia << "/" << c.dada.mes << "/" << c.dada.ano);
    EXPECT_EQ(DiaMesAnoComoDMA(c.dada.dia, c.dada.mes, c.dada.ano),
              DiaMesAnoComoDMA(c.guardada.dia, c.guardada.mes, c.guardada.ano));
  }
  EXPECT_EQ(DiaMesAnoComoDMA(31, 2, 2014), 60691);
  EXPECT_EQ(DiaMesAnoComoDMA(30, 2, 2016), 61422);
  // 1900 is a leap year of the encoding.
  EXPECT_EQ(DiaMesAnoComoDMA(1, 3, 1900) - DiaMesAnoComoDMA(28, 2, 1900), 2);
  // Both give 1992: 0 + 24168 - 22176 and 12 + 24156 - 22176.
  EXPECT_EQ(MesAnoComoMA(0, 2014), MesAnoComoMA(12, 2013));
  EXPECT_EQ(MesAnoComoMA(13, 2014), MesAnoComoMA(1, 2015));
}

TEST(MesAno, ZeroIsNoMonthAndNoDay) {
  EXPECT_EQ(MesAnoComoMA(0, 0), 0);
  EXPECT_EQ(DiaMesAnoComoDMA(0, 0, 0), 0);
  WORD dia = 9, mes = 9, ano = 9;
  EXPECT_EQ(MAcomoMesAno(0, &mes, &ano), 0);
  EXPECT_EQ(mes, 0);
  EXPECT_EQ(ano, 0);
  DMAcomoDiaMesAno(0, &dia, &mes, &ano);
  // The three values are unsigned, so their sum is 0 only when each of them is 0.
  EXPECT_EQ(dia + mes + ano, 0);
  EXPECT_EQ(DMAcomoMA(0), 0);
  // Null out-pointers are allowed.
  EXPECT_EQ(MAcomoMesAno(2000, nullptr, nullptr), 2014);
  DMAcomoDiaMesAno(60859, nullptr, nullptr, nullptr);
}

TEST(MesAno, EveryDayAndMonthNumberRoundTrips) {
  WORD anterior_dia = 0, anterior_mes = 0, anterior_ano = 0;
  // The counter is wider than a WORD, which would wrap from 65535 to 0 and never end the loop.
  for (long n = 1; n <= 0xFFFF; ++n) {
    const auto dma = static_cast<WORD>(n);
    WORD dia = 0, mes = 0, ano = 0;
    DMAcomoDiaMesAno(dma, &dia, &mes, &ano);
    ASSERT_GE(dia, 1) << n;
    // The table allows 29 days for February in every year. A 29 February in a common year is
    // caught by the next check, since the encoder would cut it to the 28th.
    ASSERT_LE(dia, kUltimoDiaDoMes[mes]) << n;
    ASSERT_EQ(DiaMesAnoComoDMA(dia, mes, ano), dma) << n;
    // Consecutive numbers are consecutive days.
    if (n > 1 && dia != 1) {
      ASSERT_EQ(dia, anterior_dia + 1) << n;
    } else if (n > 1) {
      // The day is 1 here, so a new month must have begun.
      ASSERT_TRUE(mes != anterior_mes || ano != anterior_ano) << n;
    }
    anterior_dia = dia;
    anterior_mes = mes;
    anterior_ano = ano;

    WORD mes_ma = 0, ano_ma = 0;
    // The same number is now read as a month number, which covers 1 to 65535 in the same loop.
    MAcomoMesAno(dma, &mes_ma, &ano_ma);
    ASSERT_EQ(MesAnoComoMA(mes_ma, ano_ma), dma) << n;
  }
}

TEST(MesAno, DayAndMonthNumbersConvert) {
  EXPECT_EQ(DMAcomoMA(60859), 2000);
  EXPECT_EQ(MAcomoDMA(15, 2000), 60859);
  EXPECT_EQ(DMAcomoMA(65535), 2154);
  // The last day of a month from the month itself.
  EXPECT_EQ(MAcomoDMA(31, MesAnoComoMA(2, 2016)), DiaMesAnoComoDMA(29, 2, 2016));
  EXPECT_EQ(MAcomoDMA(31, MesAnoComoMA(12, 2026)), 65380);
  // July 2027 has a valid month number, 2155, but its days lie past the last day number.
  EXPECT_EQ(MAcomoDMA(1, MesAnoComoMA(7, 2027)), 0);
}

}  // namespace
