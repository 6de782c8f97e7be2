// The stub side of one call: rebuilds a method's arguments from the request
// in memory of its own, calls the object, writes the outputs, and frees what
// the call leaves behind (input BSTRs, output BSTRs and task allocations the
// callee made).
//
// Output arrays reach the callee zero-filled, sized by their count; counts
// are checked against the request before the method runs. An exception that
// escapes the method becomes RPC_E_SERVERFAULT.
// REQUIRES: one frame per call; Unmarshal, then Invoke, then MarshalReply.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/com/interface_desc.h"
#include "platform/com/wire.h"

namespace vq::com {

class StubFrame {
 public:
  explicit StubFrame(const MethodDesc& method);
  ~StubFrame();
  StubFrame(const StubFrame&) = delete;
  StubFrame& operator=(const StubFrame&) = delete;

  // RPC_S_INVALID_BOUND_HR for a refused count, RPC_X_BAD_STUB_DATA_HR for a
  // request that does not match the method.
  HRESULT Unmarshal(WireReader& in);
  // The method's own result, or RPC_E_SERVERFAULT when it threw.
  HRESULT Invoke(void* itf);
  bool faulted() const { return faulted_; }
  // Writes the outputs. RPC_S_INVALID_BOUND_HR when the callee returned a list
  // whose count cannot be sent (nothing useful is written then).
  HRESULT MarshalReply(WireWriter& out);

 private:
  struct Slot {
    std::unique_ptr<std::uint8_t[]> buffer;  // value bytes or the array
    std::uint64_t count = 0;                 // elements of a pointer argument
    void* pointer = nullptr;                 // what a pointer argument points at
    void* allocated = nullptr;               // the callee's T* of a T** argument
    BSTR bstr = nullptr;
  };

  HRESULT AllocatedCount(int index, std::uint64_t* count);

  const MethodDesc& method_;
  std::vector<Slot> slots_;
  std::vector<void*> args_;
  bool invoked_ = false;
  bool faulted_ = false;
};

// A whole call on the stub side: the reply (call_id) to the request's inputs
// in `in`, after calling the method on itf. Outputs follow the result only
// when the method ran to its end; a refused or faulted call answers with the
// result alone.
void RunStub(const MethodDesc& method, void* itf, WireReader& in, std::uint32_t call_id, WireWriter* reply);

}  // namespace vq::com
