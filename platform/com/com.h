// The COM runtime's API, narrowed to what the programs use: initialisation,
// security settings, object creation (in this process, or in a local server
// process that the runtime starts on demand), class-object registration of a
// server, and the task allocator.
//
// Where it departs from the platform:
// - One apartment kind: every thread is in the process's multithreaded
//   apartment (COINIT_APARTMENTTHREADED is accepted and means the same).
// - Security levels are recorded, not enforced: every connection is checked
//   to come from the same user id instead (see README.md).
// - A server name in COSERVERINFO other than this host fails with
//   0x800706BA (the server is unavailable); nothing runs on other machines.
// - Aggregation across processes is refused with CLASS_E_NOAGGREGATION.
// REQUIRES: a thread calls CoInitializeEx before any other call here (a
// thread that did not may create objects while another thread of the process
// is initialised); every CoInitializeEx is matched by one CoUninitialize.
#pragma once

#include "platform/com/com_errors.h"
#include "platform/com/unknown.h"
#include "platform/handle.h"

// Class contexts.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Class-object registration flags.
constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;
constexpr DWORD REGCLS_MULTI_SEPARATE = 2;
constexpr DWORD REGCLS_SUSPENDED = 4;

// CoInitializeEx.
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// Authentication and impersonation settings (recorded only).
constexpr DWORD RPC_C_AUTHN_NONE = 0;
constexpr DWORD RPC_C_AUTHN_WINNT = 10;
constexpr DWORD RPC_C_AUTHN_DEFAULT = 0xFFFFFFFF;
constexpr DWORD RPC_C_AUTHZ_NONE = 0;
constexpr DWORD RPC_C_AUTHZ_DEFAULT = 0xFFFFFFFF;
constexpr DWORD RPC_C_AUTHN_LEVEL_DEFAULT = 0;
constexpr DWORD RPC_C_AUTHN_LEVEL_NONE = 1;
constexpr DWORD RPC_C_AUTHN_LEVEL_CONNECT = 2;
constexpr DWORD RPC_C_IMP_LEVEL_DEFAULT = 0;
constexpr DWORD RPC_C_IMP_LEVEL_ANONYMOUS = 1;
constexpr DWORD RPC_C_IMP_LEVEL_IDENTIFY = 2;
constexpr DWORD RPC_C_IMP_LEVEL_IMPERSONATE = 3;
constexpr DWORD EOAC_NONE = 0;

using PSECURITY_DESCRIPTOR = void*;
using RPC_AUTH_IDENTITY_HANDLE = void*;

struct SOLE_AUTHENTICATION_SERVICE {
  DWORD dwAuthnSvc;
  DWORD dwAuthzSvc;
  OLECHAR* pPrincipalName;
  HRESULT hr;
};

struct COAUTHINFO {
  DWORD dwAuthnSvc;
  DWORD dwAuthzSvc;
  LPOLESTR pwszServerPrincName;
  DWORD dwAuthnLevel;
  DWORD dwImpersonationLevel;
  void* pAuthIdentityData;
  DWORD dwCapabilities;
};

struct COSERVERINFO {
  DWORD dwReserved1;
  LPOLESTR pwszName;  // null or this host: here; another machine: over ssh (remote_activation.h)
  COAUTHINFO* pAuthInfo;
  DWORD dwReserved2;
};

struct MULTI_QI {
  const IID* pIID;
  IUnknown* pItf;
  HRESULT hr;
};

// S_OK for a thread's first call, S_FALSE for the next ones.
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
// Ends the thread's initialisation; the last one of the process also closes
// the process's server endpoint and its connections.
void CoUninitialize();

// Once per process, after CoInitializeEx; RPC_E_TOO_LATE for a second call.
HRESULT CoInitializeSecurity(PSECURITY_DESCRIPTOR pSecDesc, LONG cAuthSvc,
                             SOLE_AUTHENTICATION_SERVICE* asAuthSvc, void* pReserved1, DWORD dwAuthnLevel,
                             DWORD dwImpLevel, void* pAuthList, DWORD dwCapabilities, void* pReserved3);
// S_OK on a proxy; E_NOINTERFACE on an object of this process.
HRESULT CoSetProxyBlanket(IUnknown* pProxy, DWORD dwAuthnSvc, DWORD dwAuthzSvc, OLECHAR* pServerPrincName,
                          DWORD dwAuthnLevel, DWORD dwImpLevel, RPC_AUTH_IDENTITY_HANDLE pAuthInfo,
                          DWORD dwCapabilities);

// Creates an object of the class. Looks first at the class objects registered
// in this process (the in-process class table), then, with CLSCTX_LOCAL_SERVER,
// at a running server that registered the class, and otherwise starts the
// program of CLSID\{...}\LocalServer32 with "-Embedding" and waits for it.
// Results: REGDB_E_CLASSNOTREG (no class object, no LocalServer32),
// CO_E_SERVER_EXEC_FAILURE (the program could not start, ended, or did not
// register the class in time), RPC_S_SERVER_UNAVAILABLE_HR (its server went
// away during the creation), CLASS_E_NOAGGREGATION, E_NOINTERFACE, or the
// class factory's result. *ppv is null on failure.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
// The same with several interfaces at once: S_OK when every one was found,
// CO_S_NOTALLINTERFACES when some, E_NOINTERFACE when none (each entry's hr
// says which).
HRESULT CoCreateInstanceEx(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, COSERVERINFO* pServerInfo,
                           DWORD dwCount, MULTI_QI* pResults);
// The class object itself (IClassFactory), from this process or a server.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, COSERVERINFO* pServerInfo, REFIID riid,
                         LPVOID* ppv);

// Class objects of this process. With CLSCTX_LOCAL_SERVER (or REMOTE_SERVER)
// the class is offered to other processes once registered without
// REGCLS_SUSPENDED or resumed; with CLSCTX_INPROC_SERVER it is in the
// in-process class table at once.
HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                              LPDWORD lpdwRegister);
HRESULT CoRevokeClassObject(DWORD dwRegister);  // CO_E_OBJNOTREG for an unknown cookie
// Offers every suspended class object to other processes, in one step.
HRESULT CoResumeClassObjects();
// Withdraws every class object from other processes: new creations no longer
// reach this process (they start another server); existing objects go on.
HRESULT CoSuspendClassObjects();

// The task allocator: memory handed between a server and its caller.
LPVOID CoTaskMemAlloc(SIZE_T cb);
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
void CoTaskMemFree(LPVOID pv);
