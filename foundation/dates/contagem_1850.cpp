/*
 * Both text functions pick digits by position, skipping separators, and count from 1850;
 * "01/01/1850" gives day 1.
 */
#include "foundation/dates/contagem_1850.h"

#include "foundation/dates/mes_ano.h"
#include "foundation/numbers/digitos.h"

LONG DiaMesAnoComoDias1850(WORD dia, WORD mes, WORD ano) {
  if (dia == 0 && mes == 0 && ano == 0) return 0;
  // Keeps the index inside the month table.
  if (mes > 12) return 0;
  const LONG a = ano;
  // (a - 1849) / 4 counts the leap days of finished years: 0 for 1852, 1 for 1853.
  LONG dias = (a - 1850) * 365 + (a - 1849) / 4 + kDiasAntesDoMes[mes] + dia;
  // The current year's leap day counts from March on: 1 March 1852 is 730 + 0 + 59 + 1 + 1 = 791.
  if (mes > 2 && a % 4 == 0) ++dias;
  return dias;
}

LONG TextoComoDias1850(const char* texto) {
  const DigitosDoTexto d(texto, 15);
  return DiaMesAnoComoDias1850(d.Numero(0, 2), d.Numero(2, 2), d.Numero(4, 4));
}

LONG TextoComoMeses1850(const char* texto) {
  const DigitosDoTexto d(texto, 15);
  const LONG mes = d.Numero(0, 2);
  const LONG ano = d.Numero(2, 4);
  if (mes == 0 && ano == 0) return 0;
  return (ano - 1850) * 12 + mes;
}
