/*
 * Finds the descriptions of interfaces that proxies and stubs work from. They come from shared
 * libraries, each handing over a module of tables, and are kept in one process-wide map by
 * interface id. FindInterface loads a missing library through the registry, where
 * RegisterProxyStubLibrary records which library serves an interface. Registering and
 * unregistering touch the registry and leave the map alone.
 */
#include "platform/com/proxy_stub_table.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/com/registry_values.h"
#include "platform/guid.h"

namespace vq::com {

namespace {

struct Table {
  std::mutex mutex;
  // The pointers lead into the libraries' own tables, so a library whose module was added must
  // stay loaded.
  std::unordered_map<GUID, const InterfaceDesc*> by_iid;
};

// Never destroyed: proxies and stubs may be in use while the process ends.
Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

const ProxyStubModule* OpenModule(const std::string& path) {
  // RTLD_NOW makes a library with unresolved symbols fail here and not in the middle of a later
  // call.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  auto entry = reinterpret_cast<GetProxyStubModuleFn>(::dlsym(handle, kProxyStubEntryPoint));
  const ProxyStubModule* module = entry ? entry() : nullptr;
  // The version is compared before other fields are read, since their layout depends on it.
  if (!module || module->abi_version != kProxyStubAbiVersion) {
    ::dlclose(handle);
    return nullptr;
  }
  return module;  // stays loaded: its tables and proxy code are used until the end
}

void AddLocked(Table& t, const ProxyStubModule& module) {
  for (std::uint32_t i = 0; i < module.interface_count; ++i) {
    // The caller holds the mutex. emplace keeps an existing entry, so the first module to describe
    // an interface wins and pointers already given out stay current.
    t.by_iid.emplace(module.interfaces[i].iid, &module.interfaces[i]);
  }
}

std::string InterfaceKey(REFIID iid) { return "Interface\\" + platform::GuidToString(iid); }
std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + platform::GuidToString(clsid); }

}  // namespace

const InterfaceDesc* FindInterface(REFIID iid) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.by_iid.find(iid);
  if (it != t.by_iid.end()) return it->second;
  std::string clsid_text;
  std::string path;
  GUID clsid;
  if (!ReadRegistryString(HKEY_CLASSES_ROOT, InterfaceKey(iid) + "\\ProxyStubClsid32", "", &clsid_text) ||
      !platform::ParseGuid(clsid_text, &clsid) ||
      !ReadRegistryString(HKEY_CLASSES_ROOT, ClassKey(clsid) + "\\InprocServer32", "", &path)) {
    return nullptr;
  }
  // Uses AddLocked because AddProxyStubModule would lock the mutex already held here.
  if (const ProxyStubModule* module = OpenModule(path)) AddLocked(t, *module);
  // Looked up again because the library may fail to load or may not describe this interface.
  it = t.by_iid.find(iid);
  return it == t.by_iid.end() ? nullptr : it->second;
}

// A binary search, so methods must be sorted by ascending slot. With slots 3, 5 and 6, asking for
// 4 lands on 5, and the comparison turns that into null.
const MethodDesc* FindMethod(const InterfaceDesc& itf, std::uint32_t slot) {
  const MethodDesc* end = itf.methods + itf.method_count;
  const MethodDesc* m =
      std::lower_bound(itf.methods, end, slot, [](const MethodDesc& d, std::uint32_t s) { return d.slot < s; });
  return m != end && m->slot == slot ? m : nullptr;
}

HRESULT LoadProxyStubLibrary(const std::string& path) {
  const ProxyStubModule* module = OpenModule(path);
  if (!module) return E_FAIL;
  AddProxyStubModule(*module);
  return S_OK;
}

void AddProxyStubModule(const ProxyStubModule& module) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  AddLocked(t, module);
}

HRESULT RegisterProxyStubLibrary(const std::string& path) {
  const ProxyStubModule* module = OpenModule(path);
  if (!module) return E_FAIL;
  std::string clsid = platform::GuidToString(module->clsid);
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
  // the name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  bool ok = WriteRegistryString(HKEY_CLASSES_ROOT, ClassKey(module->clsid), "", name) &&
            WriteRegistryString(HKEY_CLASSES_ROOT, ClassKey(module->clsid) + "\\InprocServer32", "", path);
  // The loop ends at the first write that fails.
  for (std::uint32_t i = 0; ok && i < module->interface_count; ++i) {
    const InterfaceDesc& itf = module->interfaces[i];
    ok = WriteRegistryString(HKEY_CLASSES_ROOT, InterfaceKey(itf.iid), "", itf.name) &&
         WriteRegistryString(HKEY_CLASSES_ROOT, InterfaceKey(itf.iid) + "\\ProxyStubClsid32", "", clsid);
  }
  return ok ? S_OK : E_ACCESSDENIED;
}

HRESULT UnregisterProxyStubLibrary(const std::string& path) {
  // The ids to delete are known from the module alone, so the library must still be loadable when
  // it is unregistered.
  const ProxyStubModule* module = OpenModule(path);
  if (!module) return E_FAIL;
  for (std::uint32_t i = 0; i < module->interface_count; ++i) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, InterfaceKey(module->interfaces[i].iid).c_str());
  }
  RegDeleteTreeA(HKEY_CLASSES_ROOT, ClassKey(module->clsid).c_str());
  return S_OK;
}

}  // namespace vq::com
