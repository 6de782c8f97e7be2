// CBaseORReajuste: the business object of VQOR_Reajuste, a budget object of the
// competence kind whose adjustment and yearly transfer accept their records and
// change nothing.
//
// REQUIRES: as CBaseOrManutencao.
#pragma once

#include <string_view>

#include "server/business/base_or_manutencao.h"

class CBaseORReajuste : public CBaseOrManutencao {
 public:
  CBaseORReajuste() = default;
  ~CBaseORReajuste() override;

  HRESULT Inicializa(std::string_view empresa, USHORT usuario, LONG numeroSecao);
  HRESULT Reajustar(_OR_REAJUSTEPS reajuste);
  HRESULT Transferencia_Anual(_OR_TRANSFERENCIA_ANUALPS transferencia);
};
