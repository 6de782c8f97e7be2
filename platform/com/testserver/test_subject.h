// The object of the runtime's test server: each method exercises one thing the
// runtime must carry across processes (records, arrays, strings, lists the
// server allocates, result codes, exceptions, concurrent calls).
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/com/atl_object.h"
#include "platform/com/testserver/comtest.h"

namespace vq::comtest {

class CVqTestSubject : public CComObjectRootEx<CComMultiThreadModel>,
                       public CComCoClass<CVqTestSubject, &CLSID_VqTestSubject>,
                       public IVqTestSubject,
                       public IVqTestSecond {
 public:
  DECLARE_REGISTRY_RESOURCEID(1)
  BEGIN_COM_MAP(CVqTestSubject)
  COM_INTERFACE_ENTRY(IVqTestSubject)
  COM_INTERFACE_ENTRY(IVqTestSecond)
  END_COM_MAP()

  HRESULT Ping() override;
  HRESULT EchoBlock(TestBlock block, TestBlock* copy) override;
  HRESULT FillArray(LONG count, LONG* values) override;
  HRESULT SumArray(SHORT count, const LONG* values, LONG* sum) override;
  HRESULT Negate(ULONG count, LONG* values) override;
  HRESULT ReturnCode(LONG code) override;
  HRESULT Throw() override;
  HRESULT GetServerInfo(LONG* process_id, LONG* lock_count) override;
  HRESULT Concat(BSTR first, BSTR* second, BSTR* joined) override;
  HRESULT Wait(ULONG milliseconds) override;
  HRESULT Meet() override;
  HRESULT SuspendClasses() override;
  HRESULT MakeList(USHORT count, TestList** list) override;
  HRESULT MakeEntries(USHORT* count, TestEntry** entries) override;
  HRESULT get_Value(LONG* value) override;
  HRESULT put_Value(LONG value) override;

  HRESULT Twice(LONG value, LONG* result) override;

  // Calls that reached the object (for tests that check a call was refused before it).
  static LONG Calls();

 private:
  LONG value_ = 0;
  std::mutex mutex_;
  std::condition_variable met_;
  int meeting_ = 0;
};

// The registry script of the test class (resource 1); %MODULE% is the server.
std::string TestServerScript(int id);

}  // namespace vq::comtest
