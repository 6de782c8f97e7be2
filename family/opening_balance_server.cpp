/*
 * Hands out the opening balances of the session's company fixture one at a time. No cursor is kept
 * between calls: LeSaldo indexes the fixture's list directly by its number, so Prepara and
 * Finaliza touch no list state.
 */
#include "family/opening_balance_server.h"

#include <cstring>

namespace vq::family {

HRESULT OpeningBalanceServer::Inicializa(const std::string& company) {
  return OpenSessionSlot(session_, component_, 3, "Inicializa", company, 0, 0);
}

HRESULT OpeningBalanceServer::Prepara() {
  StandInCall call(component_, 26, "Prepara");
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

HRESULT OpeningBalanceServer::Finaliza() {
  StandInCall call(component_, 27, "Finaliza");
  if (call.Faulted()) return call.Result();
  return call.Return(S_OK);
}

HRESULT OpeningBalanceServer::LeSaldo(LONG number, _SALDO_INICIALPS* record) {
  StandInCall call(component_, 28, "LeSaldo", "record=" + std::to_string(number));
  if (auto r = Precheck(call, session_)) return *r;
  // Cleared before the range check, so a number past the end leaves zeros and not the caller's old
  // bytes.
  std::memset(record, 0, sizeof *record);
  const auto& balances = session_.fixture().opening_balances;
  // Numbers below 1 are caught first, so the cast cannot wrap; with 3 balances, 3 reads index 2
  // and 4 ends the list.
  if (number < 1 || static_cast<std::size_t>(number) > balances.size()) return call.Return(S_FALSE);
  const OpeningBalance& b = balances[static_cast<std::size_t>(number) - 1];
  record->vDebito.int64 = b.debit;
  record->vCredito.int64 = b.credit;
  record->iConta = b.account;
  record->iFilial = b.branch;
  return call.Return(S_OK);
}

}  // namespace vq::family
