// The older day and month counts from 1850 that some records of the family
// still carry: day 1 = 1 January 1850 (every year divisible by 4 a leap year,
// 1900 included) and month = (year - 1850) x 12 + month.
//
// REQUIRES: years have four digits; months are 1..12 (or the empty date).
// Input texts are NUL-terminated; a null text reads as empty.
#pragma once

#include "platform/win_types.h"

// Day, month and year all 0 -> 0; a month outside 0..12 -> 0.
LONG DiaMesAnoComoDias1850(WORD dia, WORD mes, WORD ano);

// DD, MM and YYYY from the first eight digits among the first 15 characters.
LONG TextoComoDias1850(const char* texto);

// MM and YYYY from the first six digits among the first 15 characters;
// month and year both 0 -> 0.
LONG TextoComoMeses1850(const char* texto);
