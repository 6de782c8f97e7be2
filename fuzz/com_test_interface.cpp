/*
 * Prepares a test COM object with its interface description and makes calls on a proxy for it.
 * TestInterface builds the description, the list of usable methods and the object once, and hands
 * out the same instance afterwards. CallTestInterface maps a number to one method call with
 * arguments sized by count, and frees whatever the call returned. Results are mostly ignored,
 * since the calls themselves are the point.
 */
#include "fuzz/com_test_interface.h"

#include <cstring>

#include "platform/bstr.h"
#include "platform/com/atl_object.h"
#include "platform/com/com.h"

extern "C" const vq::com::ProxyStubModule* VqGetProxyStubModule();

namespace vq::fuzz {

const ComTestInterface& TestInterface() {
  // A function-local static is initialized once, even when several threads arrive together.
  static const ComTestInterface made = [] {
    ComTestInterface t;
    const com::ProxyStubModule* module = VqGetProxyStubModule();
    // desc stays unset if no interface matches; the next loop tests it and then collects no
    // methods.
    for (std::uint32_t i = 0; i < module->interface_count; ++i)
      if (module->interfaces[i].iid == IID_IVqTestSubject) t.desc = &module->interfaces[i];
    for (std::uint16_t i = 0; t.desc && i < t.desc->method_count; ++i) {
      const com::MethodDesc& m = t.desc->methods[i];
      // These three methods are left out of the list by name; a renamed method would slip back in.
      if (std::strcmp(m.name, "Wait") != 0 && std::strcmp(m.name, "Meet") != 0 &&
          std::strcmp(m.name, "SuspendClasses") != 0)
        t.methods.push_back(&m);
    }
    CComObject<comtest::CVqTestSubject>* object = nullptr;
    CComObject<comtest::CVqTestSubject>::CreateInstance(&object);
    // CreateInstance leaves the reference count at zero, so this reference is what keeps the
    // object alive.
    object->AddRef();  // for the life of the process
    t.object = object;
    return t;
  }();
  return made;
}

namespace {

// The entries pointer has to be read before the list that holds it is freed. Null is accepted, as
// when MakeList fails and leaves its output untouched.
void FreeList(TestList* list) {
  if (!list) return;
  TestEntry* entries;
  std::memcpy(&entries, &list->entries, sizeof entries);
  CoTaskMemFree(entries);
  CoTaskMemFree(list);
}

}  // namespace

// Numbers 0 to 9 select a fixed method and any other goes to ReturnCode, so each value of call is
// valid. count is at most 255, which bounds the arrays.
void CallTestInterface(IVqTestSubject* proxy, int call, std::uint8_t count) {
  switch (call) {
    case 0:
      proxy->Ping();
      break;
    case 1: {
      TestBlock block{}, copy{};
      proxy->EchoBlock(block, &copy);
      break;
    }
    case 2: {
      std::vector<LONG> values(count);
      // With a count of zero the pointer passed is explicitly null, since data() of an empty
      // vector need not be.
      proxy->FillArray(count, values.empty() ? nullptr : values.data());
      break;
    }
    case 3: {
      std::vector<LONG> values(count, 7);
      LONG sum = 0;
      proxy->SumArray(count, values.empty() ? nullptr : values.data(), &sum);
      break;
    }
    case 4: {
      std::vector<LONG> values(count, 3);
      proxy->Negate(count, values.empty() ? nullptr : values.data());
      break;
    }
    case 5: {
      LONG process = 0, locks = 0;
      proxy->GetServerInfo(&process, &locks);
      break;
    }
    case 6: {
      vq::platform::UniqueBstr first(std::u16string_view(u"ab"));
      // second is passed by address, so the callee may replace it; the string freed afterwards is
      // whichever one the variable then holds.
      BSTR second = SysAllocString(u"cd");
      BSTR joined = nullptr;
      proxy->Concat(first.get(), &second, &joined);
      SysFreeString(second);
      SysFreeString(joined);
      break;
    }
    case 7: {
      TestList* list = nullptr;
      proxy->MakeList(count, &list);
      FreeList(list);
      break;
    }
    case 8: {
      USHORT entries_count = 0;
      TestEntry* entries = nullptr;
      // The entries are read only after success, but freed in either case, as CoTaskMemFree
      // accepts null.
      if (SUCCEEDED(proxy->MakeEntries(&entries_count, &entries)) && entries) {
        // The caller reads as many entries as the count says.
        std::uint32_t sum = 0;
        for (USHORT i = 0; i < entries_count; ++i) sum += entries[i].id;
        (void)sum;
      }
      CoTaskMemFree(entries);
      break;
    }
    case 9: {
      LONG value = 0;
      proxy->get_Value(&value);
      break;
    }
    default:
      proxy->ReturnCode(static_cast<LONG>(count));
      break;
  }
}

}  // namespace vq::fuzz
