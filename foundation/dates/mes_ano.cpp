/*
 * Dates are packed into 16-bit counts from 1848, MA in months and DMA in days, and unpacked again.
 * The value 0 is the empty date and also the answer for a date that does not fit. Each year
 * divisible by 4 counts as leap, 1900 included, in both directions. DMAcomoMA and MAcomoDMA change
 * one count into the other by way of month and year.
 */
#include "foundation/dates/mes_ano.h"

namespace {

constexpr int kAnoBase = 1848;
constexpr int kMaiorNumero = 0xFFFF;

WORD CabeEmWord(long numero) {
  return numero < 0 || numero > kMaiorNumero ? 0 : static_cast<WORD>(numero);
}

// Days of the encoding before 1 January of the year `anos` years after 1848
// (1848 itself is a leap year, so a year starts after ceil(anos / 4) leap days).
long DiasAntesDoAno(long anos) { return 365 * anos + (anos + 3) / 4; }

}  // namespace

WORD JanelaAno(WORD ano) {
  // 0..49 become 2000..2049 and 50..99 become 1950..1999.
  if (ano >= 100) return ano;
  return static_cast<WORD>(ano < 50 ? 2000 + ano : 1900 + ano);
}

WORD MesAnoComoMA(WORD mes, WORD ano) {
  if (mes == 0 && ano == 0) return 0;
  // 22176 is 12 x 1848, so December 2026 gives 12 + 12 x 178 = 2148.
  const long numero = static_cast<long>(mes) + 12L * JanelaAno(ano) - 22176L;
  return CabeEmWord(numero);
}

WORD DiaMesAnoComoDMA(WORD dia, WORD mes, WORD ano) {
  if (dia == 0 && mes == 0 && ano == 0) return 0;
  if (mes > 13) return 0;
  const int ano_real = JanelaAno(ano);
  if (ano_real < kAnoBase) return 0;
  const bool bissexto = ano_real % 4 == 0;
  // A day past the month's end is pulled back to its last day: 31 April counts as 30 April.
  int d = dia > kUltimoDiaDoMes[mes] ? kUltimoDiaDoMes[mes] : dia;
  if (mes == 2 && d == 29 && !bissexto) d = 28;
  long numero = DiasAntesDoAno(ano_real - kAnoBase) + kDiasAntesDoMes[mes] + d;
  if (mes > 2 && bissexto) ++numero;
  // 65535 is 4 June 2027; later dates give 0.
  return CabeEmWord(numero);
}

WORD MAcomoMesAno(WORD ma, WORD* mes, WORD* ano) {
  WORD m = 0;
  WORD a = 0;
  if (ma != 0) {
    int anos = ma / 12;
    int resto = ma % 12;
    // December leaves no remainder: 2148 / 12 is 179 rest 0, which means month 12 of 1848 + 178 =
    // 2026.
    if (resto == 0) {
      resto = 12;
      --anos;
    }
    m = static_cast<WORD>(resto);
    a = static_cast<WORD>(kAnoBase + anos);
  }
  if (mes != nullptr) *mes = m;
  if (ano != nullptr) *ano = a;
  return a;
}

void DMAcomoDiaMesAno(WORD dma, WORD* dia, WORD* mes, WORD* ano) {
  WORD d = 0;
  WORD m = 0;
  WORD a = 0;
  if (dma != 0) {
    // Whole years of 365.25 days; exact in integers.
    long anos = 4L * dma / 1461;
    long r = dma - DiasAntesDoAno(anos);
    // 31 December falls on day 0 of the next year: 366 gives one year and r = 0, and steps back to
    // 31 December 1848.
    if (r == 0) {
      --anos;
      d = 31;
      m = 12;
    } else if (r <= 31) {
      d = static_cast<WORD>(r);
      m = 1;
    } else if (r <= 59) {
      d = static_cast<WORD>(r - 31);
      m = 2;
    } else {
      // The month table is for common years, so a leap year drops one day here: 60 becomes 59,
      // which is 29 February, and 61 becomes 60, which is 1 March.
      if (anos % 4 == 0) --r;
      if (r == 59) {
        d = 29;
        m = 2;
      } else {
        int mes_achado = 3;
        while (mes_achado < 12 && r > kDiasAntesDoMes[mes_achado + 1]) ++mes_achado;
        d = static_cast<WORD>(r - kDiasAntesDoMes[mes_achado]);
        m = static_cast<WORD>(mes_achado);
      }
    }
    a = static_cast<WORD>(kAnoBase + anos);
  }
  if (dia != nullptr) *dia = d;
  if (mes != nullptr) *mes = m;
  if (ano != nullptr) *ano = a;
}

WORD DMAcomoMA(WORD dma) {
  WORD mes = 0;
  WORD ano = 0;
  DMAcomoDiaMesAno(dma, nullptr, &mes, &ano);
  return MesAnoComoMA(mes, ano);
}

WORD MAcomoDMA(WORD dia, WORD ma) {
  WORD mes = 0;
  WORD ano = 0;
  MAcomoMesAno(ma, &mes, &ano);
  // The day may exceed the month's length: 31 with a February code gives that February's last day.
  return DiaMesAnoComoDMA(dia, mes, ano);
}
