#include "platform/com/call_marshaler.h"

#include <cstring>
#include <vector>

#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/com/marshal_common.h"

namespace vq::com {

namespace {

template <class T>
T& Arg(void* const* args, int i) {
  return *static_cast<T*>(args[i]);
}

HRESULT Counts(const MethodDesc& method, void* const* args, std::vector<std::uint64_t>* counts) {
  counts->assign(method.param_count, 0);
  for (int i = 0; i < method.param_count; ++i) {
    if (method.params[i].kind != ParamKind::kPointer) continue;
    HRESULT hr = marshal::ElementCount(method.params[i], args, &(*counts)[i]);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Whether the method passes anything back: a successful reply then carries it.
bool HasOutputs(const MethodDesc& method) {
  for (int i = 0; i < method.param_count; ++i)
    if (method.params[i].flags & kOut) return true;
  return false;
}

// The elements of a T** output, into a new task allocation at *out. Their
// count must be the one the definition gives: one element, or the value of the
// counting argument, which the reply has already filled in (a count comes
// before the array it counts).
bool ReadAllocated(WireReader& in, const MethodDesc& method, int index, void* const* args, void** out) {
  const ParamDesc& p = method.params[index];
  std::uint32_t n;
  if (!in.U32(&n)) return false;
  if (n == kNullMarker) return true;
  std::uint64_t expected = 1;
  if (p.count.source != CountSource::kNone &&
      (p.count.param >= index || FAILED(marshal::ElementCount(p, args, &expected)))) {
    return false;
  }
  if (n != expected) return false;
  std::size_t bytes;
  if (FAILED(marshal::ArrayBytes(n, p.element_size, &bytes))) return false;
  const std::uint8_t* data = in.Take(bytes);
  if (!data) return false;
  void* block = CoTaskMemAlloc(bytes);
  if (!block) return false;
  if (bytes) std::memcpy(block, data, bytes);
  if (p.record && !marshal::ReadPointees(in, *p.record, static_cast<std::uint8_t*>(block), n)) {
    CoTaskMemFree(block);
    return false;
  }
  *out = block;
  return true;
}

}  // namespace

HRESULT MarshalRequest(const MethodDesc& method, void* const* args, WireWriter& out) {
  std::vector<std::uint64_t> counts;
  HRESULT hr = Counts(method, args, &counts);
  if (FAILED(hr)) return hr;
  // Every pointer the call needs must be there before anything is written.
  for (int i = 0; i < method.param_count; ++i) {
    const ParamDesc& p = method.params[i];
    bool needs_memory = p.kind == ParamKind::kBstrPointer || p.kind == ParamKind::kAllocated ||
                        (p.kind == ParamKind::kPointer && counts[i] > 0);
    if (needs_memory && Arg<void*>(args, i) == nullptr) return RPC_X_NULL_REF_POINTER_HR;
  }
  for (int i = 0; i < method.param_count; ++i) {
    const ParamDesc& p = method.params[i];
    switch (p.kind) {
      case ParamKind::kValue:
        out.Bytes(args[i], p.element_size);
        break;
      case ParamKind::kBstr:
        marshal::WriteBstr(out, Arg<BSTR>(args, i));
        break;
      case ParamKind::kPointer: {
        const void* data = Arg<void*>(args, i);
        if (data == nullptr) {
          out.U32(kNullMarker);
          break;
        }
        out.U32(static_cast<std::uint32_t>(counts[i]));
        if (p.flags & kIn) out.Bytes(data, static_cast<std::size_t>(counts[i]) * p.element_size);
        break;
      }
      case ParamKind::kBstrPointer:
        if (p.flags & kIn) {
          marshal::WriteBstr(out, *Arg<BSTR*>(args, i));
        } else {
          *Arg<BSTR*>(args, i) = nullptr;
        }
        break;
      case ParamKind::kAllocated:
        *Arg<void**>(args, i) = nullptr;
        break;
    }
  }
  return S_OK;
}

namespace {

// Reads the outputs into the caller's memory; *reached is the number of
// parameters whose outputs were stored, also on failure.
HRESULT DecodeOutputs(const MethodDesc& method, void* const* args, WireReader& in,
                      const std::vector<std::uint64_t>& counts, int* reached) {
  for (int i = 0; i < method.param_count; *reached = ++i) {
    const ParamDesc& p = method.params[i];
    if (!(p.flags & kOut)) continue;
    switch (p.kind) {
      case ParamKind::kValue:
      case ParamKind::kBstr:
        break;
      case ParamKind::kPointer: {
        auto* data = static_cast<std::uint8_t*>(Arg<void*>(args, i));
        std::uint32_t n;
        if (!in.U32(&n)) return RPC_X_BAD_STUB_DATA_HR;
        if (data == nullptr ? n != kNullMarker : n != counts[i]) return RPC_X_BAD_STUB_DATA_HR;
        if (data == nullptr) break;
        if (!in.Bytes(data, std::size_t{n} * p.element_size)) return RPC_X_BAD_STUB_DATA_HR;
        if (p.record && !marshal::ReadPointees(in, *p.record, data, n)) return RPC_X_BAD_STUB_DATA_HR;
        break;
      }
      case ParamKind::kBstrPointer: {
        BSTR value;
        if (!marshal::ReadBstr(in, &value)) return RPC_X_BAD_STUB_DATA_HR;
        BSTR* target = Arg<BSTR*>(args, i);
        if (p.flags & kIn) SysFreeString(*target);
        *target = value;
        break;
      }
      case ParamKind::kAllocated:
        if (!ReadAllocated(in, method, i, args, Arg<void**>(args, i))) return RPC_X_BAD_STUB_DATA_HR;
        break;
    }
  }
  if (in.left() != 0) return RPC_X_BAD_STUB_DATA_HR;
  // A count the callee passes back may say fewer elements than the caller's
  // array holds, never more: the caller would read past it.
  for (int i = 0; i < method.param_count; ++i) {
    const ParamDesc& p = method.params[i];
    if (p.kind != ParamKind::kPointer || p.count.source != CountSource::kPointee) continue;
    std::uint64_t now;
    if (FAILED(marshal::ElementCount(p, args, &now)) || now > counts[i]) return RPC_X_BAD_STUB_DATA_HR;
  }
  return S_OK;
}

// What a refused reply allocated for the caller is freed again, so that a
// caller that sees the failure holds nothing.
void DropOutputs(const MethodDesc& method, void* const* args, const std::vector<std::uint64_t>& counts,
                 int reached) {
  for (int i = 0; i < reached; ++i) {
    const ParamDesc& p = method.params[i];
    if (!(p.flags & kOut)) continue;
    switch (p.kind) {
      case ParamKind::kPointer:
        if (p.record && Arg<void*>(args, i))
          marshal::FreePointees(*p.record, static_cast<std::uint8_t*>(Arg<void*>(args, i)), counts[i]);
        break;
      case ParamKind::kBstrPointer:
        SysFreeString(*Arg<BSTR*>(args, i));
        *Arg<BSTR*>(args, i) = nullptr;
        break;
      case ParamKind::kAllocated: {
        void*& block = *Arg<void**>(args, i);
        if (block && p.record) {
          std::uint64_t n = 1;
          if (p.count.source == CountSource::kNone || SUCCEEDED(marshal::ElementCount(p, args, &n)))
            marshal::FreePointees(*p.record, static_cast<std::uint8_t*>(block), n);
        }
        CoTaskMemFree(block);
        block = nullptr;
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

HRESULT UnmarshalReply(const MethodDesc& method, void* const* args, WireReader& in) {
  std::vector<std::uint64_t> counts;
  if (FAILED(Counts(method, args, &counts))) return RPC_X_BAD_STUB_DATA_HR;
  int reached = 0;
  HRESULT hr = DecodeOutputs(method, args, in, counts, &reached);
  if (FAILED(hr)) DropOutputs(method, args, counts, reached);
  return hr;
}

HRESULT ReadReply(const MethodDesc& method, void* const* args, const std::vector<std::uint8_t>& reply) {
  WireReader in(reply.data(), reply.size());
  std::int32_t result;
  if (!in.I32(&result)) return RPC_X_BAD_STUB_DATA_HR;
  // A call refused by the stub, or one that faulted, carries no outputs; a
  // call that succeeded carries every one.
  if (in.left() == 0) return FAILED(result) || !HasOutputs(method) ? result : RPC_X_BAD_STUB_DATA_HR;
  HRESULT outputs = UnmarshalReply(method, args, in);
  return FAILED(outputs) ? outputs : result;
}

}  // namespace vq::com
