// CListaStreamsInterface: carries interface pointers between threads of the process,
// each marshalled into a stream kept in a first-in, first-out list.
//
// A failed marshal or unmarshal throws a new COleException with its HRESULT. Until
// the COM runtime is in place both operations fail with E_NOTIMPL.
#pragma once

#include "foundation/errors/cexception.h"
#include "platform/win_types.h"

struct IUnknown;

class CListaStreamsInterface {
 public:
  // Marshals the interface into a new stream at the end of the list.
  void GuardaInterface(REFIID iid, IUnknown* interface_);
  // Takes the stream at the head of the list and unmarshals it into *ppv.
  void PegaInterface(REFIID iid, void** ppv);
};
