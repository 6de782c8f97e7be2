// The ATL-like module of a server program: its object map (the classes it
// serves), the lock count (live objects plus server locks, changed with
// interlocked operations; a derived module may override Lock and Unlock),
// class-object registration, and registration of the server: the classes'
// registry scripts with %MODULE%, the type library's keys, and the
// proxy/stub library beside the program.
//
//   BEGIN_OBJECT_MAP(ObjectMap)
//     OBJECT_ENTRY(CLSID_Bola, CBola)
//   END_OBJECT_MAP()
//
// Programs here have no resources: the registry scripts come from a function
// given with SetRegistryScripts (script id -> text).
// REQUIRES: one module per process, constructed before any object is
// created and destroyed after the last one; Init before the other calls.
#pragma once

#include <string>

#include "platform/com/atl_object.h"
#include "platform/dynlib.h"

struct _ATL_OBJMAP_ENTRY {
  const CLSID* pclsid;  // null ends the map
  HRESULT (*pfnUpdateRegistry)(BOOL bRegister);
  HRESULT (*pfnCreateInstance)(IUnknown* outer, REFIID riid, void** ppv);
  DWORD dwRegister;  // the cookie while the class object is registered
};

#define BEGIN_OBJECT_MAP(x) static _ATL_OBJMAP_ENTRY x[] = {
#define OBJECT_ENTRY(clsid, class) {&clsid, &class ::UpdateRegistry, &class ::CreateInstance, 0},
#define END_OBJECT_MAP() \
  {nullptr, nullptr, nullptr, 0}};

// An extra replacement for a registry script, besides %MODULE%.
struct _ATL_REGMAP_ENTRY {
  const char* szKey;   // null ends the list
  const char* szData;
};

// What the type library registration writes under TypeLib\{libid}.
struct TypeLibraryInfo {
  WORD major = 1;
  WORD minor = 0;
  DWORD lcid = 0;
  std::string help_string;
};

class CComModule {
 public:
  CComModule();
  virtual ~CComModule();
  CComModule(const CComModule&) = delete;
  CComModule& operator=(const CComModule&) = delete;

  HRESULT Init(_ATL_OBJMAP_ENTRY* map, HINSTANCE instance, const GUID* libid = nullptr);
  void Term();

  virtual LONG Lock();
  virtual LONG Unlock();
  LONG GetLockCount() const { return m_nLockCnt; }

  // Registers a class object for each entry of the map (CoRegisterClassObject).
  HRESULT RegisterClassObjects(DWORD context, DWORD flags);
  HRESULT RevokeClassObjects();

  // Every class's script (or only pCLSID's), the type library when asked,
  // and the proxy/stub library when one was given.
  HRESULT RegisterServer(BOOL bRegTypeLib = FALSE, const CLSID* pCLSID = nullptr);
  HRESULT UnregisterServer(BOOL bUnRegTypeLib, const CLSID* pCLSID = nullptr);
  // Runs one script in registration (TRUE) or unregistration mode.
  HRESULT UpdateRegistryFromResource(UINT id, BOOL bRegister, const _ATL_REGMAP_ENTRY* pMapEntries = nullptr);

  // Where the scripts come from.
  void SetRegistryScripts(std::string (*script)(int id)) { scripts_ = script; }
  // The type library's version, locale and help string (the libid is Init's).
  void SetTypeLibrary(const TypeLibraryInfo& info) { type_library_ = info; }
  // The file name of the proxy/stub library, found in the program's folder.
  void SetProxyStubLibrary(const std::string& file_name) { proxy_stub_ = file_name; }

  HINSTANCE GetModuleInstance() const { return instance_; }

 protected:
  LONG volatile m_nLockCnt = 0;

 private:
  HRESULT UpdateServer(BOOL bRegister, BOOL bTypeLib, const CLSID* pCLSID);
  HRESULT UpdateTypeLibrary(BOOL bRegister);
  HRESULT UpdateProxyStubs(BOOL bRegister);

  _ATL_OBJMAP_ENTRY* map_ = nullptr;
  HINSTANCE instance_ = nullptr;
  GUID libid_ = GUID_NULL;
  std::string (*scripts_)(int id) = nullptr;
  TypeLibraryInfo type_library_;
  std::string proxy_stub_;
};

namespace vq::com {
// The module of this process, or null.
CComModule* CurrentModule();
// The folder of the running program, with a trailing '/'.
std::string ProgramFolder();
}  // namespace vq::com
