// ATL-like building blocks of a COM class: the reference count with
// interlocked operations (CComObjectRootEx<CComMultiThreadModel>), the table
// of interfaces QueryInterface answers (BEGIN_COM_MAP), the most-derived
// class that implements IUnknown and holds a lock on the module while it
// lives (CComObject<T>), the class's identity and creator for the object map
// (CComCoClass), and the class factory, which refuses aggregation.
//
//   class CBola : public CComObjectRootEx<CComMultiThreadModel>,
//                 public CComCoClass<CBola, &CLSID_Bola>,
//                 public IBola {
//    public:
//     DECLARE_REGISTRY_RESOURCEID(101)
//     BEGIN_COM_MAP(CBola)
//       COM_INTERFACE_ENTRY(IBola)
//     END_COM_MAP()
//     HRESULT Quica() override;
//   };
//
// REQUIRES: the first COM map entry stands for the object's IUnknown.
#pragma once

#include <new>

#include "platform/com/com.h"
#include "platform/sync.h"

class CComMultiThreadModel {
 public:
  static ULONG Increment(LONG volatile* p) { return static_cast<ULONG>(InterlockedIncrement(p)); }
  static ULONG Decrement(LONG volatile* p) { return static_cast<ULONG>(InterlockedDecrement(p)); }
};

struct _ATL_INTMAP_ENTRY {
  const IID* piid;  // null ends the map
  IUnknown* (*cast)(void* object);
};

namespace vq::com {
// The module's lock count (see atl_module.h); nothing without a module.
LONG ModuleLock();
LONG ModuleUnlock();
}  // namespace vq::com

template <class ThreadModel>
class CComObjectRootEx {
 public:
  ULONG InternalAddRef() { return ThreadModel::Increment(&m_dwRef); }
  ULONG InternalRelease() { return ThreadModel::Decrement(&m_dwRef); }
  HRESULT FinalConstruct() { return S_OK; }
  void FinalRelease() {}

  static HRESULT InternalQueryInterface(void* object, const _ATL_INTMAP_ENTRY* entries, REFIID iid,
                                        void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    for (const _ATL_INTMAP_ENTRY* e = entries; e->piid; ++e) {
      if (*e->piid == iid || (iid == IID_IUnknown && e == entries)) {
        IUnknown* itf = e->cast(object);
        itf->AddRef();
        *ppv = itf;
        return S_OK;
      }
    }
    return E_NOINTERFACE;
  }

 protected:
  LONG volatile m_dwRef = 0;
};

#define BEGIN_COM_MAP(x)                          \
  using _ComMapClass = x;                         \
  static const _ATL_INTMAP_ENTRY* _GetEntries() { \
    static const _ATL_INTMAP_ENTRY _entries[] = {
#define COM_INTERFACE_ENTRY(I)                                                      \
  {&vq::com::UuidOf<I>(), [](void* p) -> IUnknown* {                                \
     return static_cast<IUnknown*>(static_cast<I*>(static_cast<_ComMapClass*>(p))); \
   }},
#define END_COM_MAP()                                             \
  {nullptr, nullptr}};                                            \
  return _entries;                                                \
  }                                                               \
  HRESULT _InternalQueryInterface(REFIID iid, void** ppv) {       \
    return InternalQueryInterface(this, _GetEntries(), iid, ppv); \
  }

// The registration of a class by its registry script (atl_module.h runs it).
#define DECLARE_REGISTRY_RESOURCEID(id) \
  static HRESULT UpdateRegistry(BOOL bRegister) { return vq::com::UpdateRegistryOfModule(id, bRegister); }
#define DECLARE_NO_REGISTRY() \
  static HRESULT UpdateRegistry(BOOL) { return S_OK; }

namespace vq::com {
HRESULT UpdateRegistryOfModule(UINT id, BOOL bRegister);
}  // namespace vq::com

// The object as created: implements IUnknown over T's COM map and keeps the
// module locked while it lives.
template <class T>
class CComObject final : public T {
 public:
  CComObject() { vq::com::ModuleLock(); }
  ~CComObject() {
    this->FinalRelease();
    vq::com::ModuleUnlock();
  }

  HRESULT QueryInterface(REFIID iid, void** ppv) override { return this->_InternalQueryInterface(iid, ppv); }
  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override {
    ULONG left = this->InternalRelease();
    if (left == 0) delete this;
    return left;
  }

  // A new object with no reference yet, after FinalConstruct.
  static HRESULT CreateInstance(CComObject<T>** pp) {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    auto* p = new (std::nothrow) CComObject<T>;
    if (!p) return E_OUTOFMEMORY;
    p->InternalAddRef();
    HRESULT hr = p->FinalConstruct();
    if (FAILED(hr)) {
      p->Release();
      return hr;
    }
    p->InternalRelease();
    *pp = p;
    return S_OK;
  }
};

// A class factory over a creator function. It does not lock the module by
// itself (a registered class object must not keep the server alive);
// LockServer does.
class CComClassFactory final : public IClassFactory {
 public:
  using Creator = HRESULT (*)(IUnknown* outer, REFIID riid, void** ppv);
  explicit CComClassFactory(Creator creator) : creator_(creator) {}

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return CComMultiThreadModel::Increment(&refs_); }
  ULONG Release() override {
    ULONG left = CComMultiThreadModel::Decrement(&refs_);
    if (left == 0) delete this;
    return left;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return creator_(nullptr, riid, ppv);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      vq::com::ModuleLock();
    } else {
      vq::com::ModuleUnlock();
    }
    return S_OK;
  }

 private:
  Creator creator_;
  LONG volatile refs_ = 0;
};

// The class's identity and its creator, for the object map.
template <class T, const CLSID* pclsid>
class CComCoClass {
 public:
  static const CLSID& GetObjectCLSID() { return *pclsid; }

  // A new object answering riid; aggregation is refused.
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    CComObject<T>* p = nullptr;
    HRESULT hr = CComObject<T>::CreateInstance(&p);
    if (FAILED(hr)) return hr;
    p->AddRef();
    hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
  }
};
