// CVQMesAno: one month number in the family's encoding (month + 12 x year -
// 22176) over the real years 1848 to 4717: values 1 to 34440, 0 = empty.
// Unlike the free month functions it refuses what it cannot hold instead of
// storing another month.
//
// REQUIRES: text buffers as for FormataMesAnoEstilo. A value is used by one
// thread at a time.
#pragma once

#include "platform/win_types.h"

class CVQMesAno {
 public:
  CVQMesAno(WORD valor = 0) : m_valor(valor) {}

  // Stores the value as given.
  CVQMesAno& SetValor(WORD valor);
  WORD GetValor() const { return m_valor; }

  bool EhValido() const;

  // A year below 100 goes through the two-digit window; month 1..12 and
  // year 1848..4717 give their number, anything else 0.
  CVQMesAno& SetMesAno(WORD mes, WORD ano);

  // 0 and 0 for the value 0 or one above 34440.
  void GetMesAno(WORD& mes, WORD& ano) const;

  char* Formata(char* buffer, int tamanho, int estilo, char separador, bool seculo) const;

  // Reads the text by LeMesAnoEstilo and sets the month read. An empty text
  // is accepted and leaves 0; a refused or null text leaves 0 and gives false.
  bool Le(const char* texto, int estilo, char separador);

 private:
  WORD m_valor;
};
