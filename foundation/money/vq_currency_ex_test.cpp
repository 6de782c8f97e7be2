/*
 * Checks rounding, settings, arithmetic and text layout of the money value, mostly by comparing
 * raw counts of ten-thousandths, so 12345 stands for 1.2345. Com builds a value with chosen
 * decimals and mode for the table tests, and the other tests go through the public constructors
 * and setters.
 */
#include "foundation/money/vq_currency_ex.h"

#include <gtest/gtest.h>


#include <cstdint>
#include <limits>

#include "foundation/money/cy_operacoes.h"

namespace {

// The order matters: the raw value is stored while four decimals are set, so it arrives whole, and
// SetCasasDecimais then rounds it once with the mode already in place.
CVQCurrencyEx Com(LONGLONG raw, SHORT casas, int modo) {
  CVQCurrencyEx v;
  v.SetQuatroDecimais().SetModoArredondamento(modo);
  v = CYdeInt64(raw);
  v.SetCasasDecimais(casas);
  return v;
}

TEST(CVQCurrencyEx, RoundsByEachModeOnTiesAndNegatives) {
  struct Caso {
    LONGLONG valor;  // raw, ten-thousandths
    LONGLONG duas[3];  // modes 0, 1, 2 with two decimals
    LONGLONG zero[3];  // modes 0, 1, 2 with no decimals
  };
  // 12350 and 12450 are ties above an odd and an even cent, which separates half to even from half
  // away from zero; 12451 lies just past the tie, so both go up. 25000 and 35000 do the same for
  // whole units.
  const Caso casos[] = {
      {12345, {12300, 12300, 12300}, {10000, 10000, 10000}},
      {12350, {12400, 12300, 12400}, {10000, 10000, 10000}},
      {12450, {12500, 12400, 12400}, {10000, 10000, 10000}},
      {12451, {12500, 12400, 12500}, {10000, 10000, 10000}},
      {-12350, {-12400, -12300, -12400}, {-10000, -10000, -10000}},
      {-12450, {-12500, -12400, -12400}, {-10000, -10000, -10000}},
      {24999, {25000, 24900, 25000}, {20000, 20000, 20000}},
      {25000, {25000, 25000, 25000}, {30000, 20000, 20000}},
      {35000, {35000, 35000, 35000}, {40000, 30000, 40000}},
      {-25000, {-25000, -25000, -25000}, {-30000, -20000, -20000}},
      {-29999, {-30000, -29900, -30000}, {-30000, -20000, -30000}},
      {0, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : casos) {
    for (int modo = 0; modo < 3; ++modo) {
      EXPECT_EQ(Com(c.valor, 2, modo).GetInt64(), c.duas[modo]) << c.valor << " mode " << modo;
      EXPECT_EQ(Com(c.valor, 0, modo).GetInt64(), c.zero[modo]) << c.valor << " mode " << modo;
      // With four decimals the modes have nothing to remove.
      EXPECT_EQ(Com(c.valor, 4, modo).GetInt64(), c.valor) << c.valor << " mode " << modo;
    }
    // A mode number of no mode leaves the value as it comes.
    EXPECT_EQ(Com(c.valor, 2, 7).GetInt64(), c.valor);
  }
}

TEST(CVQCurrencyEx, RoundingStaysInsideTheRange) {
  const LONGLONG maior = std::numeric_limits<LONGLONG>::max();
  const LONGLONG menor = std::numeric_limits<LONGLONG>::min();
  // 922337203685477.5807 rounds up past the range: it keeps the largest
  // whole amount instead of wrapping.
  EXPECT_EQ(Com(maior, 0, 0).GetInt64(), maior / 10000 * 10000);
  // The last two digits are 07, below the tie, so this rounds down and needs no correction at the
  // limit.
  EXPECT_EQ(Com(maior, 2, 2).GetInt64(), maior / 100 * 100);
  // The rest of 5808 rounds the magnitude up past 2^63, so the result steps back toward zero by
  // 10000.
  EXPECT_EQ(Com(menor, 0, 0).GetInt64(), menor / 10000 * 10000);
  EXPECT_EQ(Com(menor, 2, 1).GetInt64(), menor / 100 * 100);
  // Four decimals return before any rounding, so even the smallest value survives unchanged.
  EXPECT_EQ(Com(menor, 4, 0).GetInt64(), menor);
}

TEST(CVQCurrencyEx, DefaultsAndSettings) {
  CVQCurrencyEx v;
  EXPECT_EQ(v.GetCasasDecimais(), 4);
  EXPECT_EQ(v.GetModoArredondamento(), 1);
  EXPECT_FALSE(v.GetArredonda());
  EXPECT_TRUE(v.EhQuatroDecimais());
  v = 1.23456;  // the platform's conversion keeps four decimals
  EXPECT_EQ(v.GetInt64(), 12346);

  CVQCurrencyEx cortado(10.999);
  // 10.999 is held as 109990, and the default mode cuts the last 90.
  EXPECT_EQ(cortado.SetDuasDecimais().GetInt64(), 109900);
  CVQCurrencyEx arredondado(10.999);
  // The mode is set while the value still has four decimals; in the opposite order 10.99 would
  // already be cut.
  EXPECT_EQ(arredondado.SetArredonda(true).SetDuasDecimais().GetInt64(), 110000);
  EXPECT_TRUE(arredondado.GetArredonda());

  struct Casas {
    SHORT pedidas, obtidas;
  };
  // Pairs of decimals asked for and obtained; 3, 5 and -1 show that numbers outside 0 to 2 fall
  // back to four.
  const Casas casas[] = {{0, 0}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 4}, {-1, 4}};
  for (const auto& c : casas) {
    EXPECT_EQ(CVQCurrencyEx().SetCasasDecimais(c.pedidas).GetCasasDecimais(), c.obtidas)
        << c.pedidas;
  }
  CVQCurrencyEx p(1.2351);
  // 12351 leaves a rest of 51 and goes up to 12400.
  EXPECT_EQ(p.SetPrecisao(true, true).GetInt64(), 12400);
  EXPECT_TRUE(p.EhDuasDecimais());
  // Rounds the 12400 left by the call above, not the first value: its rest of 2400 is below 5000,
  // so 10000 remains.
  EXPECT_EQ(p.SetSemDecimais().GetInt64(), 10000);
  EXPECT_TRUE(p.EhSemDecimais());
  // Back to four decimals changes nothing.
  EXPECT_EQ(p.SetQuatroDecimais().GetInt64(), 10000);
}

TEST(CVQCurrencyEx, CopyTakesSettingsAssignmentKeepsThem) {
  CVQCurrencyEx duas(true, true, CVQCurrencyEx(1.23456));
  // The conversion gives 12346 first, and the rest of 46 then rounds down.
  EXPECT_EQ(duas.GetInt64(), 12300);
  CVQCurrencyEx quatro;
  quatro = duas;  // already rounded: all four decimals kept
  EXPECT_EQ(quatro.GetInt64(), 12300);
  EXPECT_EQ(quatro.GetCasasDecimais(), 4);

  CVQCurrencyEx fino(1.2355);
  CVQCurrencyEx alvo(true, true, CVQCurrencyEx());
  alvo = fino;  // rounds by the target's settings
  // 12355 leaves a rest of 55, so mode 0 goes up; with the source's truncation and four decimals
  // it would stay 12355.
  EXPECT_EQ(alvo.GetInt64(), 12400);
  EXPECT_EQ(alvo.GetCasasDecimais(), 2);

  const CVQCurrencyEx copia(alvo);
  EXPECT_EQ(copia.GetCasasDecimais(), 2);
  EXPECT_EQ(copia.GetModoArredondamento(), 0);
  // The int 2 selects the constructor that takes a mode number; 12450 is a tie above an even cent
  // and stays at 12400.
  EXPECT_EQ(CVQCurrencyEx(true, 2, CVQCurrencyEx(CYdeInt64(12450))).GetInt64(), 12400);
  EXPECT_EQ(CVQCurrencyEx(false, 0, CVQCurrencyEx(CYdeInt64(12451))).GetInt64(), 12451);

  COleCurrency ole(CYdeInt64(98765));
  // Assigning the class library's type rounds as well: 98765 goes up to 98800 in alvo's two
  // decimals.
  EXPECT_EQ((alvo = ole).GetInt64(), 98800);
}

TEST(CVQCurrencyEx, ArithmeticRoundsTheResult) {
  // Two decimals with truncation. Each step starts from the rounded result of the one before, so
  // changing one step shifts the expectations after it.
  CVQCurrencyEx v(true, false, CVQCurrencyEx(10.0));
  v += CYdeInt64(55);  // 10.0055 cut to 10.00
  EXPECT_EQ(v.GetInt64(), 100000);
  v -= 0.015;  // 9.985 cut to 9.98
  EXPECT_EQ(v.GetInt64(), 99800);
  v *= 1.5;  // 14.97
  EXPECT_EQ(v.GetInt64(), 149700);
  v /= 7.0;  // 2.138571... cut to 2.13
  EXPECT_EQ(v.GetInt64(), 21300);
  v *= CYdeInt64(30000);  // x 3
  EXPECT_EQ(v.GetInt64(), 63900);
  v /= CYdeInt64(20000);  // / 2 = 3.195 cut to 3.19
  EXPECT_EQ(v.GetInt64(), 31900);

  // Default settings keep four decimals, so 0.1 / 3 below ends as 0.0333, raw 333.
  CVQCurrencyEx exato(1.0);
  exato *= 0.1;  // exact through DECIMAL
  EXPECT_EQ(exato.GetInt64(), 1000);
  exato /= 3.0;
  EXPECT_EQ(exato.GetInt64(), 333);
}

TEST(CVQCurrencyEx, DivisionByZeroGivesZero) {
  CVQCurrencyEx v(12.5);
  v /= CYdeInt64(0);
  EXPECT_EQ(v.GetInt64(), 0);
  CVQCurrencyEx w(12.5);
  w /= 0.0;
  EXPECT_EQ(w.GetInt64(), 0);
  // The CY operators themselves give 0 for a zero divisor, and the compound operators above pass
  // that on.
  EXPECT_EQ((CYdeInt64(125000) / CYdeInt64(0)).int64, 0);
  EXPECT_EQ((CYdeInt64(125000) / 0.0).int64, 0);
  EXPECT_EQ((1.0 / CYdeInt64(0)).int64, 0);
}

TEST(CVQCurrencyEx, ValuesOut) {
  CVQCurrencyEx v(15.5);
  EXPECT_EQ(v.GetCentesimos(), 1550);
  EXPECT_DOUBLE_EQ(v.GetDouble(), 15.5);
  // -155090 / 100 is cut toward zero, so -1550.9 gives -1550.
  EXPECT_EQ(CVQCurrencyEx(-15.509).GetCentesimos(), -1550);
  const CY cy = v;
  EXPECT_EQ(cy.int64, 155000);

  CVQCurrencyEx base(200.0);
  // The three calls express the same 15.50 % in each overload's own scale: raw 1550 as a WORD, and
  // 15.5 as a CY or a money value.
  EXPECT_EQ(base.Percentual(WORD{1550}).int64, 310000);  // 15.50 % of 200
  EXPECT_EQ(base.Percentual(CYdeInt64(155000)).int64, 310000);
  EXPECT_EQ(base.Percentual(CVQCurrencyEx(15.5)).int64, 310000);
  // Not rounded, even on a two-decimal value.
  CVQCurrencyEx duas(true, false, CVQCurrencyEx(1.0));
  // 1.00 x 0.1234 keeps its four decimals although the object holds two.
  EXPECT_EQ(duas.Percentual(WORD{1234}).int64, 1234);
}

TEST(CVQCurrencyEx, FormatsWithThousandsSeparators) {
  struct Caso {
    LONGLONG valor;
    SHORT casas;
    const char* texto;
  };
  // The rows cover the places where a group separator appears, from 999 to 1.000, a negative value
  // below one unit, and the smallest value, whose magnitude exceeds the largest positive one.
  const Caso casos[] = {
      {12345678900, 2, "1.234.567,89"},
      {-5000, 2, "-0,50"},
      {12340000, 0, "1.234"},
      {-12345000, 2, "-1.234,50"},
      {0, 4, "0,0000"},
      {0, 0, "0"},
      {9990000, 2, "999,00"},
      {10000000, 2, "1.000,00"},
      {12345678, 4, "1.234,5678"},
      {std::numeric_limits<LONGLONG>::min(), 4, "-922.337.203.685.477,5808"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Com(c.valor, c.casas, 1).Formata(), c.texto) << c.valor;
  }
  // With a mode of no rounding the held value keeps its decimals and the
  // layout rounds them.
  EXPECT_EQ(Com(12350, 2, 9).Formata(), "1,24");
  EXPECT_EQ(Com(-12350, 2, 9).Formata(), "-1,24");
  // 9.9999 without decimals carries out of its only integer digit and becomes "10".
  EXPECT_EQ(Com(99999, 0, 9).Formata(), "10");
  // -0.0040 rounds to zero in the text, which then drops the sign.
  EXPECT_EQ(Com(-40, 2, 9).Formata(), "0,00");
}

TEST(CVQCurrencyEx, AplicaOperacao) {
  CVQCurrencyEx a(10.0);
  CVQCurrencyEx b(3.0);
  // Only r has two decimals and mode 0; a and b keep the defaults, so 10 / 3 ending as 33300 and
  // not 33333 shows that r's settings apply.
  CVQCurrencyEx r(true, true, CVQCurrencyEx());
  struct Caso {
    char op;
    LONGLONG esperado;
  };
  const Caso casos[] = {{'+', 130000}, {'-', 70000}, {'*', 300000}, {'/', 33300}};
  for (const auto& c : casos) {
    AplicaOperacao(a, c.op, b, &r);
    EXPECT_EQ(r.GetInt64(), c.esperado) << c.op;
    // The LONG overload must agree with the one above, as 3 converts to the same value as b.
    AplicaOperacao(a, c.op, LONG{3}, &r);
    EXPECT_EQ(r.GetInt64(), c.esperado) << c.op;
  }
  r = CYdeInt64(12300);
  AplicaOperacao(a, '%', b, &r);
  EXPECT_EQ(r.GetInt64(), 12300);
  AplicaOperacao(a, 'x', LONG{3}, &r);
  EXPECT_EQ(r.GetInt64(), 12300);
  // r holds 12300 before this call, so the 0 shows that a failed division is stored, unlike an
  // unknown operator.
  AplicaOperacao(a, '/', LONG{0}, &r);
  EXPECT_EQ(r.GetInt64(), 0);
}

}  // namespace
