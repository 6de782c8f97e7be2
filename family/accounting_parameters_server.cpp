/*
 * Answers the accounting period's days and the year format from the opened company's fixture.
 * Inicializa comes first, since the other methods read the session it opens. Each of those logs
 * its slot, then lets Precheck end the call early; outputs are written only after that, so an
 * early end leaves them as they were.
 */
#include "family/accounting_parameters_server.h"

#include <cstring>

namespace vq::family {

HRESULT AccountingParametersServer::Inicializa(const std::string& company, WORD user, LONG session) {
  return OpenSessionSlot(session_, component_, 21, "Inicializa", company, user, session);
}

HRESULT AccountingParametersServer::Prepara() {
  StandInCall call(component_, 23, "Prepara");
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

HRESULT AccountingParametersServer::BuscaDiaInicial(USHORT* day) {
  StandInCall call(component_, 7, "BuscaDiaInicial");
  if (auto r = Precheck(call, session_)) return *r;
  *day = session_.fixture().info.accounting_first_day;
  return call.Return(S_OK);
}

HRESULT AccountingParametersServer::BuscaDiaFinal(USHORT* day) {
  StandInCall call(component_, 8, "BuscaDiaFinal");
  if (auto r = Precheck(call, session_)) return *r;
  *day = session_.fixture().info.accounting_last_day;
  return call.Return(S_OK);
}

HRESULT AccountingParametersServer::LeParametros(_PARAMETROS_CONTABEISPS* record) {
  StandInCall call(component_, 28, "LeParametros");
  if (auto r = Precheck(call, session_)) return *r;
  const CompanyInfo& info = session_.fixture().info;
  // Clears the reserved bytes too: only 5 of the 92 are set below, and the rest must leave as
  // zero.
  std::memset(record, 0, sizeof *record);
  record->iDiaInicial = info.accounting_first_day;
  record->iDiaFinal = info.accounting_last_day;
  record->cAno4Casas = info.four_digit_years ? 1 : 0;
  return call.Return(S_OK);
}

// Gives the same flag as cAno4Casas in LeParametros, here widened to a LONG of 1 or 0.
HRESULT AccountingParametersServer::BuscaFormatoAno(LONG* four_digits) {
  StandInCall call(component_, 34, "BuscaFormatoAno");
  if (auto r = Precheck(call, session_)) return *r;
  *four_digits = session_.fixture().info.four_digit_years ? 1 : 0;
  return call.Return(S_OK);
}

}  // namespace vq::family
