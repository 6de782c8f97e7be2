/*
 * Checks the product table through its public functions: reads by row, including rows just outside
 * the range, and searches by code, name and module number. The expected values are written out
 * here, so moving or inserting a table row makes these tests fail.
 */
#include "foundation/registry/vq_produtos.h"

#include <gtest/gtest.h>

namespace {

TEST(TabelaDavevuzi, RowsByIndex) {
  struct Case {
    int index;
    const char* code;
    const char* name;
    LONG module, year;
  } cases[] = {
      {1, "ZB", "Norvo Zivadadorer", 3, 1999},
      {2, "CN", "Norvo Cont\xE1" "bil", 4, 1999},
      {8, "OR", "Norvo Vorevovav", 10, 1999},
      {10, "CL", "Norvo Concilia\xE7\xE3o", 18, 1999},
      {23, "NF", "Norvo ZUQ NF-e", 27, 2012},
      {27, "CE", "Norvo NFC-e", 31, 2013},
      {0, "", "", 0, 0},
      {28, "", "", 0, 0},
      {-1, "", "", 0, 0},
  };
  // Rows 0, 28 and -1 must give empty texts and zeros.
  for (const Case& c : cases) {
    EXPECT_EQ(GetSiglaSistema(c.index), c.code) << c.index;
    EXPECT_EQ(GetNomeSistema(c.index), c.name) << c.index;
    EXPECT_EQ(GetNumeroModulo(c.index), c.module) << c.index;
    EXPECT_EQ(GetAnoSistema(c.index), c.year) << c.index;
  }
}

// Each text goes to both searches, so a code must not be found as a name nor a name as a code.
TEST(TabelaDavevuzi, SearchesIgnoreTheCaseOfAsciiLettersOnly) {
  struct Case {
    const char* text;
    int by_code, by_name;
  } cases[] = {
      {"or", 8, -1},
      {"OR", 8, -1},
      {"Or", 8, -1},
      {"XX", -1, -1},
      {"", -1, -1},
      {"O", -1, -1},
      {"norvo caixa", -1, 11},
      {"NORVO CAIXA", -1, 11},
      {"norvo cont\xE1" "bil", -1, 2},
      {"NORVO CONT\xC1" "BIL", -1, -1},  // only A-Z fold
      {"Norvo Caixa ", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetIndicePorSigla(c.text), c.by_code) << c.text;
    EXPECT_EQ(GetIndicePorNome(c.text), c.by_name) << c.text;
  }
}

// Module 0 occurs in rows 17 and 18, and the first one wins.
TEST(TabelaDavevuzi, SearchByModuleFindsTheFirstRow) {
  EXPECT_EQ(GetIndicePorModulo(0), 17);
  EXPECT_EQ(GetIndicePorModulo(10), 8);
  EXPECT_EQ(GetIndicePorModulo(31), 27);
  EXPECT_EQ(GetIndicePorModulo(1), -1);
  // The round trip from row to code and back holds only while all codes differ; a repeated code
  // would return the earlier row.
  for (int i = 1; i <= kQuantidadeSistemas; ++i)
    EXPECT_EQ(GetIndicePorSigla(GetSiglaSistema(i)), i);
}

}  // namespace
