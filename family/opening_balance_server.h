// The accounting module's opening balances, as the family's opening-balance
// server hands them out one by one:
//
//   3  Inicializa (company)
//   26 Prepara (): starts the list
//   28 LeSaldo (record number from 1, out 40-byte record): 0 with the record,
//      S_FALSE with an all-zero record once the list has ended
//   27 Finaliza (): nothing
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>

#include "family/company_session.h"
#include "family/family_records.h"

namespace vq::family {

class OpeningBalanceServer {
 public:
  explicit OpeningBalanceServer(std::string component = "opening_balance") : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company);
  HRESULT Prepara();
  HRESULT Finaliza();
  HRESULT LeSaldo(LONG number, _SALDO_INICIALPS* record);

 private:
  std::string component_;
  CompanySession session_;
};

}  // namespace vq::family
