/*
 * Sets up the inherited budget maintenance context with a fixed zero as last argument; both
 * operations report success without using their records.
 */
#include "server/business/base_or_reajuste.h"

CBaseORReajuste::~CBaseORReajuste() = default;

HRESULT CBaseORReajuste::Inicializa(std::string_view empresa, USHORT usuario, LONG numeroSecao) {
  return CBaseOrManutencao::Inicializa(empresa, usuario, numeroSecao, 0);
}

HRESULT CBaseORReajuste::Reajustar(_OR_REAJUSTEPS) { return S_OK; }

HRESULT CBaseORReajuste::Transferencia_Anual(_OR_TRANSFERENCIA_ANUALPS) { return S_OK; }
