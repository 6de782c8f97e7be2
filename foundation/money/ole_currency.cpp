/*
 * Adds and subtracts currency values as 64-bit integers, with both operators going through
 * Combina, which settles the status first and computes only when neither operand is null or
 * invalid.
 */
#include "foundation/money/ole_currency.h"

namespace {

COleCurrency Combina(const COleCurrency& a, const COleCurrency& b, bool subtrai) {
  COleCurrency r;
  // Null is tested first, so null combined with invalid gives null; the value stays 0 in both
  // cases.
  if (a.GetStatus() == COleCurrency::null || b.GetStatus() == COleCurrency::null) {
    r.SetStatus(COleCurrency::null);
  } else if (a.GetStatus() == COleCurrency::invalid || b.GetStatus() == COleCurrency::invalid) {
    r.SetStatus(COleCurrency::invalid);
  } else {
    LONGLONG valor = 0;
    // On overflow the builtin still stores the wrapped result, so only the status tells that the
    // value cannot be used.
    const bool estourou = subtrai ? __builtin_sub_overflow(a.m_cur.int64, b.m_cur.int64, &valor)
                                  : __builtin_add_overflow(a.m_cur.int64, b.m_cur.int64, &valor);
    r.m_cur.int64 = valor;
    if (estourou) r.SetStatus(COleCurrency::invalid);
  }
  return r;
}

}  // namespace

COleCurrency COleCurrency::operator+(const COleCurrency& direita) const {
  return Combina(*this, direita, false);
}

COleCurrency COleCurrency::operator-(const COleCurrency& direita) const {
  return Combina(*this, direita, true);
}
