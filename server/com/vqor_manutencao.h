// CVQOR_Manutencao: the COM class of VQOR_Manutencao, the maintenance object of a
// company's budget. Each method hands its call to the object's CBaseOrManutencao,
// or, for the master record, to a CBaseORMestre of the object's company built for
// the call.
#pragma once

#include "platform/com/atl_object.h"
#include "server/business/base_or_manutencao.h"
#include "server/veksrv.h"

// CComMultiThreadModel makes the reference count change by interlocked operations; that covers the
// count alone, not the calls made on manutencao_. CComCoClass ties the class to its CLSID, under
// which clients create it.
class CVQOR_Manutencao : public CComObjectRootEx<CComMultiThreadModel>,
                         public CComCoClass<CVQOR_Manutencao, &CLSID_VQOR_Manutencao>,
                         public IVQOR_Manutencao {
 public:
  // The number names the resource with this class's registration script and must agree with the
  // module's resources; CVQOR_Reajuste has its own, 109.
  DECLARE_REGISTRY_RESOURCEID(101)

  BEGIN_COM_MAP(CVQOR_Manutencao)
  COM_INTERFACE_ENTRY(IVQOR_Manutencao)
  END_COM_MAP()

  HRESULT BuscaPonteiros(LONG lQuantidade, LONG* lpPonteiros) override;
  HRESULT BuscaQuantidade(LONG* lQuantidade) override;
  HRESULT Exclui(LONG lPosicao) override;
  HRESULT Grava(LONG lPosicaoIn, _OR_MANUTENCAOPS OrManutencaops, LONG lNumeroSessao, LONG* lPosicaoOut) override;
  HRESULT GravaLista(LONG lPosicaoOrcamento, LONG lPosicao, SHORT iQuantidade, _OR_DATA_VALORESPS* pDataValorePS,
                     LONG* plPosicaoOut) override;
  HRESULT Le(LONG lPosicao, _OR_MANUTENCAOPS* OrManutencaops) override;
  HRESULT SetFiliaisAtivas(_OR_FILIAIS_ATIVAS FiliaisAtivas) override;
  HRESULT LeLista(LONG lPosicao, SHORT iQuantidade, _OR_DATA_VALORESPS* pDataValoresPS) override;
  // This or InicializaEx comes first, because later calls take the company, user and session from
  // manutencao_.
  HRESULT Inicializa(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT InicializaEx(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT BuscaRegistrosManutencao(LONG lQuantidade, LONG* lPonteiros, _OR_MANUTENCAOPS* pPS) override;
  HRESULT ExisteChave(ULONG iContabil, ULONG iGerencial, SHORT iFilial, LONG* plPosicao) override;
  HRESULT GetValoresOrcados(LONG lQuantidade, _REG_ORC* pInRegOrc, _REG_ORC* pOutRegOrc) override;
  // pCurrency must have room for lQuantidade amounts, one per month starting at iMesAnoInicial; a
  // lContaGerencial of 0 means no managerial account.
  HRESULT GetSaldoMensalGerencial(USHORT iMesAnoInicial, LONG lQuantidade, LONG lContaContabil,
                                  LONG lContaGerencial, CY* pCurrency) override;
  HRESULT get_UsaAno4Casas(LONG* pVal) override;
  HRESULT put_UsaAno4Casas(LONG newVal) override;
  HRESULT LeMestre(_OR_REG_MESTREPS* RegMestreps) override;
  HRESULT GravaMestre(_OR_REG_MESTREPS RegMestreps) override;

 private:
  // Held by value, one per COM object, so it is built and destroyed together with it.
  CBaseOrManutencao manutencao_;
};
