/*
 * Converts times between a plain count of minutes or seconds and a decimal form whose digits spell
 * the hours, minutes and seconds. The named conversions share one path: split the value into three
 * parts by the source encoding, hand the parts to the caller, and join them in the target
 * encoding. No state is kept, and parts are neither range-checked nor carried over, so hours may
 * exceed 23.
 */
#include "foundation/dates/vq_conversao_hora.h"

#include <cstdio>

namespace {

void Poe(int* destino, LONG valor) {
  if (destino) *destino = static_cast<int>(valor);
}

// Splits by the encoding, always filling all three (locals when absent).
void Divide(LONG valor, int codificacao, int precisao, int& h, int& m, int& s) {
  // SplitTime writes nothing for an encoding or precision it does not know, so without these zeros
  // the parts would be read uninitialised.
  h = m = s = 0;
  SplitTime(valor, codificacao, precisao, &h, &m, &s);
}

}  // namespace

// 3725 as a count of seconds and 10205 as decimal digits both split into 1, 2 and 5. Division
// rounds toward zero, so a negative value gives parts that are negative or zero: -90 minutes
// become -1 and -30.
void SplitTime(LONG valor, int codificacao, int precisao, int* horas, int* minutos, int* segundos) {
  if (codificacao == kHoraContagem && precisao == kHoraSemSegundos) {
    Poe(horas, valor / 60);
    Poe(minutos, valor % 60);
    Poe(segundos, 0);
  } else if (codificacao == kHoraContagem && precisao == kHoraComSegundos) {
    Poe(horas, valor / 3600);
    // 3725 % 3600 leaves 125 seconds, and 125 / 60 gives 2 minutes.
    Poe(minutos, valor % 3600 / 60);
    Poe(segundos, valor % 60);
  } else if (codificacao == kHoraDecimal && precisao == kHoraSemSegundos) {
    Poe(horas, valor / 100);
    Poe(minutos, valor % 100);
    Poe(segundos, 0);
  } else if (codificacao == kHoraDecimal && precisao == kHoraComSegundos) {
    Poe(horas, valor / 10000);
    Poe(minutos, valor / 100 % 100);
    Poe(segundos, valor % 100);
  }
}

// The parts are weighted as they come: 1 hour and 75 minutes give 135 as a count and 175 as
// decimal digits. Without seconds in the precision, segundos is ignored.
LONG JoinTime(int codificacao, int precisao, int horas, int minutos, int segundos) {
  if (codificacao == kHoraContagem && precisao == kHoraSemSegundos) return horas * 60 + minutos;
  if (codificacao == kHoraContagem && precisao == kHoraComSegundos)
    return horas * 3600 + minutos * 60 + segundos;
  if (codificacao == kHoraDecimal && precisao == kHoraSemSegundos) return horas * 100 + minutos;
  if (codificacao == kHoraDecimal && precisao == kHoraComSegundos)
    return horas * 10000 + minutos * 100 + segundos;
  // An unknown encoding or precision gives the same 0 as midnight.
  return 0;
}

namespace {

// Splits in one encoding, hands out the parts and joins them in another.
LONG Converte(LONG valor, int de_cod, int de_prec, int para_cod, int para_prec, int* horas, int* minutos,
              int* segundos) {
  int h, m, s;
  Divide(valor, de_cod, de_prec, h, m, s);
  Poe(horas, h);
  Poe(minutos, m);
  Poe(segundos, s);
  // The caller's parts come from the source value, so seconds lost in the join still reach
  // segundos.
  return JoinTime(para_cod, para_prec, h, m, s);
}

// 75 becomes 59, so added seconds never carry into the next minute; smaller values pass unchanged.
int SegundosAte59(int segundos) { return segundos >= 60 ? 59 : segundos; }

}  // namespace

std::string SecondsToTimeString(LONG segundos, int* horas, int* minutos, int* segs) {
  int h, m, s;
  Divide(segundos, kHoraContagem, kHoraComSegundos, h, m, s);
  Poe(horas, h);
  Poe(minutos, m);
  Poe(segs, s);
  char texto[40];
  // Two digits are a minimum width: 360000 seconds print as 100:00:00. Three ints of up to 11
  // characters, two colons and the terminator fit in the 40 bytes.
  std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", h, m, s);
  return texto;
}

// Seconds are dropped, not rounded: 3725 gives 62 minutes, and segs receives the 5.
LONG SecondsToMinutes(LONG segundos, int* horas, int* minutos, int* segs) {
  return Converte(segundos, kHoraContagem, kHoraComSegundos, kHoraContagem, kHoraSemSegundos, horas, minutos,
                  segs);
}

LONG SecondsToHHMMSS(LONG segundos, int* horas, int* minutos, int* segs) {
  return Converte(segundos, kHoraContagem, kHoraComSegundos, kHoraDecimal, kHoraComSegundos, horas, minutos,
                  segs);
}

// 10259 gives 102, as the 59 seconds are cut off.
LONG HHMMSSToHHMM(LONG hhmmss, int* horas, int* minutos, int* segs) {
  return Converte(hhmmss, kHoraDecimal, kHoraComSegundos, kHoraDecimal, kHoraSemSegundos, horas, minutos, segs);
}

LONG HHMMSSToSeconds(LONG hhmmss, int* horas, int* minutos, int* segs) {
  return Converte(hhmmss, kHoraDecimal, kHoraComSegundos, kHoraContagem, kHoraComSegundos, horas, minutos,
                  segs);
}

WORD MinutesToHHMM(WORD minutos, int* horas, int* mins) {
  return static_cast<WORD>(
      Converte(minutos, kHoraContagem, kHoraSemSegundos, kHoraDecimal, kHoraSemSegundos, horas, mins, nullptr));
}

// 205 gives 125. The result is never larger than the input, since an hour weighs 60 instead of
// 100, so the cast loses nothing.
WORD MinutesFromHHMM(WORD hhmm, int* horas, int* minutos) {
  return static_cast<WORD>(
      Converte(hhmm, kHoraDecimal, kHoraSemSegundos, kHoraContagem, kHoraSemSegundos, horas, minutos, nullptr));
}

namespace {

// A value without seconds, split in its encoding and joined with the given seconds.
LONG AcrescentaSegundos(WORD valor, int codificacao, int segundos, int* horas, int* minutos) {
  int h, m, s;
  Divide(valor, codificacao, kHoraSemSegundos, h, m, s);
  Poe(horas, h);
  Poe(minutos, m);
  return JoinTime(codificacao, kHoraComSegundos, h, m, SegundosAte59(segundos));
}

}  // namespace

// 125 minutes and 30 seconds give 7530; with 75 seconds the result is 7559.
LONG MinutesToSeconds(WORD minutos, int segundos, int* horas, int* mins) {
  return AcrescentaSegundos(minutos, kHoraContagem, segundos, horas, mins);
}

// 205 with 30 seconds gives 20530.
LONG HHMMSSFromHHMM(WORD hhmm, int segundos, int* horas, int* minutos) {
  return AcrescentaSegundos(hhmm, kHoraDecimal, segundos, horas, minutos);
}
