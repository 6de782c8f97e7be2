/*
 * Converts text between Windows-1252, UTF-16 and UTF-8 through single code points. A decoder walks
 * the input and hands each code point to a sink, which appends it in the target encoding;
 * Windows-1252 input needs no decoder, as one byte is one character. The decoders replace
 * malformed input before the sink sees it, so the appenders get valid code points and do no checks
 * of their own. The BSTR functions go through UTF-16 and add just the allocation or the view.
 */
#include "platform/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/bstr.h"

namespace vq::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Unicode of the bytes 0x80-0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Calls sink(code point) for each character of UTF-8 text. Each maximal
// malformed subsequence gives one U+FFFD, and decoding resumes at the first
// byte that cannot continue it.
template <typename Sink>
void DecodeUtf8(std::string_view text, Sink sink) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    // The cast keeps bytes from 0x80 up positive where char is signed; otherwise they would pass
    // the ASCII test below.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      sink(static_cast<char32_t>(lead));
      ++i;
      continue;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    // Range allowed for the next byte. Some lead bytes narrow it for the first continuation byte,
    // which is enough to exclude overlong forms, surrogates and values above U+10FFFF without
    // checking the finished code point.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      // A stray continuation byte, 0xC0, 0xC1 or 0xF5 and above cannot start a character, so each
      // such byte is replaced by itself.
      sink(kReplacement);
      ++i;
      continue;
    }
    ++i;
    bool complete = true;
    for (std::size_t k = 0; k < extra; ++k) {
      if (i >= n) {
        complete = false;
        break;
      }
      const auto next = static_cast<unsigned char>(text[i]);
      // The offending byte is not consumed: i still points at it and the outer loop reads it as a
      // new lead. E2 82 7A therefore gives one U+FFFD and then 'z'.
      if (next < low || next > high) {
        complete = false;
        break;
      }
      // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and ends as
      // 0x20AC, the euro sign.
      cp = (cp << 6) | (next & 0x3F);
      low = 0x80;
      high = 0xBF;
      ++i;
    }
    sink(complete ? cp : kReplacement);
  }
}

// Calls sink(code point) for each character of UTF-16 text; a lone surrogate
// gives U+FFFD.
template <typename Sink>
void DecodeUtf16(std::u16string_view text, Sink sink) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    // A high surrogate counts as half of a pair only when a low one follows; at the end of the
    // text it falls to the next branch.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      sink(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      sink(kReplacement);
    } else {
      sink(unit);
    }
  }
}

// Expects a code point of at most 0x10FFFF. U+00E7 takes two bytes: 0xC0 | 3 = C3 and 0x80 | 0x27
// = A7.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // The offset leaves 20 bits, ten for each half: 0x1F600 becomes 0xF600, which splits into D83D
    // and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

BSTR BstrFromUtf16(const std::u16string& text) {
  // The length parameter is a UINT, so a longer text is refused here instead of being cut by the
  // cast.
  if (text.size() > std::numeric_limits<UINT>::max()) return nullptr;
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace

char16_t UnicodeFromCp1252(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighBlock[byte - 0x80] : static_cast<char16_t>(byte);
}

char Cp1252FromUnicode(char32_t code_point) {
  // These ranges have equal values in both sets. 0x80-0x9F is left to the table, so U+0081 finds
  // its own slot, while U+0080 finds none because slot 0 holds the euro sign, and becomes '?'.
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) return static_cast<char>(code_point);
  for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
    if (kHighBlock[i] == code_point) return static_cast<char>(0x80 + i);
  }
  return '?';
}

std::u16string Utf16FromCp1252(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(UnicodeFromCp1252(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp1252FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  DecodeUtf16(text, [&out](char32_t cp) { out.push_back(Cp1252FromUnicode(cp)); });
  return out;
}

std::string Utf8FromCp1252(std::string_view text) {
  std::string out;
  // A lower bound: a character from 0x80 up takes two or three bytes in UTF-8, so the string may
  // still grow.
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, UnicodeFromCp1252(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp1252FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  DecodeUtf8(text, [&out](char32_t cp) { out.push_back(Cp1252FromUnicode(cp)); });
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  DecodeUtf16(text, [&out](char32_t cp) { AppendUtf8(out, cp); });
  return out;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input, since no byte yields more than one UTF-16 unit: four bytes make at most
  // a surrogate pair.
  out.reserve(text.size());
  DecodeUtf8(text, [&out](char32_t cp) { AppendUtf16(out, cp); });
  return out;
}

BSTR BstrFromCp1252(std::string_view text) { return BstrFromUtf16(Utf16FromCp1252(text)); }

std::string Cp1252FromBstr(BSTR bstr) { return Cp1252FromUtf16(BstrView(bstr)); }

BSTR BstrFromUtf8(std::string_view text) { return BstrFromUtf16(Utf16FromUtf8(text)); }

std::string Utf8FromBstr(BSTR bstr) { return Utf8FromUtf16(BstrView(bstr)); }

}  // namespace vq::platform
