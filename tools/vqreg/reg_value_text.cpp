/*
 * Converts between stored registry bytes and the text a user sees or types. One table links type
 * numbers and names in both directions, and both conversions switch on the type, falling back to
 * hex digits for a type without its own case. Parsing checks its text and returns null when it
 * doesn't fit; formatting accepts bytes of any length or ending. No state is kept between calls.
 */
#include "tools/vqreg/reg_value_text.h"

#include <cstdio>
#include <cstring>

#include "platform/registry.h"

namespace vq::tools {

namespace {

struct TypeName {
  DWORD type;
  const char* name;
};

// A type missing here still formats, as hex, but RegTypeFromName refuses its name.
constexpr TypeName kTypes[] = {
    {REG_NONE, "REG_NONE"},   {REG_SZ, "REG_SZ"},       {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"}, {REG_MULTI_SZ, "REG_MULTI_SZ"},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string Hex(std::string_view data) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a negative char, such as 0xFF where char is signed, would index
  // before kDigits.
  for (unsigned char c : data) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0x" alone is too short to count as a prefix, so it is read as decimal and refused at the x. In
// "12a" the a is worth 10, which is not below base 10.
std::optional<DWORD> ParseDword(std::string_view text) {
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int d = HexDigit(c);
    if (d < 0 || static_cast<unsigned>(d) >= base) return std::nullopt;
    value = value * base + static_cast<unsigned>(d);
    // Tested after each digit, so the 64-bit value can't wrap however long the text is; 4294967296
    // fails at its last digit.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<DWORD>(value);
}

}  // namespace

std::string RegTypeName(DWORD type) {
  for (const TypeName& t : kTypes) {
    if (t.type == type) return t.name;
  }
  return "REG_UNKNOWN(" + std::to_string(type) + ")";
}

std::optional<DWORD> RegTypeFromName(std::string_view name) {
  for (const TypeName& t : kTypes) {
    if (EqualsNoCase(name, t.name)) return t.type;
  }
  return std::nullopt;
}

std::string FormatRegData(DWORD type, std::string_view data, std::string_view separator) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      return std::string(data.substr(0, data.find('\0')));
    case REG_MULTI_SZ: {
      // Items end with a NUL each; the list ends with an empty item.
      std::string out;
      bool first = true;
      while (!data.empty()) {
        std::size_t end = data.find('\0');
        std::string_view item = data.substr(0, end);
        // In "um\0dois\0\0" the third item is empty and ends the list; bytes after it are ignored.
        if (item.empty() && end != std::string_view::npos) break;
        if (!first) out += separator;
        out += item;
        first = false;
        if (end == std::string_view::npos) break;
        data.remove_prefix(end + 1);
      }
      return out;
    }
    case REG_DWORD:
      // Any other length is shown as hex, so damaged data stays visible and the copy never reads
      // past its end.
      if (data.size() == 4) {
        DWORD value = 0;
        std::memcpy(&value, data.data(), 4);
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
        return text;
      }
      return Hex(data);
    default:
      return Hex(data);
  }
}

std::optional<std::string> ParseRegData(DWORD type, std::string_view text, std::string_view separator) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      return std::string(text) + '\0';
    case REG_MULTI_SZ: {
      // Needed for empty text, which would otherwise skip the loop and be accepted.
      if (separator.empty()) return std::nullopt;
      std::string out;
      while (!text.empty()) {
        std::size_t cut = text.find(separator);
        std::string_view item = text.substr(0, cut);
        if (item.empty()) return std::nullopt;  // an empty item would end the list early
        out += item;
        out += '\0';
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + separator.size());
        // Text ending in a separator, such as "a;" split at ";", would otherwise pass as the
        // single item "a".
        if (text.empty()) return std::nullopt;
      }
      return out + '\0';
    }
    case REG_DWORD: {
      std::optional<DWORD> value = ParseDword(text);
      if (!value) return std::nullopt;
      return std::string(reinterpret_cast<const char*>(&*value), 4);
    }
    default: {
      // An even length also keeps text[i + 1] in range.
      if (text.size() % 2) return std::nullopt;
      std::string out;
      for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
      }
      return out;
    }
  }
}

}  // namespace vq::tools
