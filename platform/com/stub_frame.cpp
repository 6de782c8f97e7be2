/*
 * Turns the bytes of one remote call into arguments, calls the method and writes its results back,
 * driven by the method's parameter descriptions. RunStub takes one StubFrame through Unmarshal,
 * Invoke and MarshalReply in that order. Each parameter has a slot for its storage, and args_
 * holds addresses inside or behind the slots, so these must stay put while the frame lives.
 * Results the method handed out are freed by the frame's destructor, after the reply was written.
 */
#include "platform/com/stub_frame.h"

#include <cstring>

#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/com/marshal_common.h"

namespace vq::com {

namespace {

std::unique_ptr<std::uint8_t[]> ZeroedBuffer(std::size_t bytes) {
  // At least one byte, so that an empty array still has an address of its own.
  return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[bytes ? bytes : 1]());
}

}  // namespace

StubFrame::StubFrame(const MethodDesc& method)
    : method_(method), slots_(method.param_count), args_(method.param_count, nullptr) {}

StubFrame::~StubFrame() {
  for (int i = 0; i < method_.param_count; ++i) {
    const ParamDesc& p = method_.params[i];
    Slot& s = slots_[i];
    SysFreeString(s.bstr);
    // Before the method ran, the records hold zeros or bytes copied from the request, so a frame
    // that failed in Unmarshal must not free pointers found in them.
    if (p.kind == ParamKind::kPointer && invoked_ && p.record && s.pointer && (p.flags & kOut)) {
      marshal::FreePointees(*p.record, static_cast<std::uint8_t*>(s.pointer), s.count);
    }
    if (p.kind == ParamKind::kAllocated && s.allocated) {
      // The count may sit in another parameter's buffer, which still exists, as the slots go only
      // after this body. Without a valid count the block alone is freed.
      std::uint64_t n = 0;
      if (p.record && SUCCEEDED(AllocatedCount(i, &n))) {
        marshal::FreePointees(*p.record, static_cast<std::uint8_t*>(s.allocated), n);
      }
      CoTaskMemFree(s.allocated);
    }
  }
}

HRESULT StubFrame::Unmarshal(WireReader& in) {
  for (int i = 0; i < method_.param_count; ++i) {
    const ParamDesc& p = method_.params[i];
    Slot& s = slots_[i];
    switch (p.kind) {
      case ParamKind::kValue:
        s.buffer = ZeroedBuffer(p.element_size);
        if (!in.Bytes(s.buffer.get(), p.element_size)) return RPC_X_BAD_STUB_DATA_HR;
        args_[i] = s.buffer.get();
        break;
      case ParamKind::kBstr:
        if (!marshal::ReadBstr(in, &s.bstr)) return RPC_X_BAD_STUB_DATA_HR;
        args_[i] = &s.bstr;
        break;
      case ParamKind::kPointer: {
        std::uint32_t n;
        if (!in.U32(&n)) return RPC_X_BAD_STUB_DATA_HR;
        // The argument is itself a pointer, so args_ gets the address of s.pointer; kNullMarker
        // leaves that null.
        args_[i] = &s.pointer;
        if (n == kNullMarker) break;
        std::size_t bytes;
        if (FAILED(marshal::ArrayBytes(n, p.element_size, &bytes))) return RPC_S_INVALID_BOUND_HR;
        // Checked before anything is allocated or copied: the count the
        // arguments give (read already, a count comes first), and for an
        // input array the bytes the request still holds.
        if (p.count.source != CountSource::kNone && p.count.param < i) {
          std::uint64_t expected;
          HRESULT hr = marshal::ElementCount(p, args_.data(), &expected);
          if (FAILED(hr)) return hr == RPC_S_INVALID_BOUND_HR ? hr : RPC_X_BAD_STUB_DATA_HR;
          // With a count argument of 3, an array announced with 4 elements is refused here.
          if (expected != n) return RPC_X_BAD_STUB_DATA_HR;
        } else if (p.count.source == CountSource::kNone && n != 1) {
          return RPC_X_BAD_STUB_DATA_HR;
        }
        if ((p.flags & kIn) && bytes > in.left()) return RPC_X_BAD_STUB_DATA_HR;
        s.count = n;
        s.buffer = ZeroedBuffer(bytes);
        s.pointer = s.buffer.get();
        if ((p.flags & kIn) && !in.Bytes(s.pointer, bytes)) return RPC_X_BAD_STUB_DATA_HR;
        break;
      }
      case ParamKind::kBstrPointer:
        // A string that is output only brings no bytes in the request. Whatever string is in
        // s.bstr at the end is freed by the destructor.
        if ((p.flags & kIn) && !marshal::ReadBstr(in, &s.bstr)) return RPC_X_BAD_STUB_DATA_HR;
        s.pointer = &s.bstr;
        args_[i] = &s.pointer;
        break;
      case ParamKind::kAllocated:
        s.pointer = &s.allocated;
        args_[i] = &s.pointer;
        break;
    }
  }
  // Leftover bytes mean that client and server disagree about the parameters.
  if (in.left() != 0) return RPC_X_BAD_STUB_DATA_HR;
  // The counts the arguments give must be those the request carried.
  for (int i = 0; i < method_.param_count; ++i) {
    const ParamDesc& p = method_.params[i];
    if (p.kind != ParamKind::kPointer) continue;
    std::uint64_t expected;
    HRESULT hr = marshal::ElementCount(p, args_.data(), &expected);
    if (FAILED(hr)) return hr == RPC_S_INVALID_BOUND_HR ? hr : RPC_X_BAD_STUB_DATA_HR;
    bool is_null = slots_[i].pointer == nullptr;
    // A null array passes only with a count of 0. This also covers arrays whose count is a later
    // parameter, which could not be compared while reading.
    if (is_null ? expected != 0 : expected != slots_[i].count) return RPC_X_BAD_STUB_DATA_HR;
  }
  return S_OK;
}

HRESULT StubFrame::Invoke(void* itf) {
  // Set before the call, so that results stored before an exception are freed too.
  invoked_ = true;
  try {
    return method_.invoke(itf, args_.data());
  } catch (...) {
    faulted_ = true;
    return RPC_E_SERVERFAULT;
  }
}

HRESULT StubFrame::AllocatedCount(int index, std::uint64_t* count) {
  const ParamDesc& p = method_.params[index];
  if (p.count.source == CountSource::kNone) {
    *count = 1;
    return S_OK;
  }
  return marshal::ElementCount(p, args_.data(), count);
}

HRESULT StubFrame::MarshalReply(WireWriter& out) {
  for (int i = 0; i < method_.param_count; ++i) {
    const ParamDesc& p = method_.params[i];
    if (!(p.flags & kOut)) continue;
    Slot& s = slots_[i];
    switch (p.kind) {
      case ParamKind::kValue:
      case ParamKind::kBstr:
        break;
      case ParamKind::kPointer:
        if (s.pointer == nullptr) {
          out.U32(kNullMarker);
          break;
        }
        // The count from the request, not the count argument, which the method may have changed:
        // the buffer holds just s.count elements.
        out.U32(static_cast<std::uint32_t>(s.count));
        out.Bytes(s.pointer, static_cast<std::size_t>(s.count) * p.element_size);
        if (p.record) {
          HRESULT hr = marshal::WritePointees(out, *p.record, static_cast<std::uint8_t*>(s.pointer), s.count);
          if (FAILED(hr)) return hr;
        }
        break;
      case ParamKind::kBstrPointer:
        marshal::WriteBstr(out, s.bstr);
        break;
      case ParamKind::kAllocated: {
        if (s.allocated == nullptr) {
          out.U32(kNullMarker);
          break;
        }
        std::uint64_t n;
        std::size_t bytes;
        // Worked out after the call, so that a count written by the method applies: 2 elements of
        // 16 bytes give 32 bytes.
        if (FAILED(AllocatedCount(i, &n)) || FAILED(marshal::ArrayBytes(n, p.element_size, &bytes))) {
          return RPC_S_INVALID_BOUND_HR;
        }
        out.U32(static_cast<std::uint32_t>(n));
        out.Bytes(s.allocated, bytes);
        if (p.record) {
          HRESULT hr = marshal::WritePointees(out, *p.record, static_cast<std::uint8_t*>(s.allocated), n);
          if (FAILED(hr)) return hr;
        }
        break;
      }
    }
  }
  return S_OK;
}

void RunStub(const MethodDesc& method, void* itf, WireReader& in, std::uint32_t call_id, WireWriter* reply) {
  StubFrame frame(method);
  HRESULT hr = frame.Unmarshal(in);
  bool ran = false;
  if (SUCCEEDED(hr)) {
    hr = frame.Invoke(itf);
    // A failing HRESULT returned by the method is not a fault: its outputs are still sent after
    // hr.
    ran = !frame.faulted();
  }
  reply->Begin(MessageKind::kReply, call_id);
  reply->I32(hr);
  if (ran) {
    HRESULT out = frame.MarshalReply(*reply);
    if (FAILED(out)) {
      // The reply is begun anew, so that the client gets just the error and not the method's
      // result with half of the outputs.
      reply->Begin(MessageKind::kReply, call_id);
      reply->I32(out);
    }
  }
}

}  // namespace vq::com
