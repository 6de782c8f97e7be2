/*
 * Checks the number notation through a table of texts, the character classes behind it, and the
 * CRC with its different starting values.
 */
#include "foundation/numbers/vq_valida_numero.h"

#include <gtest/gtest.h>

#include "foundation/numbers/vq_crc32.h"

namespace {

TEST(ValidaNumero, FamilyNotation) {
  // The last separator decides the reading: "1.2345" is 1 with four decimals and passes, while in
  // "12.34,5" the dot opens a group that has only two digits.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"1.234,56", true}, {"1234,5", true},   {"1.234", true},     {"12.34,5", false},
      {"12,", false},     {" 1", false},      {"1 ", false},       {"   ", true},
      {"", true},         {"-1.234.567,89", true}, {"+12", true},  {"--1", false},
      {"1.2345", true},  {"1234.567,1", false}, {",5", false},     {".5", false},
      {"1,2.345", false}, {"abc", false},     {"12,3.456", false}, {"1,234.567", false},
      {"1\xE9", false},   {"0,0001", true},   {"1,", false},       {"-", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidaNumero(c.text), c.valid) << '"' << c.text << '"';
}

TEST(ValidaNumero, CharacterClasses) {
  EXPECT_EQ(ClasseCaractereNumero('7'), 0);
  EXPECT_EQ(ClasseCaractereNumero('.'), 1);
  EXPECT_EQ(ClasseCaractereNumero('-'), 2);
  EXPECT_EQ(ClasseCaractereNumero('+'), 2);
  EXPECT_EQ(ClasseCaractereNumero(','), 3);
  // This byte is negative where char is signed, yet must still give a valid table column.
  EXPECT_EQ(ClasseCaractereNumero('\xE9'), 3);
}

TEST(CalculaCRC32, WithoutFinalInversion) {
  EXPECT_EQ(CalculaCRC32("abc", 3), 0xCA6598D0u);
  // Starting from all ones and inverting the result gives the common CRC-32.
  EXPECT_EQ(~CalculaCRC32("abc", 3, 0xFFFFFFFFu), 0x352441C2u);
  EXPECT_EQ(CalculaCRC32(nullptr, 0), 0u);
  // With no bytes to process, the starting value comes back unchanged.
  EXPECT_EQ(CalculaCRC32("", 0, 0x1234u), 0x1234u);
  // Continuing from a partial result is the same as one pass.
  EXPECT_EQ(CalculaCRC32("bc", 2, CalculaCRC32("a", 1)), CalculaCRC32("abc", 3));
}

}  // namespace
