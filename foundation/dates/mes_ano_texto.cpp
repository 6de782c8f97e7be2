/*
 * Writes month and day numbers as fixed-width text and reads typed text back into numbers. The
 * number forms are thin layers: they decode first and print the parts, or read the parts and
 * encode them. Month texts are read by character position, day texts by their digits alone, so
 * separators matter only to the first. In both readers an entirely zero date skips the window and
 * stays zero, which encodes as no month or no day.
 */
#include "foundation/dates/mes_ano_texto.h"

#include <cstdio>
#include <cstring>

#include "foundation/dates/mes_ano.h"
#include "foundation/numbers/digitos.h"

namespace {

// The year a text shows: two digits without the century; with it, a real
// year as it is and a two-digit year through the window, except that an
// empty date keeps the century "00".
unsigned AnoDoTexto(WORD ano, bool seculo, bool data_vazia) {
  if (!seculo) return ano % 100u;
  // Day and month 0 with year 2000 shows 0000, but with year 2014 it still shows 2014.
  if (data_vazia && ano % 100 == 0) return 0;
  return JanelaAno(ano);
}

// The number written in texto[inicio], texto[inicio + 1]: leading blanks
// skipped, reading stopped at the first non-digit or the end of the text.
WORD DoisCaracteres(const char* texto, std::size_t inicio) {
  // The length is needed because the start may lie past the terminator: in the text "8" the year
  // would begin at index 3.
  const std::size_t tamanho = std::strlen(texto);
  std::size_t i = inicio;
  const std::size_t fim = inicio + 2;
  while (i < fim && i < tamanho && (texto[i] == ' ' || texto[i] == '\t')) ++i;
  WORD numero = 0;
  // Skipped blanks use up part of the two characters, so " 8" gives 8.
  for (; i < fim && i < tamanho && texto[i] >= '0' && texto[i] <= '9'; ++i) {
    numero = static_cast<WORD>(numero * 10 + (texto[i] - '0'));
  }
  return numero;
}

void Devolve(WORD* saida, WORD valor) {
  if (saida != nullptr) *saida = valor;
}

}  // namespace

char* MesAnoComoTexto(WORD mes, WORD ano, char* texto, bool seculo) {
  std::snprintf(texto, kTamanhoTextoData, seculo ? "%02u/%04u" : "%02u/%02u", unsigned{mes},
                AnoDoTexto(ano, seculo, false));
  return texto;
}

char* DiaMesAnoComoTexto(WORD dia, WORD mes, WORD ano, char* texto, bool seculo) {
  const bool vazia = dia == 0 && mes == 0;
  std::snprintf(texto, kTamanhoTextoData, seculo ? "%02u/%02u/%04u" : "%02u/%02u/%02u",
                unsigned{dia}, unsigned{mes}, AnoDoTexto(ano, seculo, vazia));
  return texto;
}

char* MAcomoTexto(WORD ma, char* texto, bool seculo) {
  WORD mes = 0;
  WORD ano = 0;
  MAcomoMesAno(ma, &mes, &ano);
  return MesAnoComoTexto(mes, ano, texto, seculo);
}

char* DMAcomoTexto(WORD dma, char* texto, bool seculo) {
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  DMAcomoDiaMesAno(dma, &dia, &mes, &ano);
  return DiaMesAnoComoTexto(dia, mes, ano, texto, seculo);
}

WORD TextoComoMesAno(const char* texto, WORD* mes, WORD* ano) {
  if (texto == nullptr) texto = "";
  const WORD m = DoisCaracteres(texto, 0);
  WORD a = DoisCaracteres(texto, 3);
  // A month without a year, such as "8", goes through the window too and gives 2000.
  if (m != 0 || a != 0) a = JanelaAno(a);
  Devolve(mes, m);
  Devolve(ano, a);
  return a;
}

WORD TextoComoDiaMesAno(const char* texto, WORD* dia, WORD* mes, WORD* ano) {
  const DigitosDoTexto digitos(texto, 14);
  const WORD d = digitos.Numero(0, 2);
  const WORD m = digitos.Numero(2, 2);
  WORD a = 0;
  // Eight digits such as 15082014 split into 15, 08, 20 and 14. With any other count the fifth and
  // sixth digits are the year, so 1508201 gives 2020.
  if (digitos.Quantos() == 8) {
    const WORD seculo = digitos.Numero(4, 2);
    const WORD ano_curto = digitos.Numero(6, 2);
    if (seculo != 19 && seculo != 20) {
      Devolve(dia, 0);
      Devolve(mes, 0);
      Devolve(ano, 0);
      return 0;
    }
    // 00/00/2000 keeps year 0, so it reads as an empty date.
    if (d != 0 || m != 0 || ano_curto != 0) a = static_cast<WORD>(seculo * 100 + ano_curto);
  } else {
    a = digitos.Numero(4, 2);
    if (d != 0 || m != 0 || a != 0) a = JanelaAno(a);
  }
  Devolve(dia, d);
  Devolve(mes, m);
  Devolve(ano, a);
  return a;
}

WORD TextoComoMA(const char* texto) {
  WORD mes = 0;
  WORD ano = 0;
  // The month is not checked on the way: 13/14 becomes January 2015.
  TextoComoMesAno(texto, &mes, &ano);
  return MesAnoComoMA(mes, ano);
}

WORD TextoComoDMA(const char* texto) {
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  // A refused century arrives as three zeros and encodes as 0, just like an empty text.
  TextoComoDiaMesAno(texto, &dia, &mes, &ano);
  return DiaMesAnoComoDMA(dia, mes, ano);
}
