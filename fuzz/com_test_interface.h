// For the COM frame targets: the runtime's test interface (IVqTestSubject) with
// its proxy/stub tables compiled into the target, and one object behind it.
// Its methods carry every kind of parameter the runtime marshals.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/com/interface_desc.h"
#include "platform/com/testserver/test_subject.h"

namespace vq::fuzz {

struct ComTestInterface {
  const com::InterfaceDesc* desc = nullptr;
  // The methods a frame may call: all but those that wait or suspend.
  std::vector<const com::MethodDesc*> methods;
  IVqTestSubject* object = nullptr;
};

// Made once per process.
const ComTestInterface& TestInterface();

// The calls a program makes on the interface, numbered 0 to kTestCalls - 1,
// with arrays of `count` elements (at most 8); what a call hands back is freed
// as the caller's rules say, and a list is read as far as its count says.
inline constexpr int kTestCalls = 11;
void CallTestInterface(IVqTestSubject* proxy, int call, std::uint8_t count);

}  // namespace vq::fuzz
