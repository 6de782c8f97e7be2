// The accounting module's parameters, as the family's accounting-parameter
// server answers:
//
//   7  BuscaDiaInicial (out the accounting period's first day)
//   8  BuscaDiaFinal (out its last day)
//   21 Inicializa (company, user, session)
//   23 Prepara (): nothing
//   28 LeParametros (out 92-byte record: the accounting period's first and last
//      day at 10 and 12, the year format at 14)
//   34 BuscaFormatoAno (out 1 when the accounting module shows four-digit years)
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>

#include "family/company_session.h"
#include "family/family_records.h"

namespace vq::family {

class AccountingParametersServer {
 public:
  explicit AccountingParametersServer(std::string component = "accounting_parameters")
      : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company, WORD user, LONG session);
  HRESULT Prepara();
  HRESULT BuscaDiaInicial(USHORT* day);
  HRESULT BuscaDiaFinal(USHORT* day);
  HRESULT LeParametros(_PARAMETROS_CONTABEISPS* record);
  HRESULT BuscaFormatoAno(LONG* four_digits);

 private:
  std::string component_;
  CompanySession session_;
};

}  // namespace vq::family
