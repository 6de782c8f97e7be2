/*
 * Converts GUIDs between their binary form, 16 bytes in text order and the braced text, and also
 * creates and hashes them. The byte array is the common middle step: formatting, parsing, creation
 * and hashing go through it, so the order of the fields is settled in one pair of functions. One
 * template each for writing and parsing serves both 8-bit and 16-bit text, and the public
 * functions add the null checks and error codes.
 */
#include "platform/guid.h"

#include <random>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The 16 bytes in text order: Data1, Data2 and Data3 as numbers (most
// significant first), then Data4 as it is stored.
void BytesInTextOrder(const GUID& guid, std::uint8_t (&bytes)[16]) {
  // Shifts of 24, 16, 8 and 0 take the most significant byte first, whatever byte order the
  // machine uses.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (24 - 8 * i));
  bytes[4] = static_cast<std::uint8_t>(guid.Data2 >> 8);
  bytes[5] = static_cast<std::uint8_t>(guid.Data2);
  bytes[6] = static_cast<std::uint8_t>(guid.Data3 >> 8);
  bytes[7] = static_cast<std::uint8_t>(guid.Data3);
  for (int i = 0; i < 8; ++i) bytes[8 + i] = guid.Data4[i];
}

// The exact inverse of BytesInTextOrder; a change to one needs the same change to the other.
GUID GuidFromBytesInTextOrder(const std::uint8_t (&bytes)[16]) {
  GUID guid{};
  for (int i = 0; i < 4; ++i) guid.Data1 = (guid.Data1 << 8) | bytes[i];
  guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

// Writes the 38 characters of the braced form.
template <typename Char>
void FormatGuid(const GUID& guid, Char* out) {
  // The caller provides room for 38 characters: 32 digits, 4 hyphens and 2 braces. No NUL is
  // written.
  std::uint8_t bytes[16];
  BytesInTextOrder(guid, bytes);
  int pos = 0;
  out[pos++] = '{';
  for (int i = 0; i < 16; ++i) {
    // Hyphens go before bytes 4, 6, 8 and 10, which gives digit groups of 8, 4, 4, 4 and 12.
    if (i == 4 || i == 6 || i == 8 || i == 10) out[pos++] = '-';
    out[pos++] = static_cast<Char>(kHexDigits[bytes[i] >> 4]);
    out[pos++] = static_cast<Char>(kHexDigits[bytes[i] & 0xF]);
  }
  out[pos++] = '}';
}

// Taking char32_t lets both character types use it. A negative char becomes a very large value and
// falls through to -1.
int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

template <typename Char>
bool Parse(std::basic_string_view<Char> text, GUID* out) {
  // The exact length is what keeps the unchecked indexing below within the text.
  if (out == nullptr || text.size() != static_cast<std::size_t>(kGuidTextLength)) return false;
  if (text.front() != '{' || text.back() != '}') return false;
  std::uint8_t bytes[16];
  std::size_t pos = 1;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      if (text[pos++] != '-') return false;
    }
    // The two reads must stay separate statements, because each advances pos and the high digit
    // comes first. "6F" gives 6 and 15, hence 0x6F.
    const int high = HexValue(text[pos++]);
    const int low = HexValue(text[pos++]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  *out = GuidFromBytesInTextOrder(bytes);
  return true;
}

// Stops after 39 characters, so a long text is not scanned to its end; the result 39 already fails
// the length check in Parse.
std::size_t OleLength(LPCOLESTR text) {
  // Only the first kGuidTextLength + 1 characters matter: anything longer is malformed.
  std::size_t n = 0;
  while (n <= static_cast<std::size_t>(kGuidTextLength) && text[n] != 0) ++n;
  return n;
}

// The caller chooses the error for malformed text, the one point in which CLSIDFromString and
// IIDFromString differ.
HRESULT ParseOle(LPCOLESTR text, GUID* out, HRESULT malformed) {
  if (out == nullptr) return E_INVALIDARG;
  if (text == nullptr) {
    *out = GUID_NULL;
    return S_OK;
  }
  return Parse(std::u16string_view(text, OleLength(text)), out) ? S_OK : malformed;
}

}  // namespace

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size) {
  // Needs room for the 38 characters and the NUL; a smaller buffer is left untouched.
  if (buffer == nullptr || size < kGuidTextLength + 1) return 0;
  FormatGuid(guid, buffer);
  buffer[kGuidTextLength] = 0;
  return kGuidTextLength + 1;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* out) { return ParseOle(text, out, CO_E_CLASSSTRING); }

HRESULT IIDFromString(LPCOLESTR text, IID* out) { return ParseOle(text, out, E_INVALIDARG); }

HRESULT CoCreateGuid(GUID* out) {
  if (out == nullptr) return E_INVALIDARG;
  std::random_device source;
  std::uint8_t bytes[16];
  // Four 32-bit words fill the 16 bytes.
  for (int i = 0; i < 16; i += 4) {
    const std::uint32_t word = source();
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // Byte 6 is the high byte of Data3, so its upper half is the first digit of the third group:
  // 0xAB becomes 0x4B. Byte 8 keeps its lower six bits, and the fourth group then starts with 8,
  // 9, A or B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
  *out = GuidFromBytesInTextOrder(bytes);
  return S_OK;
}

namespace vq::platform {

std::string GuidToString(const GUID& guid) {
  // The string is sized first because FormatGuid writes into it in place; its 38 characters leave
  // the string's own terminator alone.
  std::string text(static_cast<std::size_t>(kGuidTextLength), '\0');
  FormatGuid(guid, text.data());
  return text;
}

bool ParseGuid(std::string_view text, GUID* out) { return Parse(text, out); }

bool ParseGuid(std::u16string_view text, GUID* out) { return Parse(text, out); }

// Hashes the bytes in text order instead of the memory of the structure, so equal GUIDs give equal
// hashes regardless of the machine's byte order.
std::size_t GuidHash::operator()(const GUID& guid) const noexcept {
  std::uint8_t bytes[16];
  BytesInTextOrder(guid, bytes);
  // FNV-1a over the 16 bytes.
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 1099511628211ull;
  }
  // Where size_t has 32 bits, the lower half of the hash is kept.
  return static_cast<std::size_t>(hash);
}

}  // namespace vq::platform
