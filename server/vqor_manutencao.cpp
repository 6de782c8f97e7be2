/*
 * Answers E_NOTIMPL from each method of CVQOR_Manutencao, without reading an argument or keeping
 * any state between calls. Output pointers are not written either, so a caller must look at the
 * HRESULT before it looks at a count, a record or a list.
 */
#include "server/vqor_manutencao.h"

HRESULT CVQOR_Manutencao::BuscaPonteiros(LONG, LONG*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::BuscaQuantidade(LONG*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::Exclui(LONG) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::Grava(LONG, _OR_MANUTENCAOPS, LONG, LONG*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::GravaLista(LONG, LONG, SHORT, _OR_DATA_VALORESPS*, LONG*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::Le(LONG, _OR_MANUTENCAOPS*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::SetFiliaisAtivas(_OR_FILIAIS_ATIVAS) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::LeLista(LONG, SHORT, _OR_DATA_VALORESPS*) { return E_NOTIMPL; }

// A caller that goes on only after S_OK, as MaintenanceLoad::Prepare does, stops at this answer.
HRESULT CVQOR_Manutencao::Inicializa(BSTR, USHORT, LONG) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::InicializaEx(BSTR, USHORT, LONG) { return E_NOTIMPL; }

// Neither array is touched: the caller's records keep whatever they held before the call.
HRESULT CVQOR_Manutencao::BuscaRegistrosManutencao(LONG, LONG*, _OR_MANUTENCAOPS*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::ExisteChave(ULONG, ULONG, SHORT, LONG*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::GetValoresOrcados(LONG, _REG_ORC*, _REG_ORC*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::GetSaldoMensalGerencial(USHORT, LONG, LONG, LONG, CY*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::get_UsaAno4Casas(LONG*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::put_UsaAno4Casas(LONG) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::LeMestre(_OR_REG_MESTREPS*) { return E_NOTIMPL; }

HRESULT CVQOR_Manutencao::GravaMestre(_OR_REG_MESTREPS) { return E_NOTIMPL; }
