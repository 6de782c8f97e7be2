/*
 * Checks the older money value through raw counts of ten-thousandths: which operand's settings
 * govern, how the double rounding and the cut to cents combine, and when the status changes. Valor
 * builds the operands, with settings that act only once an operation runs.
 */
#include "foundation/money/vq_currency.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Writes m_cur directly, and the setters only record settings, so the raw value is kept even with
// two decimals chosen.
CVQCurrency Valor(LONGLONG raw, bool duas = false, bool por_double = false) {
  CVQCurrency v;
  v.m_cur.int64 = raw;
  if (duas) v.SetDuasDecimais();
  v.SetArredondaPorDouble(por_double);
  return v;
}

TEST(CVQCurrency, OperatorsFollowTheLeftOperand) {
  struct Caso {
    LONGLONG esquerda;
    char op;
    LONGLONG direita;
    bool duas, por_double;
    LONGLONG esperado;
  };
  // The two rows for 100050 + 40 differ only in the switch: both sums are 100090, cut to 100000
  // without it and rounded to 100100 with it.
  const Caso casos[] = {
      {12345, '+', 10001, false, false, 22346},     // exact in four decimals
      {100050, '+', 40, true, false, 100000},       // 10.009 cut to 10.00
      {100050, '+', 40, true, true, 100100},        // 10.009 rounded to 10.01
      {25000, '*', 13330, true, false, 33300},      // 3.3325 cut to 3.33
      {25000, '*', 13330, false, false, 33325},
      {-12390, '-', 10, true, false, -12400},       // -1.24 already whole cents
      {-12391, '*', 10000, true, false, -12300},    // cut toward zero
      {10000, '/', 30000, false, false, 3333},
      {10000, '/', 30000, true, false, 3300},
      {10000, '/', 30000, false, true, 3333},
      {15, '*', 10000, false, true, 15},
  };
  for (const auto& c : casos) {
    const CVQCurrency a = Valor(c.esquerda, c.duas, c.por_double);
    // The right operand keeps the default settings, so a cut or rounded result can come only from
    // the left one.
    const CVQCurrency b = Valor(c.direita);
    CVQCurrency r;
    switch (c.op) {
      case '+':
        r = a + b;
        break;
      case '-':
        r = a - b;
        break;
      case '*':
        r = a * b;
        break;
      default:
        r = a / b;
        break;
    }
    EXPECT_EQ(r.m_cur.int64, c.esperado) << c.esquerda << c.op << c.direita;
    EXPECT_EQ(r.GetStatus(), COleCurrency::valid);
  }
}

TEST(CVQCurrency, RoundingThroughDouble) {
  double d = 10.009;
  Valor(0, true).ArredondaDouble(d);
  EXPECT_DOUBLE_EQ(d, 10.01);
  d = 1.23456;
  Valor(0).ArredondaDouble(d);
  // Mode 4 uses a scale of 1, so the platform conversion alone rounds to four decimals.
  EXPECT_DOUBLE_EQ(d, 1.2346);
  CVQCurrency alvo = Valor(-12399);
  CVQCurrency::TruncaDuasDecimais(alvo);
  // Integer division drops the fraction toward zero: -12399 / 100 is -123, not -124.
  EXPECT_EQ(alvo.m_cur.int64, -12300);
}

TEST(CVQCurrency, FailuresAreMarkedInvalid) {
  const LONGLONG maior = std::numeric_limits<LONGLONG>::max();
  EXPECT_EQ((Valor(maior) + Valor(1)).GetStatus(), COleCurrency::invalid);
  // Subtracting -1 overflows upward just as adding 1 does, through the separate subtraction
  // branch.
  EXPECT_EQ((Valor(maior) - Valor(-1)).GetStatus(), COleCurrency::invalid);
  const CVQCurrency quociente = Valor(10000) / Valor(0);
  EXPECT_EQ(quociente.GetStatus(), COleCurrency::invalid);
  EXPECT_EQ(quociente.m_cur.int64, 0);
  CVQCurrency nulo = Valor(1);
  nulo.SetStatus(COleCurrency::null);
  // One null operand is enough, even when the other is valid.
  EXPECT_EQ((nulo + Valor(1)).GetStatus(), COleCurrency::null);
}

TEST(CVQCurrency, AplicaOperacaoUsesTheResultsSettings) {
  CVQCurrency r = Valor(0, true);
  AplicaOperacao(Valor(100050), '+', Valor(40), &r);  // left in mode 4, result in 2
  // The left operand's mode 4 would have kept 100090; the cut to 100000 comes from r.
  EXPECT_EQ(r.m_cur.int64, 100000);
  AplicaOperacao(Valor(12345), '*', LONG{2}, &r);
  // 1.2345 x 2 is 24690, cut to 24600.
  EXPECT_EQ(r.m_cur.int64, 24600);
  AplicaOperacao(Valor(70000), '/', LONG{3}, &r);
  // 7 / 3 is 2.3333, cut to 2.33.
  EXPECT_EQ(r.m_cur.int64, 23300);
  AplicaOperacao(Valor(70000), '-', LONG{3}, &r);
  EXPECT_EQ(r.m_cur.int64, 40000);
  AplicaOperacao(Valor(70000), 'x', LONG{3}, &r);
  // The unknown operator leaves the 40000 of the subtraction before it.
  EXPECT_EQ(r.m_cur.int64, 40000);
  // The settings of the result stay.
  AplicaOperacao(Valor(12399), '+', LONG{0}, &r);
  // r still cuts to cents after several operations, because only value and status were ever copied
  // into it.
  EXPECT_EQ(r.m_cur.int64, 12300);
}

}  // namespace
