/*
 * Computes balances anew on each call from the session's opening balances and the months read
 * through the entry source. AccountSet first widens the asked account to a set of numbers, and
 * both queries test each entry's debit and credit account against that set. BuscaSaldo folds
 * everything into one signed sum, while BuscaSaldosMensais keeps debits and credits apart by month
 * and leaves opening balances out.
 */
#include "family/realised_balance_server.h"

#include <cstring>

#include "family/family_results.h"
#include "foundation/dates/mes_ano.h"

namespace vq::family {

HRESULT RealisedBalanceServer::Inicializa(const std::string& company, WORD user, LONG session, LONG value) {
  (void)value;
  return OpenSessionSlot(session_, component_, 4, "Inicializa", company, user, session);
}

HRESULT RealisedBalanceServer::Finaliza() {
  StandInCall call(component_, 39, "Finaliza");
  if (call.Faulted()) return call.Result();
  return call.Return(S_OK);
}

// Adds to the set without clearing it, so callers pass an empty one.
HRESULT RealisedBalanceServer::AccountSet(ULONG account, std::set<ULONG>* accounts) const {
  const Chart& chart = session_.fixture().accounting;
  if (!chart.Find(account)) return kContaInexistente;
  for (const ChartAccount* a : chart.Subtree(account)) accounts->insert(a->number);
  return S_OK;
}

HRESULT RealisedBalanceServer::BuscaSaldo(_SALDO_REALIZADOPS* request) {
  ULONG account = request->iConta;
  WORD first = request->iPeriodo1, last = request->iDia;
  StandInCall call(component_, 13, "BuscaSaldo",
                   "account=" + std::to_string(account) + " first=" + std::to_string(first) + " day=" + std::to_string(last));
  if (auto r = Precheck(call, session_)) return *r;
  // If the company's first day is 0 as well, no entries are read and the result is the opening
  // balance alone.
  if (first == 0) first = session_.fixture().info.accounting_first_day;
  std::set<ULONG> accounts;
  HRESULT hr = AccountSet(account, &accounts);
  if (FAILED(hr)) return call.Return(hr);
  std::int64_t balance = 0;
  // Opening balances count whatever the first day is: with 1500.00 in cash and a first day in
  // February, January's entries drop out but the 1500.00 stays.
  for (const OpeningBalance& b : session_.fixture().opening_balances)
    if (accounts.count(b.account)) balance += b.debit - b.credit;
  if (first != 0 && last >= first) {
    std::vector<AccountingEntryRecord> month_entries;
    // Whole months are read and trimmed by day below: 20 January to 10 February reads both months
    // and drops an entry of 5 January.
    for (WORD month = DMAcomoMA(first); month <= DMAcomoMA(last); ++month) {
      hr = entries_->ReadMonth(session_.company(), month, &month_entries);
      if (FAILED(hr)) return call.Return(hr);
      for (const AccountingEntryRecord& e : month_entries) {
        // An entry carries only its day of the month, so the month being read completes the date.
        WORD day = MAcomoDMA(e.day, month);
        if (e.deleted == 1 || day < first || day > last) continue;
        // Fields of the packed record are read by value.
        ULONG debit = e.debit_account, credit = e.credit_account;
        // Two separate tests, not an either-or: a transfer of 50.00 between two accounts of the
        // set adds 500000 and takes it off again.
        if (accounts.count(debit)) balance += e.amount.int64;
        if (accounts.count(credit)) balance -= e.amount.int64;
      }
    }
  }
  request->vSaldo.int64 = balance;
  return call.Return(S_OK);
}

HRESULT RealisedBalanceServer::BuscaSaldosMensais(_SALDO_MENSALPS* block) {
  ULONG account = block->iConta;
  WORD first = block->iDiaInicial, last = block->iDiaFinal, month0 = block->iMesAnoInicial;
  StandInCall call(component_, 17, "BuscaSaldosMensais",
                   "account=" + std::to_string(account) + " month=" + std::to_string(month0) + " first=" +
                       std::to_string(first) + " last=" + std::to_string(last));
  if (auto r = Precheck(call, session_)) return *r;
  std::set<ULONG> accounts;
  HRESULT hr = AccountSet(account, &accounts);
  if (FAILED(hr)) return call.Return(hr);
  // Cleared only once the account is known, as the loop adds onto these totals.
  std::memset(block->vDebito, 0, sizeof block->vDebito);
  std::memset(block->vCredito, 0, sizeof block->vCredito);
  std::vector<AccountingEntryRecord> month_entries;
  // The sum is made in int, so a start of 0xFFFE reads two months and stops instead of wrapping to
  // 0. A start of 0 reads nothing and leaves zero totals.
  for (int i = 0; i < 12 && month0 != 0 && month0 + i <= 0xFFFF; ++i) {
    WORD month = static_cast<WORD>(month0 + i);
    hr = entries_->ReadMonth(session_.company(), month, &month_entries);
    if (FAILED(hr)) return call.Return(hr);
    for (const AccountingEntryRecord& e : month_entries) {
      WORD day = MAcomoDMA(e.day, month);
      // The bounds span the whole block, not each month: a last day of 28 February leaves index 2
      // onwards at zero for a January start.
      if (e.deleted == 1 || (first != 0 && day < first) || (last != 0 && day > last)) continue;
      ULONG debit = e.debit_account, credit = e.credit_account;
      // A transfer inside the set shows on both sides here and is not netted.
      if (accounts.count(debit)) block->vDebito[i].int64 += e.amount.int64;
      if (accounts.count(credit)) block->vCredito[i].int64 += e.amount.int64;
    }
  }
  return call.Return(S_OK);
}

}  // namespace vq::family
