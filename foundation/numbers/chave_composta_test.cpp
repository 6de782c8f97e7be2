/*
 * Checks the packing and splitting of the two-part key and the 16-bit cut.
 */
#include "foundation/numbers/chave_composta.h"

#include <gtest/gtest.h>

namespace {

TEST(ChaveComposta, PacksTwoParts) {
  // 3 x 4096 + 5 = 12293; static_assert also proves that the function works at compile time.
  static_assert(CompoeChave(5, 3) == 12293);
  EXPECT_EQ(ParteAltaChave(12293), 3u);
  EXPECT_EQ(ParteBaixaChave(12293), 5u);
  const DWORD chave = CompoeChave(4095, 0xFFFFF);
  EXPECT_EQ(chave, 0xFFFFFFFFu);
  EXPECT_EQ(ParteAltaChave(chave), 0xFFFFFu);
  EXPECT_EQ(ParteBaixaChave(chave), 4095u);
  // High bits above the 20th are lost.
  EXPECT_EQ(ParteAltaChave(CompoeChave(1, 0x100001)), 1u);
  EXPECT_EQ(ParaWORD(0x12345), 0x2345);
  EXPECT_EQ(ParaWORD(-1), 0xFFFF);
}

}  // namespace
