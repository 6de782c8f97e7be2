// CListaStreamsInterface: carries interface pointers between threads of the
// process, each marshalled into a stream kept in a first-in, first-out list.
// One thread keeps an interface (GuardaInterface), another takes it
// (PegaInterface) and calls it.
//
// A failed marshal or unmarshal throws a new COleException with its HRESULT
// (the handler frees it with Delete); taking from an empty list throws one
// with E_UNEXPECTED. Streams still in the list when it is destroyed give
// their interfaces back, so each kept reference is released exactly once.
// The list may be used from several threads at once.
#pragma once

#include <deque>
#include <mutex>

#include "foundation/errors/cexception.h"
#include "platform/com/istream.h"

class CListaStreamsInterface {
 public:
  CListaStreamsInterface() = default;
  ~CListaStreamsInterface();
  CListaStreamsInterface(const CListaStreamsInterface&) = delete;
  CListaStreamsInterface& operator=(const CListaStreamsInterface&) = delete;

  // Marshals the interface into a new stream at the end of the list.
  void GuardaInterface(REFIID iid, IUnknown* interface_);
  // Takes the stream at the head of the list and unmarshals it into *ppv;
  // the stream goes also when the unmarshal fails.
  void PegaInterface(REFIID iid, void** ppv);

  bool EstaVazia() const;

 private:
  mutable std::mutex mutex_;
  std::deque<IStream*> streams_;
};
