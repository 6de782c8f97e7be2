// Interfaces carried between threads through streams: the memory stream
// itself, the reference a marshalled form stands for (given up exactly once),
// and a call made from the receiving thread, on an object of this process and
// on a proxy of an object of another process.
#include "platform/com/inter_thread_marshal.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/com/com.h"
#include "platform/com/com_ptr.h"
#include "platform/com/testserver/comtest.h"
#include "platform/com/testserver/test_server_control.h"
#include "testing/scoped_machine_root.h"

namespace {

inline constexpr IID IID_ICounter = {0x6A1F0C2E, 0x3B7D, 0x4E55, {0x91, 0x2A, 0x5C, 0x0D, 0x7E, 0x48, 0xB3, 0x16}};

struct ICounter : public IUnknown {
  virtual HRESULT Count(std::thread::id* who) = 0;

 protected:
  // Protected and not virtual, so an object cannot be deleted through the interface pointer.
  ~ICounter() = default;
};

// Counts its references and the calls it gets, and on which thread.
class Counter final : public ICounter {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_ICounter) {
      *ppv = static_cast<ICounter*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  // Returns the new count and deletes nothing, so a test can still read the counters after the
  // last reference is given back.
  ULONG Release() override { return --references; }  // lives on the test's stack
  HRESULT Count(std::thread::id* who) override {
    ++calls;
    *who = std::this_thread::get_id();
    return S_OK;
  }
  // Starts at 1 for the test's own reference; a balanced test ends at 1 again. Atomic because the
  // receiving thread changes it too.
  std::atomic<int> references{1};
  std::atomic<int> calls{0};
};

// STATFLAG_NONAME leaves the stream's name out, so there is no string to free afterwards.
ULONGLONG SizeOf(IStream* s) {
  STATSTG st{};
  EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  return st.cbSize.QuadPart;
}

LARGE_INTEGER At(LONGLONG n) {
  LARGE_INTEGER l{};
  l.QuadPart = n;
  return l;
}

TEST(MemoryStream, ReadsWritesSeeksAndClones) {
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  ULONG n = 0;
  ASSERT_EQ(s->Write("abcdef", 6, &n), S_OK);
  EXPECT_EQ(n, 6u);
  ULARGE_INTEGER pos{};
  // Two bytes back from the end of six is position 4, which leaves "ef" to read although eight
  // bytes are asked for.
  ASSERT_EQ(s->Seek(At(-2), STREAM_SEEK_END, &pos), S_OK);
  EXPECT_EQ(pos.QuadPart, 4u);
  char got[8] = {};
  ASSERT_EQ(s->Read(got, sizeof got, &n), S_OK);
  EXPECT_EQ(std::string(got, n), "ef") << "a read stops at the end";
  // Seeking past the end is allowed and does not grow the stream by itself; the one byte written
  // at position 10 makes it 11 long.
  ASSERT_EQ(s->Seek(At(10), STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(s->Write("z", 1, &n), S_OK);
  EXPECT_EQ(SizeOf(s), 11u) << "a write past the end fills the gap";
  EXPECT_EQ(s->Seek(At(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);

  IStream* clone = nullptr;
  // Position 1 tells a clone that copies the position, which reads "bc", from one that starts at
  // 0, which would read "ab".
  ASSERT_EQ(s->Seek(At(1), STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(s->Clone(&clone), S_OK);
  ASSERT_EQ(clone->Read(got, 2, &n), S_OK);
  EXPECT_EQ(std::string(got, 2), "bc") << "the clone starts at the same position";
  ULARGE_INTEGER size{};
  size.QuadPart = 3;
  ASSERT_EQ(s->SetSize(size), S_OK);
  EXPECT_EQ(SizeOf(clone), 3u) << "the clone shares the bytes";
  EXPECT_EQ(s->LockRegion(ULARGE_INTEGER{}, size, 0), STG_E_INVALIDFUNCTION);
  // Both releases reach zero: the clone has a reference count of its own although it shares the
  // bytes.
  EXPECT_EQ(clone->Release(), 0u);
  EXPECT_EQ(s->Release(), 0u);

  int anything = 0;
  // A memory handle supplied by the caller is refused. The variable s still holds the old pointer
  // here, so the null check below shows that the call cleared it.
  EXPECT_EQ(CreateStreamOnHGlobal(&anything, TRUE, &s), E_INVALIDARG);
  EXPECT_EQ(s, nullptr);
}

TEST(InterThreadMarshal, AnInterfaceCalledFromTheSecondThreadIsReleasedOnce) {
  Counter object;
  IStream* stream = nullptr;
  ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ICounter, &object, &stream), S_OK);
  // One reference is the test's own and one was taken by the marshal. On the second thread the
  // count goes to 3 with the new interface, to 2 when the marshalled reference is given up, and to
  // 1 with the final Release.
  EXPECT_EQ(object.references, 2) << "the stream holds one reference";

  std::thread::id caller;
  HRESULT result = E_FAIL;
  // The lambda writes caller and result by reference; they are read only after join, so they need
  // no lock.
  std::thread second([&] {
    ICounter* counter = nullptr;
    HRESULT hr = CoGetInterfaceAndReleaseStream(stream, IID_ICounter, reinterpret_cast<void**>(&counter));
    if (SUCCEEDED(hr)) {
      result = counter->Count(&caller);
      counter->Release();
    } else {
      result = hr;
    }
  });
  second.join();
  EXPECT_EQ(result, S_OK);
  EXPECT_NE(caller, std::this_thread::get_id()) << "called on the second thread";
  EXPECT_EQ(object.calls, 1);
  EXPECT_EQ(object.references, 1) << "every reference given back, none twice";
}

TEST(InterThreadMarshal, TheMarshalledReferenceGoesExactlyOnce) {
  Counter object;
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  ASSERT_EQ(CoMarshalInterface(s, IID_ICounter, &object, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL), S_OK);
  EXPECT_EQ(SizeOf(s), 32u);

  // The same form read twice: only the first read gets the interface.
  ICounter* a = nullptr;
  // Starts out non-null so that the check for null below proves the failed call cleared it.
  ICounter* b = reinterpret_cast<ICounter*>(&object);
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  // The form was marshalled for ICounter but is asked for IUnknown: the id passed to the unmarshal
  // decides which interface comes back. Counter answers both ids with its ICounter pointer, so a
  // can hold the result.
  ASSERT_EQ(CoUnmarshalInterface(s, IID_IUnknown, reinterpret_cast<void**>(&a)), S_OK);
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(CoUnmarshalInterface(s, IID_ICounter, reinterpret_cast<void**>(&b)), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(b, nullptr);
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  // Releasing the data goes through the same table entry as unmarshalling, so a form already used
  // is refused here as well.
  EXPECT_EQ(CoReleaseMarshalData(s), CO_E_OBJNOTCONNECTED);
  a->Release();
  EXPECT_EQ(object.references, 1);

  // A form given up unused.
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  // Overwrites the used form in place. The new form has a new number, so it works although the old
  // one at the same position was spent.
  ASSERT_EQ(CoMarshalInterface(s, IID_ICounter, &object, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL), S_OK);
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(CoReleaseMarshalData(s), S_OK);
  EXPECT_EQ(object.references, 1);

  // Unmarshalled for an interface the object lacks: the reference still goes.
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(CoMarshalInterface(s, IID_ICounter, &object, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL), S_OK);
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  void* nothing = &object;
  // The entry leaves the table before the object is asked for the interface, so the failure still
  // uses up the form and the count returns to 1.
  EXPECT_EQ(CoUnmarshalInterface(s, IID_IStream, &nothing), E_NOINTERFACE);
  EXPECT_EQ(nothing, nullptr);
  EXPECT_EQ(object.references, 1);
  s->Release();
}

TEST(InterThreadMarshal, RefusesWhatItCannotCarry) {
  Counter object;
  IStream* s = nullptr;
  // The object refuses the interface before anything enters the table, so no reference is held and
  // the new stream is released inside the call.
  EXPECT_EQ(CoMarshalInterThreadInterfaceInStream(IID_IStream, &object, &s), E_NOINTERFACE);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(object.references, 1);

  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  // Refused before anything is written, so the stream is still empty and the text below becomes
  // its whole content.
  EXPECT_EQ(CoMarshalInterface(s, IID_ICounter, &object, 2 /* another machine */, nullptr, MSHLFLAGS_NORMAL),
            E_INVALIDARG);
  ASSERT_EQ(s->Write("not a marshalled form, but 32 b.", 32, nullptr), S_OK);
  ASSERT_EQ(s->Seek(At(0), STREAM_SEEK_SET, nullptr), S_OK);
  void* p = nullptr;
  // The text has the full length of a form, so the read succeeds and the mark is what gives it
  // away. Those 32 bytes are now consumed, which is why the next call finds nothing to read.
  EXPECT_EQ(CoUnmarshalInterface(s, IID_ICounter, &p), RPC_E_INVALID_OBJREF);
  EXPECT_EQ(CoUnmarshalInterface(s, IID_ICounter, &p), STG_E_READFAULT) << "nothing left to read";
  EXPECT_EQ(object.references, 1);
  EXPECT_EQ(CoGetInterfaceAndReleaseStream(nullptr, IID_ICounter, &p), E_INVALIDARG);
  s->Release();
}

TEST(InterThreadMarshal, AProxyOfAnotherProcessIsCalledFromTheSecondThread) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  vq::test::ScopedMachineRoot root;
  ASSERT_EQ(vq::comtest::RunTestServer("-RegServer"), 0u);
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  {
    // The inner block makes subject release its proxy before CoUninitialize runs on this thread.
    CComPtr<IVqTestSubject> subject;
    ASSERT_EQ(subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER), S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_IVqTestSubject, subject, &stream), S_OK);
    LONG process = 0, locks = -1;
    HRESULT result = E_FAIL;
    std::thread second([&] {
      // COM is initialized per thread, so the receiving thread makes its own call and balances it
      // after releasing the interface.
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      IVqTestSubject* received = nullptr;
      result = CoGetInterfaceAndReleaseStream(stream, IID_IVqTestSubject, reinterpret_cast<void**>(&received));
      if (SUCCEEDED(result)) {
        result = received->GetServerInfo(&process, &locks);
        received->Release();
      }
      CoUninitialize();
    });
    second.join();
    // Checked along with the process id, because process starts at 0 and would differ from this
    // process's id even if the call had never been made.
    EXPECT_EQ(result, S_OK);
    EXPECT_NE(process, static_cast<LONG>(::getpid())) << "answered by the server process";
    // The marshal took a reference of its own, so the second thread's Release leaves subject
    // usable.
    EXPECT_EQ(subject->Ping(), S_OK) << "the first thread's reference is untouched";
  }
  CoUninitialize();
  // The servers are ended last, after the proxies have been released and COM has been shut down on
  // both threads.
  for (pid_t pid : vq::comtest::StartedServers()) vq::comtest::EndProcess(pid);
}

}  // namespace
