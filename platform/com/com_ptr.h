// CComPtr: owns one reference to an interface, released on destruction.
// REQUIRES: T is an interface type with an interface id (vq::com::UuidOf<T>()).
#pragma once

#include <utility>

#include "platform/com/com.h"

template <class T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(T* p) : p_(p) {  // NOLINT: takes a reference of its own, as the platform's does
    if (p_) p_->AddRef();
  }
  CComPtr(const CComPtr& other) : CComPtr(other.p_) {}
  CComPtr(CComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  CComPtr& operator=(CComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~CComPtr() { Release(); }

  void Release() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  // Takes over a reference without adding one; gives one up without releasing it.
  void Attach(T* p) {
    Release();
    p_ = p;
  }
  T* Detach() { return std::exchange(p_, nullptr); }

  T* get() const { return p_; }
  operator T*() const { return p_; }
  T* operator->() const { return p_; }
  // For an out parameter. REQUIRES: the pointer is empty.
  T** operator&() { return &p_; }

  HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
    Release();
    return ::CoCreateInstance(clsid, outer, context, vq::com::UuidOf<T>(), reinterpret_cast<void**>(&p_));
  }
  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    return p_ ? p_->QueryInterface(vq::com::UuidOf<Q>(), reinterpret_cast<void**>(out)) : E_POINTER;
  }

 private:
  T* p_ = nullptr;
};
