// IUnknown and IClassFactory, the two interfaces every COM object and class
// object of the programs implements, and the interface-id trait.
//
// Interfaces are abstract classes whose virtual functions sit in the order of
// their slots (QueryInterface is slot 0); they have no virtual destructor, so a
// caller may call a method by its slot number. UuidOf<I>() gives the interface
// id of an interface type; the generator specialises InterfaceId for each
// interface it declares.
// REQUIRES: an object is destroyed only by its own Release.
#pragma once

#include "platform/win_types.h"

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IClassFactory : public IUnknown {
  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT LockServer(BOOL fLock) = 0;

 protected:
  ~IClassFactory() = default;
};

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace vq::com {

template <class I>
struct InterfaceId;

template <>
struct InterfaceId<IUnknown> {
  static constexpr const IID& value = IID_IUnknown;
};

template <>
struct InterfaceId<IClassFactory> {
  static constexpr const IID& value = IID_IClassFactory;
};

template <class I>
constexpr const IID& UuidOf() {
  return InterfaceId<I>::value;
}

}  // namespace vq::com
