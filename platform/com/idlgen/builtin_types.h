// The scalar types an interface definition may name, in the platform's
// spellings (LONG, USHORT, BYTE, CY...) and the definition language's own
// (long, unsigned short, byte, CURRENCY...). Widths are the platform's:
// long is 32 bits.
#pragma once

#include <string>

#include "platform/com/idlgen/idl_model.h"

namespace vq::idl {

// The builtin named by one or two words ("unsigned long"), or null.
const Type* FindBuiltinType(const std::string& name);

// The BSTR type (a parameter-only type).
const Type* BstrType();

// The width in bytes of a data pointer in records.
inline constexpr std::uint32_t kPointerSize = sizeof(void*);

}  // namespace vq::idl
