/*
 * Allocates, measures, resizes and frees length-prefixed strings. The allocating functions go
 * through Allocate, which returns a pointer just past the byte count; PrefixOf steps back to that
 * count for reading the length and for freeing the block. The resizing functions build the new
 * string first and free the old one only once that has succeeded.
 */
#include "platform/bstr.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);
// Room after the characters: a NUL character, plus one byte so that an odd
// byte length still ends in a whole NUL character.
constexpr std::size_t kSuffix = sizeof(OLECHAR) + 1;
// Keeps the whole block, prefix and suffix included, within 32 bits: 4294967295 - 4 - 3 =
// 4294967288 bytes of text.
constexpr std::uint64_t kMaxBytes = std::numeric_limits<std::uint32_t>::max() - kPrefix - kSuffix;

std::uint32_t* PrefixOf(BSTR bstr) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(bstr) - kPrefix);
}

// A zero-filled BSTR of byte_length bytes, or null.
BSTR Allocate(std::uint64_t byte_length) {
  if (byte_length > kMaxBytes) return nullptr;
  const std::size_t total = kPrefix + static_cast<std::size_t>(byte_length) + kSuffix;
  // The zero fill supplies the terminator and the NULs promised for a null source, so callers copy
  // only the text.
  void* block = std::calloc(1, total);
  if (block == nullptr) return nullptr;
  auto* prefix = static_cast<std::uint32_t*>(block);
  *prefix = static_cast<std::uint32_t>(byte_length);
  return reinterpret_cast<BSTR>(static_cast<char*>(block) + kPrefix);
}

std::size_t Length(LPCOLESTR text) {
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

BSTR SysAllocStringLen(LPCOLESTR text, UINT length) {
  // Widened before multiplying: 0x80000000 characters would wrap to 0 bytes in 32 bits and pass
  // the limit.
  BSTR bstr = Allocate(std::uint64_t{length} * sizeof(OLECHAR));
  if (bstr != nullptr && text != nullptr && length != 0) std::memcpy(bstr, text, length * sizeof(OLECHAR));
  return bstr;
}

BSTR SysAllocString(LPCOLESTR text) {
  if (text == nullptr) return nullptr;
  const std::size_t n = Length(text);
  if (n > std::numeric_limits<UINT>::max()) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(n));
}

BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length) {
  BSTR bstr = Allocate(length);
  if (bstr != nullptr && bytes != nullptr && length != 0) std::memcpy(bstr, bytes, length);
  return bstr;
}

UINT SysStringByteLen(BSTR bstr) { return bstr == nullptr ? 0 : *PrefixOf(bstr); }

// An odd last byte is not counted: 3 bytes give 1 character.
UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / sizeof(OLECHAR); }

void SysFreeString(BSTR bstr) {
  if (bstr != nullptr) std::free(PrefixOf(bstr));
}

INT SysReAllocStringLen(BSTR* bstr, LPCOLESTR text, UINT length) {
  if (bstr == nullptr) return FALSE;
  // Copy before freeing: text may point into the old string.
  BSTR fresh = SysAllocStringLen(text, length);
  if (fresh == nullptr) return FALSE;
  // The rest of fresh is already zero, so growing "bil" to 5 copies 3 characters and leaves 2
  // NULs.
  if (text == nullptr && *bstr != nullptr) {
    const UINT kept = std::min(length, SysStringLen(*bstr));
    std::memcpy(fresh, *bstr, kept * sizeof(OLECHAR));
  }
  SysFreeString(*bstr);
  *bstr = fresh;
  return TRUE;
}

INT SysReAllocString(BSTR* bstr, LPCOLESTR text) {
  if (bstr == nullptr) return FALSE;
  BSTR fresh = SysAllocString(text);
  // Null from a null text is a valid result; only null from a real text is a failure.
  if (fresh == nullptr && text != nullptr) return FALSE;
  SysFreeString(*bstr);
  *bstr = fresh;
  return TRUE;
}
