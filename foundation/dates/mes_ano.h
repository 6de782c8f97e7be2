// Month numbers (MA) and day numbers (DMA): the 16-bit words that every record,
// file and COM parameter of the system carries for a month or a day.
//
//   MA  = month + 12 x year - 22176   (January 1848 = 1, 0 = no month)
//   DMA = days from 1 January 1848 = 1, every year divisible by 4 a leap year,
//         1900 included (0 = no day)
//
// A year below 100 is a two-digit year read through the window 1950..2049
// (JanelaAno); any other year is taken as it is. Every number decodes to its
// real date. A day number ends on 4 June 2027 (65535): a later day, or one
// before 1848, does not fit and encodes as 0; so does a month outside
// January 1848 .. the end of the 16-bit range.
//
// Pure functions: no state, callable from any thread. Out-pointers may be null.
#pragma once

#include "platform/win_types.h"

// Days before the month (C) and the month's longest day (L), months 0..13;
// 13 stands for January of the year after.
inline constexpr int kDiasAntesDoMes[14] = {0,   0,   31,  59,  90,  120, 151,
                                            181, 212, 243, 273, 304, 334, 365};
inline constexpr int kUltimoDiaDoMes[14] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};

// The year of a two-digit year: below 50 -> 20yy, 50..99 -> 19yy; 100 and
// above unchanged.
WORD JanelaAno(WORD ano);

// Month and year both 0 -> 0. The month is not checked: 0 gives December of
// the year before, 13 January of the year after.
WORD MesAnoComoMA(WORD mes, WORD ano);

// Day, month and year all 0 -> 0. A day beyond the month is cut to the
// month's last day (29 February becomes 28 in a year not divisible by 4);
// day 0 gives the last day of the month before, month 0 forces day 0
// (31 December of the year before), month 13 a day of January of the year
// after. A month above 13 gives 0.
WORD DiaMesAnoComoDMA(WORD dia, WORD mes, WORD ano);

// Splits a month number; MA 0 gives 0 and 0. Returns the year.
WORD MAcomoMesAno(WORD ma, WORD* mes, WORD* ano);

// Splits a day number; DMA 0 gives 0, 0 and 0. Every value gives a valid date.
void DMAcomoDiaMesAno(WORD dma, WORD* dia, WORD* mes, WORD* ano);

// The month number of the month that holds the day.
WORD DMAcomoMA(WORD dma);

// The day number of that day of the month (cut to the month's length).
WORD MAcomoDMA(WORD dia, WORD ma);
