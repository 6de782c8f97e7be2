/*
 * Checks the packed bytes and the text read back from them, through two helpers that size the
 * buffers from n. The cases cover the sixteen half-byte values, early ends and texts longer than
 * the width.
 */
#include "foundation/numbers/bcd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> Compacta(const char* texto, int n) {
  // The 0x77 filling makes a half-byte that was left unwritten show up in the comparison.
  std::vector<BYTE> bytes(static_cast<std::size_t>(n), 0x77);
  CompactaBCD(texto, bytes.data(), n);
  return bytes;
}

std::string Descompacta(const std::vector<BYTE>& bytes) {
  const int n = static_cast<int>(bytes.size());
  std::string texto(static_cast<std::size_t>(2 * n + 1), 'x');
  DescompactaBCD(texto.data(), bytes.data(), n);
  // Going through c_str() cuts the result at the first NUL, as a reader of the C text would see
  // it.
  return texto.c_str();
}

TEST(BCD, PacksAClassification) {
  std::vector<BYTE> esperado = {0x1E, 0x1E, 0x01};
  // Six characters fill three bytes; the other eleven of the 14 are pure end marks.
  esperado.resize(14, 0xAA);
  EXPECT_EQ(Compacta("1.1.01", 14), esperado);
  EXPECT_EQ(Descompacta(esperado), "1.1.01");
}

TEST(BCD, EveryHalfByteValue) {
  EXPECT_EQ(Compacta("0123456789 ;<-./", 8),
            (std::vector<BYTE>{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
  // Other characters give their low four bits.
  EXPECT_EQ(Compacta("A#", 1), (std::vector<BYTE>{0x13}));
  // A is left out here because it unpacks to a NUL and would end the text early.
  std::string todos = Descompacta({0x01, 0x23, 0x45, 0x67, 0x89, 0xBC, 0xDE, 0xF0});
  EXPECT_EQ(todos, "0123456789;<-./0");
}

TEST(BCD, ShortTextsEndWithTheEndMarkAndReadNothingBeyond) {
  // The text stops at its terminator; what follows in memory is never read.
  const char texto[] = {'1', '2', '3', '\0', '9', '9'};
  const auto bytes = Compacta(texto, 3);
  EXPECT_EQ(bytes, (std::vector<BYTE>{0x12, 0x3A, 0xAA}));
  EXPECT_EQ(Descompacta(bytes), "123");
  EXPECT_EQ(Compacta("", 2), (std::vector<BYTE>{0xAA, 0xAA}));
  EXPECT_EQ(Compacta(nullptr, 1), (std::vector<BYTE>{0xAA}));
  // A blank inside the text ends it when read back.
  EXPECT_EQ(Descompacta(Compacta("1 2", 2)), "1");
}

TEST(BCD, LongerTextsAreCutToTheWidth) {
  EXPECT_EQ(Compacta("123456", 2), (std::vector<BYTE>{0x12, 0x34}));
  EXPECT_EQ(Descompacta({0x12, 0x34}), "1234");
}

}  // namespace
