/*
 * Checks the digit filter, the clearing of field tails, the check digits and the fixed-width
 * reader. Buffers are compared over their full width where bytes after a terminator matter.
 */
#include "foundation/numbers/digitos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SomenteDigitos, KeepsOnlyDigits) {
  char texto[] = "1.1.01";
  EXPECT_STREQ(SomenteDigitos(texto), "1101");
  char origem[] = "11.222.333/0001-81 x";
  char destino[32];
  EXPECT_EQ(SomenteDigitos(origem, destino), 14);
  EXPECT_STREQ(destino, "11222333000181");
  char sem[] = "abc";
  // Filtering in place works because the write position never passes the read position.
  EXPECT_EQ(SomenteDigitos(sem, sem), 0);
  EXPECT_STREQ(sem, "");
  EXPECT_EQ(SomenteDigitos(nullptr, destino), 0);
  EXPECT_EQ(SomenteDigitos(origem, nullptr), 0);
}

TEST(CompletaComNulos, ClearsTheTailOfAField) {
  char campo[8];
  // The literal is seven characters plus its own NUL, which makes exactly the eight bytes copied.
  std::memcpy(campo, "ab\0xyzw", 8);
  CompletaComNulos(campo, 8);
  EXPECT_EQ(std::string(campo, 8), std::string("ab\0\0\0\0\0\0", 8));
  std::memcpy(campo, "abcdefgh", 8);  // no terminator within the width
  CompletaComNulos(campo, 8);
  EXPECT_EQ(std::string(campo, 8), "abcdefgh");
  std::memcpy(campo, "a\0cdefgh", 8);
  // A width of 4 clears only bytes 1 to 3; "efgh" lies outside the field and must survive.
  CompletaComNulos(campo, 4);
  EXPECT_EQ(std::string(campo, 8), std::string("a\0\0\0efgh", 8));
  // A negative width has to return before it is converted to size_t, where it would become huge.
  CompletaComNulos(campo, -1);
}

TEST(DigitosVerificadores, CnpjAndCpf) {
  struct Caso {
    const char* numero;  // digits with both check digits
    bool cnpj;
  };
  const Caso validos[] = {
      {"11222333000181", true}, {"11444777000161", true}, {"00000000000191", true},
      {"52998224725", false},   {"11144477735", false},   {"00000000191", false},
  };
  for (const auto& c : validos) {
    const std::size_t n = std::strlen(c.numero);
    const int primeiro = c.numero[n - 2] - '0';
    const int segundo = c.numero[n - 1] - '0';
    if (c.cnpj) {
      // The whole number can be passed, since only the first 12 or 13 digits are read. For the
      // first case the weighted sum is 102, 102 mod 11 = 3, and 11 - 3 = 8.
      EXPECT_EQ(DigitoCNPJ(1, c.numero), primeiro) << c.numero;
      EXPECT_EQ(DigitoCNPJ(2, c.numero), segundo) << c.numero;
      EXPECT_EQ(DigitoCNPJ(0, c.numero), primeiro) << c.numero;
    } else {
      EXPECT_EQ(DigitoCPF(1, c.numero), primeiro) << c.numero;
      EXPECT_EQ(DigitoCPF(2, c.numero), segundo) << c.numero;
    }
  }
}

TEST(DigitosVerificadores, RemaindersZeroAndOneGiveZero) {
  // Sums that leave remainder 0 and 1: never 10 or 11.
  EXPECT_EQ(DigitoCPF(1, "000000000"), 0);
  EXPECT_EQ(DigitoCNPJ(1, "000000000000"), 0);
  // 1 x weight 10 (first digit) = 10, remainder 10 -> 1; 6 x 2 = 12 -> remainder 1 -> 0.
  EXPECT_EQ(DigitoCPF(1, "100000000"), 1);
  EXPECT_EQ(DigitoCPF(1, "000000006"), 0);
  // 6 x 2 = 12, remainder 1 -> 0; 5 x 2 = 10, remainder 10 -> 1.
  EXPECT_EQ(DigitoCNPJ(1, "000000000006"), 0);
  EXPECT_EQ(DigitoCNPJ(1, "000000000005"), 1);
  // The CNPJ weight goes back to 2 after 9: the 9th digit from the right weighs 2.
  EXPECT_EQ(DigitoCNPJ(1, "000100000000"), 9);
}

TEST(DigitosDoTexto, ReadsFixedWidthNumbers) {
  // The limit of 14 ends after "and", so the final 99 is not seen and the digits kept are
  // 15082014.
  const DigitosDoTexto d("15/08/2014 and more digits 99", 14);
  EXPECT_EQ(d.Quantos(), 8);
  EXPECT_EQ(d.Numero(0, 2), 15);
  EXPECT_EQ(d.Numero(4, 4), 2014);
  EXPECT_EQ(d.Numero(6, 4), 1400);  // missing digits read as 0
  EXPECT_EQ(DigitosDoTexto(nullptr, 14).Quantos(), 0);
}

}  // namespace
