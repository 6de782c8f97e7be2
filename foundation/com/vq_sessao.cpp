#include "foundation/com/vq_sessao.h"

// The session server is reached through the COM runtime, which this library does not
// have yet.
HRESULT EnviaSessaoTexto(const std::string& /*empresa*/, LONG /*iNumero*/, const std::string& /*texto*/) {
  return E_NOTIMPL;
}

HRESULT EnviaSessaoRegistro(const std::string& /*empresa*/, const REGISTRO_SESSAO& /*registro*/) {
  return E_NOTIMPL;
}

HRESULT EnviaSessaoRegistroEx(const std::string& /*empresa*/, const REGISTRO_SESSAO& /*registro*/, LONG /*iValor1*/,
                              LONG /*iValor2*/) {
  return E_NOTIMPL;
}
