// COM request frames as a server receives them: the stub of a method of the
// test interface decodes the frame's arguments, runs the method on a real
// object and encodes the reply. No frame may make it read or write outside
// what the frame and the definition allow, or leak what it allocated.
//
// Input: one byte choosing the method, then the request body.
#include <cstdint>

#include "fuzz/com_test_interface.h"
#include "fuzz/fuzz_input.h"
#include "platform/com/stub_frame.h"
#include "platform/com/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vq::fuzz::ComTestInterface& t = vq::fuzz::TestInterface();
  vq::fuzz::FuzzInput input(data, size);
  const vq::com::MethodDesc& method = *t.methods[input.Choice(t.methods.size())];
  const std::string_view body = input.Rest();
  vq::com::WireReader in(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  vq::com::WireWriter reply;
  vq::com::RunStub(method, t.object, in, 1, &reply);
  reply.Finish();
  return 0;
}
