/*
 * Implements the test object's methods with results that a caller can predict from its inputs, so
 * damage on the way between processes shows. Nearly every method first adds to a process-wide call
 * counter, which tells a call that arrived from one refused earlier. Memory handed out comes from
 * the BSTR or task allocator, because the receiving side has to release it. Only the meeting
 * method takes the object's mutex.
 */
#include "platform/com/testserver/test_subject.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/bstr.h"
#include "platform/com/atl_module.h"
#include "platform/guid.h"

namespace vq::comtest {

namespace {
// Shared by all objects of the process and raised with an interlocked add, since calls may run at
// the same time.
LONG volatile g_calls = 0;
void Count() { InterlockedIncrement(&g_calls); }

// Everything follows from the id: 10 gives flags 30 and the name "entry 10". Flags keep the low 16
// bits, and the unused end of the name stays zero because the record starts zeroed.
TestEntry Entry(ULONG id) {
  TestEntry e{};
  e.id = id;
  e.flags = static_cast<USHORT>(id * 3);
  std::string name = "entry " + std::to_string(id);
  std::memcpy(e.name, name.c_str(), std::min(name.size(), sizeof e.name));
  return e;
}
}  // namespace

LONG CVqTestSubject::Calls() { return g_calls; }

HRESULT CVqTestSubject::Ping() {
  Count();
  return S_OK;
}

HRESULT CVqTestSubject::EchoBlock(TestBlock block, TestBlock* copy) {
  Count();
  *copy = block;
  return S_OK;
}

HRESULT CVqTestSubject::FillArray(LONG count, LONG* values) {
  Count();
  bool zeroed = true;
  for (LONG i = 0; i < count; ++i) {
    // Each element is tested before it is overwritten; one nonzero element on arrival turns the
    // result into S_FALSE.
    zeroed = zeroed && values[i] == 0;
    values[i] = i + 1;
  }
  return zeroed ? S_OK : S_FALSE;
}

HRESULT CVqTestSubject::SumArray(SHORT count, const LONG* values, LONG* sum) {
  Count();
  // Summed as the 32-bit words they are: any values a caller sends wrap, never overflow.
  ULONG total = 0;
  for (SHORT i = 0; i < count; ++i) total += static_cast<ULONG>(values[i]);
  *sum = static_cast<LONG>(total);
  return S_OK;
}

HRESULT CVqTestSubject::Negate(ULONG count, LONG* values) {
  Count();
  // Unsigned subtraction wraps, so the lowest LONG maps to itself without signed overflow.
  for (ULONG i = 0; i < count; ++i) values[i] = static_cast<LONG>(0u - static_cast<ULONG>(values[i]));
  return S_OK;
}

HRESULT CVqTestSubject::ReturnCode(LONG code) {
  Count();
  return code;
}

HRESULT CVqTestSubject::Throw() {
  Count();
  throw std::runtime_error("a fault in the server's method");
}

HRESULT CVqTestSubject::GetServerInfo(LONG* process_id, LONG* lock_count) {
  Count();
  *process_id = static_cast<LONG>(::getpid());
  // A lock count of -1 tells a process without a module from one with no locks.
  CComModule* module = vq::com::CurrentModule();
  *lock_count = module ? module->GetLockCount() : -1;
  return S_OK;
}

HRESULT CVqTestSubject::Concat(BSTR first, BSTR* second, BSTR* joined) {
  Count();
  // Both inputs are copied first because the reallocation below replaces the string that *second
  // points at. "ab" and "c" give "abc" in joined and "c!" in second.
  std::u16string a(vq::platform::BstrView(first));
  std::u16string b(vq::platform::BstrView(*second));
  std::u16string both = a + b;
  *joined = SysAllocStringLen(both.data(), static_cast<UINT>(both.size()));
  std::u16string marked = b + u"!";
  SysReAllocStringLen(second, marked.data(), static_cast<UINT>(marked.size()));
  return S_OK;
}

HRESULT CVqTestSubject::Wait(ULONG milliseconds) {
  Count();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return S_OK;
}

// Succeeds only if two calls are inside the same object at once, or have been before: meeting_
// only grows. A lone first call gives S_FALSE after ten seconds.
HRESULT CVqTestSubject::Meet() {
  Count();
  std::unique_lock<std::mutex> lock(mutex_);
  ++meeting_;
  met_.notify_all();
  // Waiting releases the mutex, which lets the second call in to raise the count.
  bool met = met_.wait_for(lock, std::chrono::seconds(10), [&] { return meeting_ >= 2; });
  return met ? S_OK : S_FALSE;
}

HRESULT CVqTestSubject::SuspendClasses() {
  Count();
  return CoSuspendClassObjects();
}

// The list and its entries are two separate task blocks, and both must be freed by the receiver. A
// count of 0 still gives an entries block, as the allocator turns a size of 0 into 1.
HRESULT CVqTestSubject::MakeList(USHORT count, TestList** list) {
  Count();
  auto* l = static_cast<TestList*>(CoTaskMemAlloc(sizeof(TestList)));
  l->count = count;
  auto* entries = static_cast<TestEntry*>(CoTaskMemAlloc(sizeof(TestEntry) * count));
  for (USHORT i = 0; i < count; ++i) entries[i] = Entry(i + 1u);
  // Copying the pointer's bytes does not depend on the alignment of the field.
  std::memcpy(&l->entries, &entries, sizeof entries);
  *list = l;
  return S_OK;
}

HRESULT CVqTestSubject::MakeEntries(USHORT* count, TestEntry** entries) {
  Count();
  *count = 3;
  *entries = static_cast<TestEntry*>(CoTaskMemAlloc(sizeof(TestEntry) * 3));
  for (ULONG i = 0; i < 3; ++i) (*entries)[i] = Entry(10 + i);
  return S_OK;
}

HRESULT CVqTestSubject::get_Value(LONG* value) {
  Count();
  *value = value_;
  return S_OK;
}

HRESULT CVqTestSubject::put_Value(LONG value) {
  Count();
  value_ = value;
  return S_OK;
}

HRESULT CVqTestSubject::Twice(LONG value, LONG* result) {
  Count();
  *result = 2 * value;
  return S_OK;
}

std::string TestServerScript(int id) {
  if (id != 1) return {};
  std::string clsid = vq::platform::GuidToString(CLSID_VqTestSubject);
  // NoRemove keeps the shared CLSID key at unregistration, while ForceRemove clears the class's
  // own key before it is written again.
  return "HKCR\n{\n"
         "  VqComTest.Subject = s 'VqTestSubject Class'\n  {\n    CLSID = s '" + clsid + "'\n  }\n"
         "  NoRemove CLSID\n  {\n"
         "    ForceRemove " + clsid + " = s 'VqTestSubject Class'\n    {\n"
         "      LocalServer32 = s '%MODULE%'\n"
         "    }\n  }\n}\n";
}

}  // namespace vq::comtest
