/*
 * Checks the text conversions in both directions without touching a registry. Valid pairs of text
 * and bytes are run through parsing and formatting, then come inputs that don't return to the same
 * text, texts that must be refused, and the type names.
 */
#include "tools/vqreg/reg_value_text.h"

#include <gtest/gtest.h>

#include "platform/registry.h"

namespace vq::tools {
namespace {

struct Case {
  DWORD type;
  const char* text;
  std::string data;
};

TEST(RegValueText, DataParsesAndFormatsBack) {
  const Case cases[] = {
      {REG_SZ, "C:\\VQ\\", std::string("C:\\VQ\\\0", 7)},
      {REG_SZ, "", std::string("\0", 1)},
      {REG_EXPAND_SZ, "%TEMP%", std::string("%TEMP%\0", 7)},
      {REG_MULTI_SZ, "um\\0dois", std::string("um\0dois\0\0", 9)},
      {REG_MULTI_SZ, "", std::string("\0", 1)},
      {REG_DWORD, "0x1f", std::string("\x1f\0\0\0", 4)},
      {REG_DWORD, "0xffffffff", std::string("\xff\xff\xff\xff", 4)},
      {REG_BINARY, "00FF10", std::string("\x00\xFF\x10", 3)},
      {REG_BINARY, "", std::string()},
      {REG_NONE, "AB", std::string("\xAB", 1)},
  };
  for (const Case& c : cases) {
    // The default separator is two characters, a backslash and a zero, so "um\\0dois" in the table
    // holds no NUL byte.
    std::optional<std::string> data = ParseRegData(c.type, c.text);
    ASSERT_TRUE(data) << c.text;
    EXPECT_EQ(*data, c.data) << c.text;
    // Formats the expected bytes rather than the parsed ones, so matching mistakes in both
    // directions can't hide each other.
    EXPECT_EQ(FormatRegData(c.type, c.data), c.text);
  }
  // These don't round-trip as typed: 31 would be shown as 0x1f, and abcd as ABCD.
  EXPECT_EQ(ParseRegData(REG_DWORD, "31"), std::string("\x1f\0\0\0", 4));
  EXPECT_EQ(ParseRegData(REG_BINARY, "abcd"), std::string("\xAB\xCD", 2));
  EXPECT_EQ(ParseRegData(REG_MULTI_SZ, "a;b", ";"), std::string("a\0b\0\0", 5));
  EXPECT_EQ(FormatRegData(REG_MULTI_SZ, std::string("a\0b", 3)), "a\\0b");   // without its end
  EXPECT_EQ(FormatRegData(REG_SZ, std::string("abc")), "abc");              // without a NUL
  EXPECT_EQ(FormatRegData(REG_DWORD, std::string("\x01\x02", 2)), "0102");  // not 4 bytes
}

TEST(RegValueText, InvalidDataIsRefused) {
  // The data field stays empty and is not read here. 4294967296 and 0x100000000 are the same
  // number, one above the largest DWORD.
  const Case cases[] = {
      {REG_DWORD, "", {}},          {REG_DWORD, "-1", {}},    {REG_DWORD, "4294967296", {}},
      {REG_DWORD, "0x100000000", {}}, {REG_DWORD, "12a", {}},   {REG_DWORD, "0x", {}},
      {REG_BINARY, "ABC", {}},      {REG_BINARY, "GG", {}},   {REG_MULTI_SZ, "a\\0\\0b", {}},
      {REG_MULTI_SZ, "a\\0", {}},   {REG_MULTI_SZ, "\\0a", {}},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseRegData(c.type, c.text)) << RegTypeName(c.type) << " " << c.text;
  EXPECT_FALSE(ParseRegData(REG_MULTI_SZ, "a", ""));
}

TEST(RegValueText, TypeNames) {
  for (DWORD type : {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ}) {
    EXPECT_EQ(RegTypeFromName(RegTypeName(type)), type);
  }
  EXPECT_EQ(RegTypeFromName("reg_dword"), REG_DWORD);
  EXPECT_FALSE(RegTypeFromName("REG_QWORD"));
  // 11 has no row in the type table, so the number itself is shown.
  EXPECT_EQ(RegTypeName(11), "REG_UNKNOWN(11)");
}

}  // namespace
}  // namespace vq::tools
