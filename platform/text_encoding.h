// Conversions between the system's 8-bit Windows-1252 text, UTF-16 (BSTRs)
// and UTF-8 (terminal, toolkit, rendered reports).
//
// Windows-1252 maps 0x80-0x9F to its own characters (0x80 is the euro sign);
// the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same value, so every byte round-trips. A character that
// Windows-1252 has no byte for becomes '?'. Malformed UTF-8 and lone UTF-16
// surrogates become U+FFFD (one per maximal malformed sequence), or '?' when
// the target is Windows-1252. Nothing depends on the process locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace vq::platform {

// One Windows-1252 byte as a Unicode character.
char16_t UnicodeFromCp1252(unsigned char byte);
// The Windows-1252 byte of a Unicode character, or '?' when it has none.
char Cp1252FromUnicode(char32_t code_point);

std::u16string Utf16FromCp1252(std::string_view text);
std::string Cp1252FromUtf16(std::u16string_view text);
std::string Utf8FromCp1252(std::string_view text);
std::string Cp1252FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

// BSTR edges. The BSTR returned is the caller's to free (null when the
// allocation fails); a null BSTR reads as the empty text.
BSTR BstrFromCp1252(std::string_view text);
std::string Cp1252FromBstr(BSTR bstr);
BSTR BstrFromUtf8(std::string_view text);
std::string Utf8FromBstr(BSTR bstr);

}  // namespace vq::platform
