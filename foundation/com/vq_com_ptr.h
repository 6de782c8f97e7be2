// CVQComPtr: the family's smart pointer to a COM interface (the platform's
// CComPtr), whose creation goes through InstanciaServidor (retries, proxy
// security, diagnostics); and RepeteChamadaServidor, which repeats a call while
// its server is unavailable.
//
// REQUIRES: T is an interface type with an interface id (vq::com::UuidOf<T>()).
// CoCreateInstance is called on an empty pointer: a pointer already held is not
// released first.
#pragma once

#include "foundation/com/instancia_servidor.h"
#include "platform/com/com.h"
#include "platform/com/com_ptr.h"
#include "platform/sync.h"

template <class T>
class CVQComPtr : public CComPtr<T> {
 public:
  // InstanciaServidor with T's interface id, into this pointer.
  HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* externo = nullptr, DWORD contexto = kContextoServidores,
                           unsigned flags = kInstanciaDiagnostico | kInstanciaRepete) {
    T** destino = &static_cast<CComPtr<T>&>(*this);
    return InstanciaServidor(clsid, externo, contexto, vq::com::UuidOf<T>(), reinterpret_cast<void**>(destino),
                             flags);
  }
};

// Calls the method at slot 4 of the held interface (QueryInterface being slot 0)
// with the two arguments until it answers anything but 0x800706BA, at most 400
// times, 500 ms apart; returns the last result.
// REQUIRES: the interface's slot 4 takes exactly (A1, A2) and returns an HRESULT.
template <class T, class A1, class A2>
HRESULT RepeteChamadaServidor(CVQComPtr<T>& servidor, A1 primeiro, A2 segundo) {
  using Metodo = HRESULT (*)(T*, A1, A2);
  constexpr int kSlot = 4;
  constexpr int kChamadas = 400;
  HRESULT hr = RPC_S_SERVER_UNAVAILABLE_HR;
  for (int i = 0; hr == RPC_S_SERVER_UNAVAILABLE_HR && i < kChamadas; ++i) {
    // Interfaces are tables of functions in slot order, called with the object first.
    T* itf = servidor.get();
    Metodo metodo = (*reinterpret_cast<Metodo* const*>(itf))[kSlot];
    hr = metodo(itf, primeiro, segundo);
    if (hr == RPC_S_SERVER_UNAVAILABLE_HR) Sleep(500);
  }
  return hr;
}
