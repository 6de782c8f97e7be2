// CVQOR_Relatorio: the COM class of VQOR_Relatorio, the report object. Each
// method hands its call to the report engine; a method whose operation the
// engine does not offer yet answers E_NOTIMPL.
#pragma once

#include "platform/com/atl_object.h"
#include "server/veksrv.h"

class CVQOR_Relatorio : public CComObjectRootEx<CComMultiThreadModel>,
                        public CComCoClass<CVQOR_Relatorio, &CLSID_VQOR_Relatorio>,
                        public IVQOR_Relatorio {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)

  BEGIN_COM_MAP(CVQOR_Relatorio)
  COM_INTERFACE_ENTRY(IVQOR_Relatorio)
  END_COM_MAP()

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
};
