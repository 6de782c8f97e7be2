// BSTR: the platform's length-prefixed UTF-16 string (char16_t units).
//
// The allocation holds a 32-bit byte count, then the characters, then a NUL
// character; the BSTR points at the first character. Embedded NULs are kept
// (the length, not a terminator, ends the text). A null BSTR reads as the empty
// text. A request whose byte length does not fit the 32-bit count, or whose
// allocation fails, gives null (the ReAlloc functions: FALSE, *bstr unchanged).
//
// REQUIRES: a BSTR passed in is null or came from these functions and has not
// been freed; a source pointer covers the length given.
#pragma once

#include <string_view>
#include <utility>

#include "platform/win_types.h"

BSTR SysAllocString(LPCOLESTR text);              // null text: null
BSTR SysAllocStringLen(LPCOLESTR text, UINT length);  // null text: length NULs
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length);  // null bytes: zero-filled
UINT SysStringLen(BSTR bstr);      // characters; 0 for null
UINT SysStringByteLen(BSTR bstr);  // bytes; 0 for null
void SysFreeString(BSTR bstr);     // null: nothing
// Replace *bstr by a copy of text (which may point into *bstr). TRUE on success.
INT SysReAllocString(BSTR* bstr, LPCOLESTR text);
// The same with length characters; a null text keeps the old characters that
// fit and fills the rest with NULs.
INT SysReAllocStringLen(BSTR* bstr, LPCOLESTR text, UINT length);

namespace vq::platform {

// The characters of a BSTR (empty for null).
inline std::u16string_view BstrView(BSTR bstr) {
  return bstr == nullptr ? std::u16string_view() : std::u16string_view(bstr, SysStringLen(bstr));
}

// Owns one BSTR and frees it on destruction. Move-only.
class UniqueBstr {
 public:
  UniqueBstr() = default;
  explicit UniqueBstr(BSTR owned) : bstr_(owned) {}
  explicit UniqueBstr(std::u16string_view text)
      : bstr_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  UniqueBstr(const UniqueBstr&) = delete;
  UniqueBstr& operator=(const UniqueBstr&) = delete;
  UniqueBstr(UniqueBstr&& other) noexcept : bstr_(other.release()) {}
  UniqueBstr& operator=(UniqueBstr&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~UniqueBstr() { SysFreeString(bstr_); }

  BSTR get() const { return bstr_; }
  std::u16string_view view() const { return BstrView(bstr_); }
  UINT length() const { return SysStringLen(bstr_); }
  bool is_null() const { return bstr_ == nullptr; }

  // Gives up ownership.
  BSTR release() { return std::exchange(bstr_, nullptr); }
  void reset(BSTR owned = nullptr) { SysFreeString(std::exchange(bstr_, owned)); }
  // Frees the held BSTR and returns the slot for an out parameter.
  BSTR* receive() {
    reset();
    return &bstr_;
  }

 private:
  BSTR bstr_ = nullptr;
};

}  // namespace vq::platform
