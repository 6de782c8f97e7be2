/*
 * Answers E_NOTIMPL from each method of CVQOR_Relatorio: no argument is read, no report file is
 * produced and no session is remembered.
 */
#include "server/vqor_relatorio.h"

HRESULT CVQOR_Relatorio::RelatorioContabil(BSTR, BSTR, BSTR, _OR_FILTRO_CONTABILPS) { return E_NOTIMPL; }

HRESULT CVQOR_Relatorio::Inicializa(BSTR, USHORT, LONG) { return E_NOTIMPL; }

HRESULT CVQOR_Relatorio::InicializaEx(BSTR, USHORT, LONG) { return E_NOTIMPL; }

HRESULT CVQOR_Relatorio::RelatorioOperacional(BSTR, BSTR, BSTR, USHORT, USHORT) { return E_NOTIMPL; }

// The filter record is left as the caller passed it, so only the HRESULT tells that nothing was
// read.
HRESULT CVQOR_Relatorio::LeFiltroContabil(BSTR, _OR_FILTRO_CONTABILPS*) { return E_NOTIMPL; }

HRESULT CVQOR_Relatorio::RelatorioGerencial(BSTR, BSTR, BSTR, _OR_FILTRO_GERENCIALPS) { return E_NOTIMPL; }

HRESULT CVQOR_Relatorio::LeFiltroGerencial(BSTR, _OR_FILTRO_GERENCIALPS*) { return E_NOTIMPL; }

HRESULT CVQOR_Relatorio::RelatorioGerencialSoOrcado(BSTR, BSTR, BSTR, _OR_FILTRO_GERENCIALPS) {
  return E_NOTIMPL;
}
