/*
 * GuardaInterface turns an interface into a stream and PegaInterface turns it back, with the mutex
 * held just for the deque, so marshalling in one thread does not hold up another.
 */
#include "foundation/com/vq_lista_streams.h"

#include "platform/com/inter_thread_marshal.h"

CListaStreamsInterface::~CListaStreamsInterface() {
  for (IStream* stream : streams_) {
    // Releasing the stream alone would leave the marshalled reference held, so the marshal data
    // goes first.
    CoReleaseMarshalData(stream);
    stream->Release();
  }
}

void CListaStreamsInterface::GuardaInterface(REFIID iid, IUnknown* interface_) {
  IStream* stream = nullptr;
  const HRESULT hr = CoMarshalInterThreadInterfaceInStream(iid, interface_, &stream);
  if (FAILED(hr)) throw new COleException(hr);
  std::lock_guard<std::mutex> trava(mutex_);
  streams_.push_back(stream);
}

void CListaStreamsInterface::PegaInterface(REFIID iid, void** ppv) {
  if (ppv) *ppv = nullptr;
  IStream* stream = nullptr;
  {
    std::lock_guard<std::mutex> trava(mutex_);
    // The emptiness test and the pop share one lock, so two takers cannot get the same stream.
    if (streams_.empty()) throw new COleException(E_UNEXPECTED);
    stream = streams_.front();
    streams_.pop_front();
  }
  const HRESULT hr = CoGetInterfaceAndReleaseStream(stream, iid, ppv);
  if (FAILED(hr)) throw new COleException(hr);
}

bool CListaStreamsInterface::EstaVazia() const {
  std::lock_guard<std::mutex> trava(mutex_);
  return streams_.empty();
}
