/*
 * Publishes the process's module through an atomic pointer and drives class-object and registry
 * registration from its object map. The constructor sets the pointer, and the free functions
 * forward to whichever module it names. Init supplies the map that the later loops walk;
 * registering stores cookies in its entries, and revoking reads and clears them. Registering and
 * unregistering the server share one path: class scripts first, then the type library if asked,
 * then the proxy/stub library.
 */
#include "platform/com/atl_module.h"

#include <atomic>
#include <cstdio>

#include "platform/com/proxy_stub_table.h"
#include "platform/com/registrar.h"
#include "platform/com/registry_values.h"
#include "platform/guid.h"
#include "platform/process.h"

namespace vq::com {

namespace {
std::atomic<CComModule*> g_module{nullptr};
}

CComModule* CurrentModule() { return g_module.load(); }

// Goes through the virtual Lock, so a derived module's override sees these locks too.
LONG ModuleLock() {
  CComModule* m = CurrentModule();
  return m ? m->Lock() : 0;
}

LONG ModuleUnlock() {
  CComModule* m = CurrentModule();
  return m ? m->Unlock() : 0;
}

HRESULT UpdateRegistryOfModule(UINT id, BOOL bRegister) {
  CComModule* m = CurrentModule();
  return m ? m->UpdateRegistryFromResource(id, bRegister) : E_UNEXPECTED;
}

// A path that fills the buffer counts as truncated and gives an empty string. With
// "/opt/app/server" the last slash is at 8, so the first 9 characters, "/opt/app/", remain;
// without a slash, npos + 1 wraps to 0 and the result is empty.
std::string ProgramFolder() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n < sizeof path ? n : 0);
  return p.substr(0, p.find_last_of('/') + 1);
}

}  // namespace vq::com

CComModule::CComModule() { vq::com::g_module = this; }

// Clears the pointer only while it still names this module, so a module constructed later stays
// published.
CComModule::~CComModule() {
  CComModule* self = this;
  vq::com::g_module.compare_exchange_strong(self, nullptr);
}

// The map is kept by pointer and its cookies are written in place, so it must outlive its use
// here.
HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY* map, HINSTANCE instance, const GUID* libid) {
  map_ = map;
  instance_ = instance;
  libid_ = libid ? *libid : GUID_NULL;
  return S_OK;
}

// Revoke class objects before this: without the map their cookies can no longer be reached.
void CComModule::Term() { map_ = nullptr; }

LONG CComModule::Lock() { return InterlockedIncrement(&m_nLockCnt); }
LONG CComModule::Unlock() { return InterlockedDecrement(&m_nLockCnt); }

// A failed entry does not stop the rest; the last failure is returned. Entries that already hold a
// cookie are skipped, so a repeated call registers only the missing ones.
HRESULT CComModule::RegisterClassObjects(DWORD context, DWORD flags) {
  HRESULT result = S_OK;
  for (_ATL_OBJMAP_ENTRY* e = map_; e && e->pclsid; ++e) {
    if (e->dwRegister) continue;
    auto* factory = new CComClassFactory(e->pfnCreateInstance);
    // The count starts at 0; this reference keeps the factory alive through the call, and the
    // Release below deletes it if registration kept none.
    factory->AddRef();
    HRESULT hr = CoRegisterClassObject(*e->pclsid, factory, context, flags, &e->dwRegister);
    factory->Release();
    if (FAILED(hr)) result = hr;
  }
  return result;
}

HRESULT CComModule::RevokeClassObjects() {
  HRESULT result = S_OK;
  for (_ATL_OBJMAP_ENTRY* e = map_; e && e->pclsid; ++e) {
    if (!e->dwRegister) continue;
    HRESULT hr = CoRevokeClassObject(e->dwRegister);
    // Cleared even when revoking failed, so the entry can be registered again.
    e->dwRegister = 0;
    if (FAILED(hr)) result = hr;
  }
  return result;
}

HRESULT CComModule::UpdateRegistryFromResource(UINT id, BOOL bRegister, const _ATL_REGMAP_ENTRY* pMapEntries) {
  std::string script = scripts_ ? scripts_(static_cast<int>(id)) : std::string();
  if (script.empty()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);  // no such resource
  vq::com::Registrar registrar;
  for (const _ATL_REGMAP_ENTRY* e = pMapEntries; e && e->szKey; ++e) {
    registrar.AddReplacement(e->szKey, e->szData ? e->szData : "");
  }
  return bRegister ? registrar.Register(script) : registrar.Unregister(script);
}

HRESULT CComModule::RegisterServer(BOOL bRegTypeLib, const CLSID* pCLSID) {
  return UpdateServer(TRUE, bRegTypeLib, pCLSID);
}

HRESULT CComModule::UnregisterServer(BOOL bUnRegTypeLib, const CLSID* pCLSID) {
  return UpdateServer(FALSE, bUnRegTypeLib, pCLSID);
}

// The first failure returns at once, leaving earlier classes updated. A pCLSID that matches no
// entry is no error, and the later steps still run.
HRESULT CComModule::UpdateServer(BOOL bRegister, BOOL bTypeLib, const CLSID* pCLSID) {
  for (_ATL_OBJMAP_ENTRY* e = map_; e && e->pclsid; ++e) {
    if (pCLSID && *pCLSID != *e->pclsid) continue;
    HRESULT hr = e->pfnUpdateRegistry(bRegister);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = bTypeLib ? UpdateTypeLibrary(bRegister) : S_OK;
  return SUCCEEDED(hr) ? UpdateProxyStubs(bRegister) : hr;
}

// TypeLib\{libid}\<major>.<minor> = help string, with \<lcid>\win32 = the
// program, \FLAGS = 0 and \HELPDIR = its folder.
HRESULT CComModule::UpdateTypeLibrary(BOOL bRegister) {
  if (libid_ == GUID_NULL) return S_OK;
  std::string root = "TypeLib\\" + vq::platform::GuidToString(libid_);
  char version[32];
  std::snprintf(version, sizeof version, "%u.%u", type_library_.major, type_library_.minor);
  std::string key = root + "\\" + version;
  if (!bRegister) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, root.c_str());  // only when no other version is left
    return S_OK;
  }
  char lcid[16];
  // The locale is written in hex without padding: 1033 becomes "409".
  std::snprintf(lcid, sizeof lcid, "%x", type_library_.lcid);
  std::string program = vq::com::ModuleReplacement();
  bool ok = vq::com::WriteRegistryString(HKEY_CLASSES_ROOT, key, "", type_library_.help_string) &&
            vq::com::WriteRegistryString(HKEY_CLASSES_ROOT, key + "\\" + lcid + "\\win32", "", program) &&
            vq::com::WriteRegistryString(HKEY_CLASSES_ROOT, key + "\\FLAGS", "", "0") &&
            vq::com::WriteRegistryString(HKEY_CLASSES_ROOT, key + "\\HELPDIR", "", vq::com::ProgramFolder());
  return ok ? S_OK : E_ACCESSDENIED;
}

HRESULT CComModule::UpdateProxyStubs(BOOL bRegister) {
  if (proxy_stub_.empty()) return S_OK;
  std::string path = vq::com::ProgramFolder() + proxy_stub_;
  return bRegister ? vq::com::RegisterProxyStubLibrary(path) : vq::com::UnregisterProxyStubLibrary(path);
}
