// Conversions between the encodings of a time of day, with no clock involved:
// seconds since midnight (h * 3600 + m * 60 + s), minutes since midnight (h * 60 + m),
// HHMM (h * 100 + m) and HHMMSS (h * 10000 + m * 100 + s).
//
// Every out argument may be null. Values are not checked against a day's range.
#pragma once

#include <string>

#include "platform/win_types.h"

// Encoding of SplitTime and JoinTime: a count (minutes or seconds since midnight) or
// a decimal clock number (HHMM or HHMMSS); precision: without or with seconds.
inline constexpr int kHoraContagem = 0;
inline constexpr int kHoraDecimal = 1;
inline constexpr int kHoraSemSegundos = 0;
inline constexpr int kHoraComSegundos = 1;

// Splits value into hours, minutes and seconds (0 seconds without precision).
// Another encoding or precision leaves the outputs untouched.
void SplitTime(LONG valor, int codificacao, int precisao, int* horas, int* minutos, int* segundos);
// The value of hours, minutes and seconds in the encoding; 0 for an unknown one.
LONG JoinTime(int codificacao, int precisao, int horas, int minutos, int segundos);

// "%02d:%02d:%02d" of the seconds since midnight.
std::string SecondsToTimeString(LONG segundos, int* horas = nullptr, int* minutos = nullptr,
                                int* segs = nullptr);
LONG SecondsToMinutes(LONG segundos, int* horas = nullptr, int* minutos = nullptr, int* segs = nullptr);
LONG SecondsToHHMMSS(LONG segundos, int* horas = nullptr, int* minutos = nullptr, int* segs = nullptr);
LONG HHMMSSToHHMM(LONG hhmmss, int* horas = nullptr, int* minutos = nullptr, int* segs = nullptr);
LONG HHMMSSToSeconds(LONG hhmmss, int* horas = nullptr, int* minutos = nullptr, int* segs = nullptr);
WORD MinutesToHHMM(WORD minutos, int* horas = nullptr, int* mins = nullptr);
WORD MinutesFromHHMM(WORD hhmm, int* horas = nullptr, int* minutos = nullptr);
// A seconds argument of 60 or more is taken as 59.
LONG MinutesToSeconds(WORD minutos, int segundos, int* horas = nullptr, int* mins = nullptr);
LONG HHMMSSFromHHMM(WORD hhmm, int segundos, int* horas = nullptr, int* minutos = nullptr);
