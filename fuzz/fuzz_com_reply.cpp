// COM reply frames as a caller receives them: a generated proxy of the test
// interface is called as a program calls it, with arrays of the sizes it
// gives, and the reply it reads is the input. No reply may make the proxy
// write past the caller's memory, hand the caller fewer elements than the call
// says it holds, or leave a refused call holding an allocation; what a
// successful call hands back the caller frees as the rules say.
//
// Input: one byte choosing the call, one byte for its counts, then the reply
// body (the result code, then the outputs).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/com_test_interface.h"
#include "fuzz/fuzz_input.h"
#include "platform/com/call_marshaler.h"
#include "platform/com/com.h"
#include "platform/com/wire.h"

namespace {

// Hands the proxy's calls the reply of the input.
class ReplayChannel final : public vq::com::ProxyChannel {
 public:
  explicit ReplayChannel(std::string_view reply) : reply_(reply.begin(), reply.end()) {}
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Invoke(const vq::com::MethodDesc& method, void* const* args) override {
    vq::com::WireWriter request;
    request.Begin(vq::com::MessageKind::kCall, 1);
    if (HRESULT hr = vq::com::MarshalRequest(method, args, request); FAILED(hr)) return hr;
    return vq::com::ReadReply(method, args, reply_);
  }

 private:
  std::vector<std::uint8_t> reply_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vq::fuzz::ComTestInterface& t = vq::fuzz::TestInterface();
  vq::fuzz::FuzzInput input(data, size);
  const int call = static_cast<int>(input.Choice(vq::fuzz::kTestCalls));
  const std::uint8_t count = input.Byte() % 9;
  ReplayChannel channel(input.Rest());
  auto* proxy = static_cast<IVqTestSubject*>(t.desc->create_proxy(&channel));
  vq::fuzz::CallTestInterface(proxy, call, count);
  t.desc->destroy_proxy(proxy);
  return 0;
}
