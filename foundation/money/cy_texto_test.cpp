/*
 * Checks reading and writing of amount texts against tables of cases. Expected amounts are raw
 * counts of ten-thousandths, so "1.234,56" must read as 12345600. The tables go up to both ends of
 * the 64-bit range, and a last test writes amounts and reads them back to show that the two
 * directions agree.
 */
#include "foundation/money/cy_texto.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/money/cy_operacoes.h"

namespace {

constexpr LONGLONG kMaior = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG kMenor = std::numeric_limits<LONGLONG>::min();

TEST(TextoComoCY, ReadsBrazilianAndPlainAmounts) {
  struct Caso {
    const char* texto;
    LONGLONG valor;
  };
  // "1,2,3" takes its decimals after the last comma: the digits 123 with one decimal are 12.3, or
  // 123000. Texts without digits read as 0 and still succeed.
  const Caso casos[] = {
      {"1.234,56", 12345600},
      {"-0,5", -5000},
      {"12,34567", 123456},
      {"0,123456", 1234},
      {"100-", -1000000},
      {"1234.56", 12345600},
      {"1.234.567", 1234},  // seven decimals: 0.1234567, cut
      {"R$ 1.000,00", 10000000},
      {"1,2,3", 123000},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"922337203685477,5807", kMaior},
      {"-922337203685477,5808", kMenor},
      // Only the first 25 characters count.
      {"0000000000000000000000001999", 10000},
  };
  for (const auto& c : casos) {
    // 77 is no row's expected value, so a call that wrote nothing would be noticed, even where 0
    // is expected.
    CY cy = CYdeInt64(77);
    EXPECT_EQ(TextoComoCY(c.texto, cy), S_OK) << c.texto;
    EXPECT_EQ(cy.int64, c.valor) << c.texto;
  }
  CY cy = CYdeInt64(77);
  EXPECT_EQ(TextoComoCY(nullptr, cy), S_OK);
  EXPECT_EQ(cy.int64, 0);
}

// Past the range the call reports the overflow and still writes the nearest limit, so both are
// checked.
TEST(TextoComoCY, TooManyDigitsSaturate) {
  struct Caso {
    const char* texto;
    LONGLONG valor;
  };
  // The first two rows lie one ten-thousandth beyond each end of the range.
  const Caso casos[] = {
      {"922337203685477,5808", kMaior},
      {"-922337203685477,5809", kMenor},
      {"9999999999999999999999999", kMaior},
      {"-9999999999999999999999999", kMenor},
      {"1.000.000.000.000.000,00", kMaior},
  };
  for (const auto& c : casos) {
    CY cy = CYdeInt64(77);
    EXPECT_EQ(TextoComoCY(c.texto, cy), DISP_E_OVERFLOW) << c.texto;
    EXPECT_EQ(cy.int64, c.valor) << c.texto;
  }
}

TEST(CYcomoTexto, DigitsAndTexts) {
  // Each row gives one amount and its three forms: bare digits, plain text and text with grouped
  // thousands.
  struct Caso {
    LONGLONG valor;
    const char* digitos;
    const char* texto;
    const char* milhar;
  };
  // 999,9999 and 1.000,00 lie on either side of the first point; 1234567,891 loses one trailing
  // zero, while 1000,00 keeps two.
  const Caso casos[] = {
      {12345000, "12345000", "1234,50", "1.234,50"},
      {500, "00500", "0,05", "0,05"},
      {-70000, "70000", "-7,00", "-7,00"},
      {12345678910, "12345678910", "1234567,891", "1.234.567,891"},
      {10000000, "10000000", "1000,00", "1.000,00"},
      {0, "00000", "0,00", "0,00"},
      {-5000, "05000", "-0,50", "-0,50"},
      {1230000, "1230000", "123,00", "123,00"},
      {1234567800, "1234567800", "123456,78", "123.456,78"},
      {12345678, "12345678", "1234,5678", "1.234,5678"},
      {-1, "00001", "-0,0001", "-0,0001"},
      {9999999, "9999999", "999,9999", "999,9999"},
      {-10000000, "10000000", "-1000,00", "-1.000,00"},
      {1000000000, "1000000000", "100000,00", "100.000,00"},
      {1234567890120, "1234567890120", "123456789,012", "123.456.789,012"},
      {kMenor, "9223372036854775808", "-922337203685477,5808", "-922.337.203.685.477,5808"},
      {kMaior, "9223372036854775807", "922337203685477,5807", "922.337.203.685.477,5807"},
  };
  for (const auto& c : casos) {
    // The buffer has just the size the function requires, and the 19 digits of the range's ends
    // fit in it.
    char digitos[kTamanhoDigitosCY];
    CYcomoDigitos(CYdeInt64(c.valor), digitos);
    EXPECT_STREQ(digitos, c.digitos) << c.valor;
    // The earlier content shows that the text is replaced, not appended to.
    std::string texto = "antes";
    CYcomoTexto(CYdeInt64(c.valor), texto);
    EXPECT_EQ(texto, c.texto) << c.valor;
    EXPECT_EQ(CYcomoTextoMilhar(CYdeInt64(c.valor)), c.milhar) << c.valor;
  }
}

TEST(CYcomoTexto, TextsReadBack) {
  const LONGLONG valores[] = {0, 1, -1, 500, 12345678910, -12345678910, kMaior, kMenor};
  for (LONGLONG v : valores) {
    CY lido = CYdeInt64(77);
    // The grouped form is the harder one to read back, as its points must be ignored:
    // "1.234.567,891" has three decimals, gets one zero and returns to 12345678910.
    EXPECT_EQ(TextoComoCY(CYcomoTextoMilhar(CYdeInt64(v)).c_str(), lido), S_OK) << v;
    EXPECT_EQ(lido.int64, v);
  }
}

}  // namespace
