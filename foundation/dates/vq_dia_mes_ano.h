// CVQDiaMesAno: one day number in the family's encoding (days from 1 January
// 1848 = 1, 0 = no day). Every 16-bit value is a day of the encoding
// (1 January 1848 to 4 June 2027), so the value is kept as given.
#pragma once

#include "platform/win_types.h"

class CVQDiaMesAno {
 public:
  CVQDiaMesAno(WORD valor = 0) : m_valor(valor) {}

  CVQDiaMesAno& SetValor(WORD valor) {
    m_valor = valor;
    return *this;
  }
  WORD GetValor() const { return m_valor; }

 private:
  WORD m_valor;
};
