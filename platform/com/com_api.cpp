// The platform's COM functions over the runtime's parts.
#include "platform/com/activation.h"
#include "platform/com/com.h"
#include "platform/com/remote_object.h"
#include "platform/com/runtime.h"

using vq::com::Runtime;

HRESULT CoInitializeEx(LPVOID, DWORD dwCoInit) {
  // Only the bits of 0xE may be set: 0x2 or 0x6 passes, 0x1 or 0x10 is refused. InitializeThread
  // is not told which apartment kind was asked for.
  if (dwCoInit & ~(COINIT_APARTMENTTHREADED | 0x4u | 0x8u)) return E_INVALIDARG;
  return Runtime::Get().InitializeThread();
}

void CoUninitialize() { Runtime::Get().UninitializeThread(); }

HRESULT CoInitializeSecurity(PSECURITY_DESCRIPTOR, LONG, SOLE_AUTHENTICATION_SERVICE*, void*, DWORD, DWORD, void*,
                             DWORD, void*) {
  return Runtime::Get().InitializeSecurity();
}

HRESULT CoSetProxyBlanket(IUnknown* pProxy, DWORD, DWORD, OLECHAR*, DWORD dwAuthnLevel, DWORD dwImpLevel,
                          RPC_AUTH_IDENTITY_HANDLE, DWORD) {
  if (!pProxy) return E_INVALIDARG;
  vq::com::RemoteObject* remote = nullptr;
  // Answering this interface is what marks a proxy. Whatever the failure code, the caller sees
  // E_NOINTERFACE; on success the reference gained here is given back after the two levels are
  // recorded.
  HRESULT hr = pProxy->QueryInterface(vq::com::IID_IVqRemoteObject, reinterpret_cast<void**>(&remote));
  if (FAILED(hr)) return E_NOINTERFACE;
  remote->SetBlanket(dwAuthnLevel, dwImpLevel);
  remote->Release();
  return S_OK;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  // The null is the server info, and false asks for an instance; CoGetClassObject passes true to
  // get the class object itself.
  return vq::com::Activate(rclsid, pUnkOuter, dwClsContext, nullptr, riid, false, ppv);
}

HRESULT CoCreateInstanceEx(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, COSERVERINFO* pServerInfo,
                           DWORD dwCount, MULTI_QI* pResults) {
  if (dwCount == 0 || !pResults) return E_INVALIDARG;
  // Each entry is checked and cleared before activation, so a missing IID is refused without
  // creating an object.
  for (DWORD i = 0; i < dwCount; ++i) {
    if (!pResults[i].pIID) return E_INVALIDARG;
    pResults[i].pItf = nullptr;
  }
  IUnknown* first = nullptr;
  HRESULT hr = vq::com::Activate(rclsid, pUnkOuter, dwClsContext, pServerInfo, *pResults[0].pIID, false,
                                 reinterpret_cast<void**>(&first));
  if (FAILED(hr)) {
    for (DWORD i = 0; i < dwCount; ++i) pResults[i].hr = hr;
    return hr;
  }
  pResults[0].pItf = first;
  pResults[0].hr = S_OK;
  // The first entry came with the activation, so counting starts at 1. Three entries with one
  // refused give 2 of 3 and CO_S_NOTALLINTERFACES, a success code: the caller must still release
  // the interfaces that were found.
  DWORD found = 1;
  for (DWORD i = 1; i < dwCount; ++i) {
    pResults[i].hr = first->QueryInterface(*pResults[i].pIID, reinterpret_cast<void**>(&pResults[i].pItf));
    if (SUCCEEDED(pResults[i].hr)) ++found;
  }
  return found == dwCount ? S_OK : CO_S_NOTALLINTERFACES;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, COSERVERINFO* pServerInfo, REFIID riid,
                         LPVOID* ppv) {
  return vq::com::Activate(rclsid, nullptr, dwClsContext, pServerInfo, riid, true, ppv);
}

HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                              LPDWORD lpdwRegister) {
  if (!pUnk || !lpdwRegister) return E_INVALIDARG;
  Runtime& runtime = Runtime::Get();
  if (!runtime.Initialized()) return CO_E_NOTINITIALIZED;
  bool offered = false;
  *lpdwRegister = runtime.classes().Register(rclsid, pUnk, dwClsContext, flags, &offered);
  // Only the change to offered is published; a further registration of an offered class returns
  // S_OK directly. The cookie is already stored, so the caller can revoke whatever Publish
  // returns.
  return offered ? runtime.endpoint().Publish(rclsid) : S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  Runtime& runtime = Runtime::Get();
  CLSID clsid;
  bool withdrawn = false;
  // The entry goes first, so no later lookup can hand out the object. Its Release comes after the
  // table's mutex is free, since a destructor that called back into the table would otherwise
  // deadlock.
  IUnknown* object = runtime.classes().Revoke(dwRegister, &clsid, &withdrawn);
  if (!object) return CO_E_OBJNOTREG;
  if (withdrawn) runtime.endpoint().Withdraw(clsid);
  object->Release();
  return S_OK;
}

HRESULT CoResumeClassObjects() {
  Runtime& runtime = Runtime::Get();
  HRESULT result = S_OK;
  for (const CLSID& clsid : runtime.classes().ResumeAll()) {
    HRESULT hr = runtime.endpoint().Publish(clsid);
    // One failure does not stop the remaining classes from being published; the last failure is
    // the one returned.
    if (FAILED(hr)) result = hr;
  }
  return result;
}

HRESULT CoSuspendClassObjects() {
  Runtime& runtime = Runtime::Get();
  // The table is suspended before the endpoint withdraws anything, so a client arriving in between
  // already gets null from FindForClient.
  for (const CLSID& clsid : runtime.classes().SuspendAll()) runtime.endpoint().Withdraw(clsid);
  return S_OK;
}
