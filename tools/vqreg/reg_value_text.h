// How vqreg shows and reads registry values as text, the way the platform's
// reg command does: type names ("REG_SZ"...), data as text (strings as they
// are, multi-strings joined by a separator, 32-bit numbers as 0x hex, other
// data as upper-case hex digits).
//
// Texts here are Windows-1252 bytes, like the stored data; converting to and
// from the terminal's UTF-8 is the caller's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace vq::tools {

// "REG_SZ" for REG_SZ...; "REG_UNKNOWN(n)" for a type without a name.
std::string RegTypeName(DWORD type);
// The type of a name (without case), for REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ, REG_DWORD, REG_BINARY and REG_NONE.
std::optional<DWORD> RegTypeFromName(std::string_view name);

// Stored data as text; multi-string items are joined with `separator`.
std::string FormatRegData(DWORD type, std::string_view data, std::string_view separator = "\\0");

// Text given by a user as the data to store: strings get their NUL, a
// multi-string is split at `separator` and ends with an extra NUL, a 32-bit
// number is decimal or 0x hex, binary data is hex digits. Null for text that
// is not valid for the type (or an empty separator).
std::optional<std::string> ParseRegData(DWORD type, std::string_view text, std::string_view separator = "\\0");

}  // namespace vq::tools
