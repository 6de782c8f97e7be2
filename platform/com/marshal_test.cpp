// The marshalling of calls, in one process: a generated proxy whose channel
// runs the wire format through a stub frame to a real object.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/bstr.h"
#include "platform/com/atl_module.h"
#include "platform/com/call_marshaler.h"
#include "platform/com/proxy_stub_table.h"
#include "platform/com/stub_frame.h"
#include "platform/com/testserver/test_subject.h"

namespace vq::com {
namespace {

using comtest::CVqTestSubject;
using platform::UniqueBstr;

// Stands in for the connection between two processes: the proxy calls Invoke, which marshals the
// request, runs the stub on a real object in this process and unmarshals the reply. Tests can
// alter the reply in between, or skip the proxy and give Run a message built by hand.
class Loopback final : public ProxyChannel {
 public:
  Loopback() {
    EXPECT_EQ(LoadProxyStubLibrary(ProgramFolder() + kProxyStubLibrary_comtest), S_OK);
    // Works because loading the library has just added its interfaces to the table.
    desc_ = FindInterface(IID_IVqTestSubject);
    EXPECT_NE(desc_, nullptr);
    EXPECT_EQ(CComObject<CVqTestSubject>::CreateInstance(&object_), S_OK);
    // CreateInstance hands over an object without a reference; this one is given back in the
    // destructor.
    object_->AddRef();
    proxy_ = static_cast<IVqTestSubject*>(desc_->create_proxy(this));
  }
  ~Loopback() {
    desc_->destroy_proxy(proxy_);
    object_->Release();
  }
  IVqTestSubject* operator->() { return proxy_; }
  IVqTestSubject* proxy() { return proxy_; }

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The fixture lives on the test's stack, so references are not counted and releasing never
  // deletes it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Invoke(const MethodDesc& method, void* const* args) override {
    WireWriter request;
    request.Begin(MessageKind::kCall, 7);
    HRESULT hr = MarshalRequest(method, args, request);
    // A refusal on the proxy side ends here, before the stub sees anything.
    if (FAILED(hr)) return hr;
    std::vector<std::uint8_t> reply = Run(method, request.Finish());
    if (tamper_) tamper_(reply);
    return ReadReply(method, args, reply);
  }
  // Rewrites every reply body before the proxy reads it, as a broken peer would.
  void Tamper(std::function<void(std::vector<std::uint8_t>&)> tamper) { tamper_ = std::move(tamper); }

  // The reply body that the stub gives for a whole request message.
  std::vector<std::uint8_t> Run(const MethodDesc& method, const std::vector<std::uint8_t>& message) {
    // RunStub reads the body alone, so the header is stepped over. The reply's header is cut off
    // below for the same reason: ReadReply and the tampering functions work with offsets from the
    // start of the body.
    WireReader in(message.data() + sizeof(MessageHeader), message.size() - sizeof(MessageHeader));
    WireWriter reply;
    RunStub(method, static_cast<IVqTestSubject*>(object_), in, 7, &reply);
    std::vector<std::uint8_t>& bytes = reply.Finish();
    return std::vector<std::uint8_t>(bytes.begin() + sizeof(MessageHeader), bytes.end());
  }
  // The slot must exist in the interface's table, since the result of FindMethod is dereferenced
  // unchecked.
  const MethodDesc& Method(std::uint32_t slot) { return *FindMethod(*desc_, slot); }

 private:
  const InterfaceDesc* desc_ = nullptr;
  CComObject<CVqTestSubject>* object_ = nullptr;
  IVqTestSubject* proxy_ = nullptr;
  // Empty unless a test sets it; the reply then passes unchanged.
  std::function<void(std::vector<std::uint8_t>&)> tamper_;
};

// Overwrites four bytes in place, so at + 4 must lie within the body. The offset need not be
// aligned; the tests below use 10.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A reply body begins with the method's result, so it must hold at least four bytes.
HRESULT ResultOf(const std::vector<std::uint8_t>& reply) {
  HRESULT hr = 0;
  std::memcpy(&hr, reply.data(), sizeof hr);
  return hr;
}

TEST(Marshal, RecordOf1998BytesCrossesBothWaysIntact) {
  Loopback subject;
  TestBlock block;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&block);
  // The i / 256 term keeps the pattern from repeating every 256 bytes: byte 0 is 7 and byte 256 is
  // 8. A chunk copied to the wrong place would therefore show.
  for (std::size_t i = 0; i < sizeof block; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 256 + 7);
  TestBlock copy;
  // Filled with a different pattern so that bytes the call failed to write are noticed.
  std::memset(&copy, 0xEE, sizeof copy);
  ASSERT_EQ(subject->EchoBlock(block, &copy), S_OK);
  EXPECT_EQ(std::memcmp(&block, &copy, sizeof block), 0);
}

// These refusals come from the proxy side. For FillArray, 1000000000 elements of 4 bytes are
// 4,000,000,000 bytes, past the array limit, although values has room for four. The unchanged call
// counter shows that the object was not reached.
TEST(Marshal, BadCountsAreRefusedBeforeTheMethodRuns) {
  Loopback subject;
  LONG calls = CVqTestSubject::Calls();
  LONG values[4] = {1, 2, 3, 4};
  LONG sum = 0;
  EXPECT_EQ(subject->SumArray(-1, values, &sum), RPC_S_INVALID_BOUND_HR);
  EXPECT_EQ(subject->FillArray(1000000000, values), RPC_S_INVALID_BOUND_HR);
  EXPECT_EQ(subject->FillArray(-1, values), RPC_S_INVALID_BOUND_HR);
  EXPECT_EQ(subject->Negate(0xFFFFFFFFu, values), RPC_S_INVALID_BOUND_HR);
  EXPECT_EQ(CVqTestSubject::Calls(), calls);
  EXPECT_EQ(values[0], 1);
}

// Builds requests by hand, because the proxy would refuse to send them; the stub has to check for
// itself.
TEST(Marshal, TheStubRefusesForgedCountsAndMalformedRequests) {
  Loopback subject;
  LONG calls = CVqTestSubject::Calls();
  const MethodDesc& sum = subject.Method(6);  // SumArray(SHORT count, [in, size_is(count)] LONG*, [out] LONG*)
  struct Case {
    SHORT count;
    std::uint32_t sent;  // elements the request carries
    HRESULT expected;
  };
  // The first case fails on the negative count itself. The second has a valid count of 3 but an
  // array of 2, so the two numbers in the request contradict each other.
  for (const Case& c : {Case{-1, 0, RPC_S_INVALID_BOUND_HR}, Case{3, 2, RPC_X_BAD_STUB_DATA_HR}}) {
    WireWriter w;
    w.Begin(MessageKind::kCall, 7);
    w.Bytes(&c.count, sizeof c.count);
    w.U32(c.sent);
    for (std::uint32_t i = 0; i < c.sent; ++i) w.I32(5);
    w.U32(1);  // the [out] sum
    EXPECT_EQ(ResultOf(subject.Run(sum, w.Finish())), c.expected) << c.count;
  }
  WireWriter truncated;
  truncated.Begin(MessageKind::kCall, 7);
  // Four bytes in all: the first two are read as the SHORT count 0, which leaves two, too few for
  // the array's 32-bit element count.
  truncated.U32(0);
  EXPECT_EQ(ResultOf(subject.Run(sum, truncated.Finish())), RPC_X_BAD_STUB_DATA_HR);
  EXPECT_EQ(CVqTestSubject::Calls(), calls);
}

// Each case damages one aspect of a good reply and expects the proxy to refuse it without handing
// anything to the caller.
TEST(Marshal, TheProxyRefusesRepliesWhoseCountsTheCallDoesNotAllow) {
  // Reply bodies: the result (4 bytes), then each output: a count (4) and its elements.
  constexpr std::size_t kResult = 4, kCount = 4, kEntry = sizeof(TestEntry);
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> tamper;
  };
  const Case entries[] = {
      // MakeEntries: *count (1 element of 2 bytes), then the entries it counts (3).
      {"fewer entries than *count says",
       [&](std::vector<std::uint8_t>& r) {
         // Offset 4 + 4 + 2 = 10 holds the number of entries: after the result come the count of
         // *count, its 2-byte value and then this. The body is cut to match the new number, so the
         // disagreement with *count is the one thing wrong.
         PutU32(r, kResult + kCount + 2, 1);
         r.resize(kResult + kCount + 2 + kCount + kEntry);
       }},
      {"more entries than *count says",
       [&](std::vector<std::uint8_t>& r) {
         // The added entry keeps the body as long as its number claims, so a plain length check
         // would not catch this.
         PutU32(r, kResult + kCount + 2, 4);
         r.resize(r.size() + kEntry);
       }},
      {"success without outputs", [&](std::vector<std::uint8_t>& r) { r.resize(kResult); }},
      {"bytes after the outputs", [&](std::vector<std::uint8_t>& r) { r.push_back(0); }},
  };
  for (const Case& c : entries) {
    Loopback subject;
    subject.Tamper(c.tamper);
    USHORT count = 0;
    TestEntry* more = nullptr;
    EXPECT_EQ(subject->MakeEntries(&count, &more), RPC_X_BAD_STUB_DATA_HR) << c.name;
    // A refused reply must leave the caller no pointer, as the caller would not know whether to
    // free it.
    EXPECT_EQ(more, nullptr) << c.name;
  }
  // MakeList: one list, whatever the wire says.
  for (std::uint32_t lists : {0u, 2u}) {
    Loopback subject;
    subject.Tamper([&](std::vector<std::uint8_t>& r) { PutU32(r, kResult, lists); });
    TestList* list = nullptr;
    EXPECT_EQ(subject->MakeList(1, &list), RPC_X_BAD_STUB_DATA_HR) << lists;
    EXPECT_EQ(list, nullptr);
  }
  // FillArray: the caller's 3 elements come back as 3, never 2 or 4.
  for (std::uint32_t sent : {2u, 4u}) {
    Loopback subject;
    subject.Tamper([&](std::vector<std::uint8_t>& r) {
      PutU32(r, kResult, sent);
      // The size follows the forged number, 16 bytes for 2 elements and 24 for 4, so the body
      // agrees with itself and is wrong just for this call.
      r.resize(kResult + kCount + sent * sizeof(LONG));
    });
    // The call names 3 elements; the fourth is a guard that shows a write past them.
    LONG values[4] = {9, 9, 9, 9};
    EXPECT_EQ(subject->FillArray(3, values), RPC_X_BAD_STUB_DATA_HR) << sent;
    EXPECT_EQ(values[3], 9) << "nothing written past the caller's array";
  }
  // A failure may come without outputs, as a refused or faulted call does.
  Loopback subject;
  subject.Tamper([&](std::vector<std::uint8_t>& r) {
    const HRESULT refused = E_ACCESSDENIED;
    r.assign(reinterpret_cast<const std::uint8_t*>(&refused), reinterpret_cast<const std::uint8_t*>(&refused) + 4);
  });
  LONG values[2] = {};
  // The same four-byte length was refused above when the result was a success; with a failure code
  // it is accepted and the code reaches the caller.
  EXPECT_EQ(subject->FillArray(2, values), E_ACCESSDENIED);
}

TEST(Marshal, TheStubChecksACountBeforeItAllocates) {
  Loopback subject;
  LONG calls = CVqTestSubject::Calls();
  // FillArray(LONG count, [out, size_is(count)] LONG*): a request that claims
  // an out array of 32 Mi elements for a count of 2.
  const MethodDesc& fill = subject.Method(5);
  WireWriter w;
  w.Begin(MessageKind::kCall, 7);
  w.I32(2);
  // An [out] array sends its element number without data, so the request's length cannot expose
  // the claim. Comparing it with the count argument does.
  w.U32(32u << 20);
  EXPECT_EQ(ResultOf(subject.Run(fill, w.Finish())), RPC_X_BAD_STUB_DATA_HR);
  // SumArray: an input array longer than the request.
  const MethodDesc& sum = subject.Method(6);
  WireWriter s;
  s.Begin(MessageKind::kCall, 7);
  const SHORT count = 3;
  s.Bytes(&count, sizeof count);
  s.U32(3);
  // One element where three are announced: 4 bytes are present and 12 are needed.
  s.I32(1);
  EXPECT_EQ(ResultOf(subject.Run(sum, s.Finish())), RPC_X_BAD_STUB_DATA_HR);
  EXPECT_EQ(CVqTestSubject::Calls(), calls);
}

// BodySizeAllowed judges from the header alone, so a receiver can refuse a message before reading
// or allocating its body. Several cases sit on both sides of a limit: 27 and 28 for a call, 32 and
// 33 for an activation, and the maximum and one more for a reply.
TEST(Marshal, HeadersWhoseSizeTheirKindCannotHaveAreRefused) {
  struct Case {
    MessageKind kind;
    std::uint32_t size;
    bool allowed;
  };
  const Case cases[] = {
      {MessageKind::kActivate, 32, true},     {MessageKind::kActivate, 33, false},
      {MessageKind::kActivate, 1u << 28, false}, {MessageKind::kRelease, 8, true},
      {MessageKind::kRelease, 0, false},      {MessageKind::kHello, 12, true},
      {MessageKind::kHello, 4096, false},     {MessageKind::kCall, 27, false},
      {MessageKind::kCall, 28, true},         {MessageKind::kReply, kMaxMessageBytes, true},
      {MessageKind::kReply, kMaxMessageBytes + 1, false}, {MessageKind::kLockServer, 12, true},
      {MessageKind::kGetClassObject, 16, true}, {MessageKind::kQueryInterface, 8, false},
  };
  for (const Case& c : cases) {
    MessageHeader h{c.size, static_cast<std::uint16_t>(c.kind), 0, 1, 0};
    EXPECT_EQ(BodySizeAllowed(h), c.allowed) << static_cast<int>(c.kind) << " " << c.size;
  }
}

TEST(Marshal, OutArrayArrivesZeroedAndComesBackWhole) {
  Loopback subject;
  LONG values[5];
  // The caller's bytes are deliberately not zero. The method must still see zeros, because the
  // contents of an [out] array are not sent and the stub supplies the memory.
  std::memset(values, 0xAB, sizeof values);
  EXPECT_EQ(subject->FillArray(5, values), S_OK);  // S_FALSE had it not been zeroed
  for (LONG i = 0; i < 5; ++i) EXPECT_EQ(values[i], i + 1);
  LONG both[3] = {1, -2, 3};
  // Here the same array is input and output, so the values must travel in both directions.
  EXPECT_EQ(subject->Negate(3, both), S_OK);
  EXPECT_EQ(both[0], -1);
  EXPECT_EQ(both[1], 2);
  EXPECT_EQ(both[2], -3);
}

// A null array is accepted when its count is 0, as there is nothing to read or write. A pointer
// without a count stands for one element, so null is refused there.
TEST(Marshal, NullPointersAreRefusedUnlessNothingIsCounted) {
  Loopback subject;
  EXPECT_EQ(subject->FillArray(2, nullptr), RPC_X_NULL_REF_POINTER_HR);
  EXPECT_EQ(subject->FillArray(0, nullptr), S_OK);
  EXPECT_EQ(subject->GetServerInfo(nullptr, nullptr), RPC_X_NULL_REF_POINTER_HR);
}

TEST(Marshal, EveryResultCodePassesUnchanged) {
  Loopback subject;
  // The list mixes success codes other than S_OK, such as 2201, with failures and a plain negative
  // number. None may be mapped to another code on the way.
  for (HRESULT code : {S_OK, S_FALSE, 2201, -10, E_FAIL, MakeHresult(0x8004EA64), MakeHresult(0x80040000 | 4711)}) {
    EXPECT_EQ(subject->ReturnCode(code), code);
  }
}

TEST(Marshal, AnExceptionInTheMethodIsAServerFault) {
  Loopback subject;
  EXPECT_EQ(subject->Throw(), RPC_E_SERVERFAULT);
  // The exception must not leave the stub or spoil the proxy: the next call on the same one works.
  EXPECT_EQ(subject->Ping(), S_OK);
}

TEST(Marshal, StringsGoInAndComeBack) {
  Loopback subject;
  UniqueBstr first(std::u16string_view(u"ab"));
  UniqueBstr second(std::u16string_view(u"c\0d", 3));  // an embedded NUL is kept
  UniqueBstr joined;
  // The second string is both input and output, and the call may replace it. Ownership is
  // therefore given up before the call, and whatever comes back is taken over by reset afterwards.
  BSTR s = second.release();
  ASSERT_EQ(subject->Concat(first.get(), &s, joined.receive()), S_OK);
  second.reset(s);
  // The explicit length matters: without it the view would end at the embedded NUL and compare
  // just three characters.
  EXPECT_EQ(joined.view(), std::u16string_view(u"abc\0d", 5));
  EXPECT_EQ(second.view(), std::u16string_view(u"c\0d!", 4));
  // Null counts as an empty string for the method, and the caller gets a newly made string back in
  // its place.
  BSTR null_second = nullptr;
  ASSERT_EQ(subject->Concat(nullptr, &null_second, joined.receive()), S_OK);
  second.reset(null_second);
  EXPECT_EQ(joined.view(), u"");
  EXPECT_EQ(second.view(), u"!");
}

TEST(Marshal, ListsTheServerAllocatesArriveAllocatedForTheCaller) {
  Loopback subject;
  TestList* list = nullptr;
  ASSERT_EQ(subject->MakeList(3, &list), S_OK);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 3);
  TestEntry* entries;
  // Copied bytewise because the pointer may be unaligned inside the record.
  std::memcpy(&entries, &list->entries, sizeof entries);
  for (ULONG i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].id, i + 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(entries[i].name)), "entry " + std::to_string(i + 1));
  }
  CoTaskMemFree(entries);  // the caller frees the entries, then the list
  CoTaskMemFree(list);

  USHORT count = 0;
  TestEntry* more = nullptr;
  // Unlike MakeList, this returns the entries as one array with its length in a separate
  // parameter, so there is one block to free.
  ASSERT_EQ(subject->MakeEntries(&count, &more), S_OK);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(more[2].id, 12u);
  CoTaskMemFree(more);
}

TEST(Marshal, PropertiesAndRetval) {
  Loopback subject;
  LONG value = 0;
  EXPECT_EQ(subject->put_Value(42), S_OK);
  // Reading the value back shows that both calls reached the same object.
  EXPECT_EQ(subject->get_Value(&value), S_OK);
  EXPECT_EQ(value, 42);
  LONG values[3] = {4, 5, 6};
  LONG sum = 0;
  EXPECT_EQ(subject->SumArray(3, values, &sum), S_OK);
  EXPECT_EQ(sum, 15);
}

TEST(Marshal, SlotsAreCalledByNumberAndGapsAnswerNotImplemented) {
  Loopback subject;
  LONG calls = CVqTestSubject::Calls();
  // The gap is answered without running the object, as the unchanged counter shows.
  EXPECT_EQ(subject->VqUnusedSlot15(), E_NOTIMPL);
  EXPECT_EQ(CVqTestSubject::Calls(), calls);
  // ReturnCode sits at slot 8 of the function table (QueryInterface is 0).
  using Method = HRESULT (*)(IVqTestSubject*, LONG);
  IVqTestSubject* itf = subject.proxy();
  // The object starts with a pointer to its function table; entry 8 is fetched from there and
  // called with the object as first argument. This relies on the platform's calling convention for
  // member functions, and would break if a method were inserted before ReturnCode.
  Method slot8 = (*reinterpret_cast<Method* const*>(itf))[8];
  EXPECT_EQ(slot8(itf, 2201), 2201);
}

}  // namespace
}  // namespace vq::com
