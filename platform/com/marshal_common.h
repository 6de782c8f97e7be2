// Pieces of marshalling shared by the proxy side (call_marshaler) and the stub
// side (stub_frame): array counts read from a call's arguments, BSTRs on the
// wire, and the entries that pointer fields of records point at.
// REQUIRES: args is the argument array of the method whose params are given.
#pragma once

#include <cstdint>

#include "platform/com/interface_desc.h"
#include "platform/com/wire.h"

namespace vq::com::marshal {

// The integer of the given width at p (any alignment); false when a signed
// value is negative.
bool ReadCount(const void* p, std::uint8_t size, bool is_signed, std::uint64_t* out);

// How many elements a pointer parameter covers: 1 without size_is.
// RPC_S_INVALID_BOUND_HR for a negative count or one whose bytes exceed
// kMaxArrayBytes; RPC_X_NULL_REF_POINTER_HR when the count's pointer is null.
HRESULT ElementCount(const ParamDesc& param, void* const* args, std::uint64_t* count);

// count * element_size, or RPC_S_INVALID_BOUND_HR beyond kMaxArrayBytes.
HRESULT ArrayBytes(std::uint64_t count, std::uint32_t element_size, std::size_t* bytes);

void WriteBstr(WireWriter& out, BSTR value);
// A new BSTR (or null) in *value; false on a malformed or oversized string.
bool ReadBstr(WireReader& in, BSTR* value);

// For each of count records at elements: the entries of each pointer field.
// RPC_S_INVALID_BOUND_HR when a record's count field is negative or too large.
HRESULT WritePointees(WireWriter& out, const RecordDesc& record, const std::uint8_t* elements,
                      std::uint64_t count);
// Reads them back, allocating each field's entries with CoTaskMemAlloc and
// storing the pointers into the records; false on malformed data (the
// allocations made so far are freed and their fields cleared).
bool ReadPointees(WireReader& in, const RecordDesc& record, std::uint8_t* elements, std::uint64_t count);
// CoTaskMemFree on every pointer field of count records; the fields are cleared.
void FreePointees(const RecordDesc& record, std::uint8_t* elements, std::uint64_t count);

}  // namespace vq::com::marshal
