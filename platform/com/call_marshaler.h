// The proxy side of a call: writes the inputs of a method from the caller's
// arguments, and reads its outputs back into the caller's memory.
//
// A negative or oversized array count, or a null pointer where the call needs
// memory, is refused before anything is sent. Outputs that the callee
// allocates (BSTRs, T** arrays, the entries of records' pointer fields) arrive
// allocated in this process (SysAllocString, CoTaskMemAlloc) for the caller to
// free; out-only BSTR* and T** outputs are set to null before the call.
// REQUIRES: args is the argument array the generated proxy built for method.
#pragma once

#include <vector>

#include "platform/com/interface_desc.h"
#include "platform/com/wire.h"

namespace vq::com {

// RPC_S_INVALID_BOUND_HR or RPC_X_NULL_REF_POINTER_HR when refused.
HRESULT MarshalRequest(const MethodDesc& method, void* const* args, WireWriter& out);

// Reads the outputs that follow the result code. RPC_X_BAD_STUB_DATA_HR when
// the reply does not match the call: every count it carries is checked against
// what the definition and the call allow (the caller's array sizes, the count
// an allocated array's counting argument gives, one element without one)
// before anything is copied, and what a refused reply allocated is freed.
HRESULT UnmarshalReply(const MethodDesc& method, void* const* args, WireReader& in);

// The result of a call from its reply body, with the outputs read into the
// caller's memory when the reply carries them.
HRESULT ReadReply(const MethodDesc& method, void* const* args, const std::vector<std::uint8_t>& reply);

}  // namespace vq::com
