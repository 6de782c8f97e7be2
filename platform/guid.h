// Text form of GUIDs, their parsing, creation and hashing.
//
// The text form is the platform's registry form, always with braces and
// upper-case hexadecimal: "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}". Parsing is
// strict: exactly that shape (38 characters, braces and hyphens in place),
// hexadecimal digits in either case, nothing before or after.
//
// REQUIRES: pointers passed are valid or null where a function says so.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/win_types.h"

// Length of the braced text form, without the terminating NUL.
constexpr int kGuidTextLength = 38;

// Writes the braced text form and a NUL into buffer; returns the characters
// written including the NUL (39), or 0 when size is below 39 (nothing written).
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);

// Parse the braced text form. A null text gives GUID_NULL; a null out pointer
// gives E_INVALIDARG; malformed text gives CO_E_CLASSSTRING (CLSIDFromString)
// or E_INVALIDARG (IIDFromString). On failure *out is unchanged.
// Program ids are not looked up.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* out);
HRESULT IIDFromString(LPCOLESTR text, IID* out);

// A new random GUID (version 4).
HRESULT CoCreateGuid(GUID* out);

namespace vq::platform {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string GuidToString(const GUID& guid);

// True and *out set when text is exactly a braced GUID; else false, *out unchanged.
bool ParseGuid(std::string_view text, GUID* out);
bool ParseGuid(std::u16string_view text, GUID* out);

struct GuidHash {
  std::size_t operator()(const GUID& guid) const noexcept;
};

}  // namespace vq::platform

template <>
struct std::hash<GUID> {
  std::size_t operator()(const GUID& guid) const noexcept { return vq::platform::GuidHash{}(guid); }
};
