// COleCurrency: the class library's currency value that the family's older
// money class builds on: a CY (four implied decimals) with a status. Sums and
// differences are exact; one that overflows the 64-bit range, or has an
// invalid operand, is marked invalid, and a null operand gives null.
//
// Only what the money classes use is here.
#pragma once

#include "platform/currency.h"

class COleCurrency {
 public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

  COleCurrency() { m_cur.int64 = 0; }
  COleCurrency(CY cur) : m_cur(cur) {}

  CurrencyStatus GetStatus() const { return m_status; }
  void SetStatus(CurrencyStatus status) { m_status = status; }
  operator CY() const { return m_cur; }

  COleCurrency operator+(const COleCurrency& direita) const;
  COleCurrency operator-(const COleCurrency& direita) const;

  CY m_cur;
  CurrencyStatus m_status = valid;
};
