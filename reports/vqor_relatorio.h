// CVQOR_Relatorio: the COM class of VQOR_Relatorio, the report object. It owns the
// report backend (CBaseRelatorios) and the report context (CContextoRelatorio)
// and hands each method to one of them, returning its result unchanged; a method
// whose report is not written yet answers E_NOTIMPL.
//
// Inicializa and InicializaEx answer 1 when the context cannot be set up; the
// report methods of such an object (or of one never set up) then answer the
// context's failure, a negative code, instead of running on missing state.
// The implementation lives with the report engine (reports/vqor_relatorio.cpp).
#pragma once

#include "platform/com/atl_object.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "server/veksrv.h"

class CVQOR_Relatorio : public CComObjectRootEx<CComMultiThreadModel>,
                        public CComCoClass<CVQOR_Relatorio, &CLSID_VQOR_Relatorio>,
                        public IVQOR_Relatorio {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)

  BEGIN_COM_MAP(CVQOR_Relatorio)
  COM_INTERFACE_ENTRY(IVQOR_Relatorio)
  END_COM_MAP()

  CVQOR_Relatorio();
  virtual ~CVQOR_Relatorio();

  HRESULT RelatorioContabil(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                            _OR_FILTRO_CONTABILPS Filtro) override;
  HRESULT Inicializa(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT InicializaEx(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT RelatorioOperacional(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                               USHORT iMesAnoInicial, USHORT iMesAnoFinal) override;
  HRESULT LeFiltroContabil(BSTR bsEmpresa, _OR_FILTRO_CONTABILPS* ps) override;
  HRESULT RelatorioGerencial(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                             _OR_FILTRO_GERENCIALPS Filtro) override;
  HRESULT LeFiltroGerencial(BSTR bsEmpresa, _OR_FILTRO_GERENCIALPS* ps) override;
  HRESULT RelatorioGerencialSoOrcado(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                     _OR_FILTRO_GERENCIALPS Filtro) override;

  // For tests: the backend, to put a recording writer in place.
  CBaseRelatorios& GetRelatorios() { return m_Relatorios; }

 private:
  HRESULT InicializaTipo(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao, BYTE cTipo);

  CBaseRelatorios m_Relatorios;
  CContextoRelatorio m_Contexto;
  // S_OK once the context was set up; its failure (or that no set-up ran) else.
  HRESULT m_hrContexto = E_UNEXPECTED;
};
