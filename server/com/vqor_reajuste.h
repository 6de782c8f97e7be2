// CVQOR_Reajuste: the COM class of VQOR_Reajuste. Its methods accept their
// arguments, touch nothing and answer 0, whether or not the object was
// initialised.
#pragma once

#include "platform/com/atl_object.h"
#include "server/business/base_or_reajuste.h"
#include "server/veksrv.h"

class CVQOR_Reajuste : public CComObjectRootEx<CComMultiThreadModel>,
                       public CComCoClass<CVQOR_Reajuste, &CLSID_VQOR_Reajuste>,
                       public IVQOR_Reajuste {
 public:
  DECLARE_REGISTRY_RESOURCEID(109)

  BEGIN_COM_MAP(CVQOR_Reajuste)
  COM_INTERFACE_ENTRY(IVQOR_Reajuste)
  END_COM_MAP()

  HRESULT Inicializa(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT Reajustar(_OR_REAJUSTEPS ReajustePS) override;
  HRESULT RealizarLimpeza() override;
  HRESULT Transferencia_Anual(_OR_TRANSFERENCIA_ANUALPS TransferenciaAnualPs) override;

 private:
  CBaseORReajuste reajuste_;
};
