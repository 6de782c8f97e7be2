// CBaseORMestre: the budget master record of one company, read and written
// through "Ormestre.dat" in the company's data folder for module "OR". Every
// change reads the stored record and writes it back under one write open, so
// the bytes it does not change, and concurrent changes of other fields by
// other writers, are kept.
//
// GravaMestre keeps the stored iVersaoSistema: only the format upgrade moves
// it, through SetVersaoSistema.
//
// REQUIRES: Inicializa before the other operations; one thread at a time.
#pragma once

#include <functional>
#include <string_view>

#include "server/business/contexto_objeto.h"
#include "server/files/arq_mestre_orcamento.h"

class CBaseORMestre : public CBase {
 public:
  CBaseORMestre() = default;
  ~CBaseORMestre() override;

  HRESULT Inicializa(std::string_view empresa, USHORT usuario, LONG numeroSecao);
  // Fills the record; on failure it is not written.
  HRESULT LeMestre(_OR_REG_MESTREPS* mestre);
  HRESULT GravaMestre(const _OR_REG_MESTREPS& mestre);
  HRESULT SetFormatoData(BYTE formato);
  HRESULT SetVersaoSistema(USHORT versao);

 private:
  HRESULT Altera(const std::function<void(_OR_REG_MESTREPS&)>& altera);

  CArqMestreOrcamento arquivo_;
};
