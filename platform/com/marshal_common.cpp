/*
 * Converts counts, strings and record pointer fields between a call's memory and the wire. Counts
 * are widened to 64 bits by ReadCount and bounded by ArrayBytes before a size is used. Strings and
 * pointed-at entries travel as a 32-bit count followed by the data, with kNullMarker in place of
 * the count for null. ReadPointees needs the records themselves in place first, because it
 * compares the wire's counts with the count fields inside them.
 */
#include "platform/com/marshal_common.h"

#include <cstring>

#include "platform/bstr.h"
#include "platform/com/com.h"

namespace vq::com::marshal {

namespace {

// Copies bytewise because a pointer field may sit at an unaligned offset in a record.
void* LoadPointer(const std::uint8_t* at) {
  void* p;
  std::memcpy(&p, at, sizeof p);
  return p;
}

void StorePointer(std::uint8_t* at, void* p) { std::memcpy(at, &p, sizeof p); }

}  // namespace

// The bytes FFFF of a 2-byte count are -1 when signed, so the result is false; unsigned they give
// 65535. A size other than 1, 2 or 4 is read as 8 bytes.
bool ReadCount(const void* p, std::uint8_t size, bool is_signed, std::uint64_t* out) {
  std::int64_t value = 0;
  switch (size) {
    case 1: {
      std::uint8_t v;
      std::memcpy(&v, p, 1);
      value = is_signed ? static_cast<std::int8_t>(v) : v;
      break;
    }
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      value = is_signed ? static_cast<std::int16_t>(v) : v;
      break;
    }
    case 4: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      value = is_signed ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
      break;
    }
    default: {
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      // Returned before the sign test below, which would take an unsigned value of 2^63 or more
      // for a negative one.
      if (!is_signed) {
        *out = v;
        return true;
      }
      value = static_cast<std::int64_t>(v);
    }
  }
  if (value < 0) return false;
  *out = static_cast<std::uint64_t>(value);
  return true;
}

HRESULT ArrayBytes(std::uint64_t count, std::uint32_t element_size, std::size_t* bytes) {
  // Dividing the limit avoids a product that could wrap around in 64 bits. The zero test guards
  // the division; such elements take no bytes.
  if (element_size != 0 && count > kMaxArrayBytes / element_size) return RPC_S_INVALID_BOUND_HR;
  *bytes = static_cast<std::size_t>(count * element_size);
  return S_OK;
}

HRESULT ElementCount(const ParamDesc& param, void* const* args, std::uint64_t* count) {
  const CountDesc& c = param.count;
  if (c.source == CountSource::kNone) {
    *count = 1;
    return S_OK;
  }
  const void* at = args[c.param];
  if (c.source == CountSource::kPointee) {
    // args holds addresses of arguments. Here the argument is itself a pointer to the count, so
    // one more step is needed, and that pointer may be null.
    at = *static_cast<void* const*>(at);
    if (at == nullptr) return RPC_X_NULL_REF_POINTER_HR;
  }
  std::size_t bytes;
  if (!ReadCount(at, c.size, c.is_signed, count)) return RPC_S_INVALID_BOUND_HR;
  // Called for its limit check alone; the byte size is dropped.
  return ArrayBytes(*count, param.element_size, &bytes);
}

void WriteBstr(WireWriter& out, BSTR value) {
  if (value == nullptr) {
    // Null and empty stay distinct: null sends the marker, an empty string sends length 0. The
    // length counts characters, not bytes, and includes embedded NULs.
    out.U32(kNullMarker);
    return;
  }
  UINT length = SysStringLen(value);
  out.U32(length);
  out.Bytes(value, std::size_t{length} * sizeof(OLECHAR));
}

bool ReadBstr(WireReader& in, BSTR* value) {
  std::uint32_t length;
  if (!in.U32(&length)) return false;
  if (length == kNullMarker) {
    *value = nullptr;
    return true;
  }
  // The product is formed in 64 bits so that a large length cannot wrap below the limit. Taking
  // the bytes before allocating means a length without data behind it costs no memory.
  if (std::uint64_t{length} * sizeof(OLECHAR) > kMaxArrayBytes) return false;
  const std::uint8_t* units = in.Take(std::size_t{length} * sizeof(OLECHAR));
  if (!units) return false;
  BSTR b = SysAllocStringLen(nullptr, length);
  if (!b) return false;
  std::memcpy(b, units, std::size_t{length} * sizeof(OLECHAR));
  *value = b;
  return true;
}

// Writes what the pointer fields point at, record by record and field by field; the records' own
// bytes are not written here. ReadPointees walks in the same order.
HRESULT WritePointees(WireWriter& out, const RecordDesc& record, const std::uint8_t* elements,
                      std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* element = elements + i * record.size;
    for (std::uint32_t k = 0; k < record.pointer_count; ++k) {
      const PointerFieldDesc& f = record.pointers[k];
      const void* entries = LoadPointer(element + f.offset);
      if (entries == nullptr) {
        out.U32(kNullMarker);
        continue;
      }
      std::uint64_t n;
      std::size_t bytes;
      // A count equal to kNullMarker or above is refused too, since the reader would take the
      // marker for a null pointer or the cast would cut the value.
      if (!ReadCount(element + f.count_offset, f.count_size, f.count_signed, &n) ||
          FAILED(ArrayBytes(n, f.element_size, &bytes)) || n >= kNullMarker) {
        return RPC_S_INVALID_BOUND_HR;
      }
      out.U32(static_cast<std::uint32_t>(n));
      out.Bytes(entries, bytes);
    }
  }
  return S_OK;
}

bool ReadPointees(WireReader& in, const RecordDesc& record, std::uint8_t* elements, std::uint64_t count) {
  // Clear every pointer field first, so that a failure part way frees exactly what was made.
  for (std::uint64_t i = 0; i < count; ++i) {
    for (std::uint32_t k = 0; k < record.pointer_count; ++k) {
      StorePointer(elements + i * record.size + record.pointers[k].offset, nullptr);
    }
  }
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint8_t* element = elements + i * record.size;
    for (std::uint32_t k = 0; k < record.pointer_count; ++k) {
      const PointerFieldDesc& f = record.pointers[k];
      std::uint32_t n;
      if (!in.U32(&n)) break;
      if (n == kNullMarker) continue;
      std::uint64_t declared;
      std::size_t bytes;
      const std::uint8_t* data = nullptr;
      // The wire's count must match the record's own count field, or the receiver would later walk
      // more entries than were allocated. The order matters: ArrayBytes sets bytes before Take
      // uses it.
      if (!ReadCount(element + f.count_offset, f.count_size, f.count_signed, &declared) || declared != n ||
          FAILED(ArrayBytes(n, f.element_size, &bytes)) || !(data = in.Take(bytes))) {
        in.Take(~std::size_t{0});  // marks the reader failed
        break;
      }
      void* entries = CoTaskMemAlloc(bytes);
      if (!entries) {
        in.Take(~std::size_t{0});
        break;
      }
      if (bytes) std::memcpy(entries, data, bytes);
      StorePointer(element + f.offset, entries);
    }
    // The breaks above leave just the field loop; the reader's failed state carries the failure
    // out here and to the final test.
    if (!in.ok()) break;
  }
  if (in.ok()) return true;
  // Covers all count records, including those not reached: their fields are null from the first
  // pass, and CoTaskMemFree ignores null.
  FreePointees(record, elements, count);
  return false;
}

void FreePointees(const RecordDesc& record, std::uint8_t* elements, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    for (std::uint32_t k = 0; k < record.pointer_count; ++k) {
      std::uint8_t* at = elements + i * record.size + record.pointers[k].offset;
      CoTaskMemFree(LoadPointer(at));
      // Clearing the field makes a second call harmless.
      StorePointer(at, nullptr);
    }
  }
}

}  // namespace vq::com::marshal
