/*
 * Checks the conversions in both directions, first over the whole byte range and then on chosen
 * characters and broken input. Round trips alone would miss an error made the same way in both
 * directions, so the case tables also pin exact values. The BSTR tests cover length, null and
 * embedded NULs, and free each string they allocate.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bstr.h"

namespace {

using namespace vq::platform;

std::string AllBytes() {
  std::string all;
  // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  return all;
}

TEST(TextEncoding, EveryWindows1252ByteRoundTrips) {
  const std::string all = AllBytes();
  EXPECT_EQ(Cp1252FromUtf16(Utf16FromCp1252(all)), all);
  EXPECT_EQ(Cp1252FromUtf8(Utf8FromCp1252(all)), all);
  BSTR bstr = BstrFromCp1252(all);
  // The text includes byte 0, so a length of 256 also shows that the NUL did not end the string.
  EXPECT_EQ(SysStringLen(bstr), 256u);
  EXPECT_EQ(Cp1252FromBstr(bstr), all);
  SysFreeString(bstr);
}

TEST(TextEncoding, SpecialCharacters) {
  struct Case {
    unsigned char byte;
    char16_t unicode;
    const char* utf8;
  } cases[] = {
      {0x80, u'€', "€"}, {0x8A, u'Š', "Š"}, {0x8C, u'Œ', "Œ"},  {0x93, u'“', "“"},
      {0x96, u'–', "–"}, {0x99, u'™', "™"}, {0x9F, u'Ÿ', "Ÿ"},  {0xA0, 0xA0, "\u00A0"},
      {0xAA, u'ª', "ª"}, {0xBA, u'º', "º"}, {0xC7, u'Ç', "Ç"},  {0xE7, u'ç', "ç"},
      {0xE3, u'ã', "ã"}, {0xC3, u'Ã', "Ã"}, {0xF5, u'õ', "õ"},  {0xE9, u'é', "é"},
      {0xEA, u'ê', "ê"}, {0xFA, u'ú', "ú"}, {0xFF, u'ÿ', "ÿ"},
      // The five bytes left undefined keep their own value.
      {0x81, 0x81, "\u0081"}, {0x8D, 0x8D, "\u008D"}, {0x8F, 0x8F, "\u008F"},
      {0x90, 0x90, "\u0090"}, {0x9D, 0x9D, "\u009D"},
  };
  // Each row is checked in both directions for UTF-16 and UTF-8. The byte value is printed on
  // failure to identify the row.
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(UnicodeFromCp1252(c.byte), c.unicode) << int{c.byte};
    EXPECT_EQ(Cp1252FromUnicode(c.unicode), byte[0]) << int{c.byte};
    EXPECT_EQ(Utf8FromCp1252(byte), c.utf8) << int{c.byte};
    EXPECT_EQ(Cp1252FromUtf8(c.utf8), byte) << int{c.byte};
  }
  // A hex escape swallows the hex digits after it, so new text must not put a letter from a to f
  // or a digit directly behind one; here v, o and a space end them.
  EXPECT_EQ(Utf8FromCp1252("Respons\xE1vel pela emiss\xE3o: Concei\xE7\xE3o \x80 1,00"),
            "Responsável pela emissão: Conceição € 1,00");
}

TEST(TextEncoding, CharactersOutsideWindows1252BecomeQuestionMarks) {
  // The first two characters have no Windows-1252 byte and give one '?' each, however many UTF-8
  // bytes they take.
  EXPECT_EQ(Cp1252FromUtf8("Ω≠ação"), "??a\xE7\xE3o");
  EXPECT_EQ(Cp1252FromUtf16(u"\u0080\u009F"), "??");  // C1 controls with a 1252 character of their own
  EXPECT_EQ(Cp1252FromUtf16(u"a\U0001F600b"), "a?b");  // one '?' for a surrogate pair
  EXPECT_EQ(Cp1252FromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "?x");
}

TEST(TextEncoding, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"a\x80z", u"a\uFFFDz"},                       // lone continuation byte
      {"a\xC3", u"a\uFFFD"},                         // cut at the end
      {"\xC3z", u"\uFFFDz"},                         // cut before an ASCII byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                 // overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},       // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},       // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82z", u"\uFFFDz"},                     // a cut three-byte sequence counts once
      {"\xFF\xFE", u"\uFFFD\uFFFD"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC3\xA7", u"ç"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.in), c.out) << c.in;
  // A lone low surrogate becomes U+FFFD, whose UTF-8 form is EF BF BD.
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8FromUtf16(u"ç\U0001F600"), "ç\U0001F600");
}

TEST(TextEncoding, BstrEdges) {
  BSTR bstr = BstrFromUtf8("Conceição");
  EXPECT_EQ(BstrView(bstr), u"Conceição");
  EXPECT_EQ(Utf8FromBstr(bstr), "Conceição");
  EXPECT_EQ(Cp1252FromBstr(bstr), "Concei\xE7\xE3o");
  SysFreeString(bstr);
  EXPECT_EQ(Cp1252FromBstr(nullptr), "");
  EXPECT_EQ(Utf8FromBstr(nullptr), "");
  // The explicit length of 3 is needed because a string built from the bare literal would stop at
  // the NUL and hold just "a".
  const std::string with_nul("a\0b", 3);
  bstr = BstrFromCp1252(with_nul);
  EXPECT_EQ(Cp1252FromBstr(bstr), with_nul);
  SysFreeString(bstr);
}

}  // namespace
