// Realised balances of the accounting module, as the family's realised-balance
// server computes them from the company's entries and opening balances:
//
//   4  Inicializa (company, user, session, a value the callers fix)
//   13 BuscaSaldo (in/out 50-byte request): the account's balance at the end of
//      the day at 8 — its opening balances plus debits minus credits of the
//      entries from the first period day at 4 (the accounting period's first
//      day when 0) through that day
//   17 BuscaSaldosMensais (in/out 212-byte block): debits and credits of twelve
//      months from the month at 10, counting entries from the day at 6 through
//      the day at 8 (0: no bound)
//   39 Finaliza (): nothing
//
// A title account stands for itself and every account under it; deleted entries
// never count.
// REQUIRES: one caller at a time per object.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "family/company_session.h"
#include "family/entry_source.h"
#include "family/family_records.h"

namespace vq::family {

class RealisedBalanceServer {
 public:
  explicit RealisedBalanceServer(std::shared_ptr<EntrySource> entries = DefaultEntrySource(),
                                 std::string component = "realised_balance")
      : component_(std::move(component)), entries_(std::move(entries)) {}

  HRESULT Inicializa(const std::string& company, WORD user, LONG session, LONG value);
  HRESULT BuscaSaldo(_SALDO_REALIZADOPS* request);
  HRESULT BuscaSaldosMensais(_SALDO_MENSALPS* block);
  HRESULT Finaliza();

 private:
  HRESULT AccountSet(ULONG account, std::set<ULONG>* accounts) const;

  std::string component_;
  std::shared_ptr<EntrySource> entries_;
  CompanySession session_;
};

}  // namespace vq::family
