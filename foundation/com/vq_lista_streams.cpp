#include "foundation/com/vq_lista_streams.h"

void CListaStreamsInterface::GuardaInterface(REFIID /*iid*/, IUnknown* /*interface_*/) {
  throw new COleException(E_NOTIMPL);
}

void CListaStreamsInterface::PegaInterface(REFIID /*iid*/, void** ppv) {
  if (ppv) *ppv = nullptr;
  throw new COleException(E_NOTIMPL);
}
