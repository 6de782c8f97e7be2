/*
 * Works out expected budget and realised figures directly from a generated company. The
 * constructor makes one pass over entries, apportionments and budget lines, drops what the user
 * may not see and sums the rest into maps keyed by account and month. The queries then add up the
 * map entries whose accounts lie under a classification prefix. Amounts stay 64-bit integers
 * throughout.
 */
#include "testing/sample_figures.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tools/gen_empresa/budget_plan.h"

namespace vq::test {
namespace {

// Copies the eight bytes, because an amount inside a packed record may not be aligned for an
// int64.
std::int64_t Amount(const void* cy) {
  std::int64_t v = 0;
  std::memcpy(&v, cy, sizeof v);
  return v;
}

// True when `classification` is `prefix` or lies under it.
bool StartsWithLevels(const std::string& classification, const std::string& prefix) {
  if (prefix.empty()) return true;
  if (classification.compare(0, prefix.size(), prefix) != 0) return false;
  // The match must end at a level boundary: "1.1" covers "1.1" and "1.1.02" but not "1.10".
  return classification.size() == prefix.size() || classification[prefix.size()] == '.';
}

}  // namespace

// User 0 means no restriction, and an unknown code throws. user_ points into the company's
// fixture, so the company must outlive this object.
SampleFigures::SampleFigures(const vq::gen::GeneratedCompany& company, std::uint16_t user) : company_(company) {
  for (const vq::family::User& candidate : company.fixture.users)
    if (user != 0 && candidate.code == user) user_ = &candidate;
  if (user != 0 && !user_) throw std::invalid_argument("no user " + std::to_string(user));
  for (const auto& [month, m] : company.entries.months()) {
    for (const vq::family::AccountingEntryRecord& e : m.entries) {
      if (e.deleted == 1 || !Sees(e.branch, e.code)) continue;
      // Packed records: their fields are copied before they are used.
      const std::int64_t v = Amount(&e.amount);
      const ULONG debito = e.debit_account, credito = e.credit_account;
      // Debits count positive and credits negative, so each entry adds zero over all accounts.
      // Sign turns the result round for credit groups later.
      movement_[{debito, month}] += v;
      movement_[{credito, month}] -= v;
    }
    for (const vq::family::ApportionmentRecord& a : m.apportionments) {
      // The low 24 bits give the entry's position in the same month, counted from 1: 5 means index
      // 4. A 0 wraps to a huge index, which at() refuses by throwing.
      const vq::family::AccountingEntryRecord& e = m.entries.at((a.entry & 0x00FFFFFFu) - 1);
      // An apportionment has no visibility of its own here; it follows the entry it divides.
      if (e.deleted == 1 || !Sees(e.branch, e.code)) continue;
      const std::int64_t v = Amount(&a.amount);
      const ULONG contabil = a.accounting_account, gerencial = a.managerial_account, debito = e.debit_account;
      // Positive when the apportioned account is the entry's debit side, otherwise negative, as in
      // movement_.
      apportioned_[{contabil, gerencial, month}] += contabil == debito ? v : -v;
    }
  }
  for (int kind = 0; kind <= 1; ++kind) {
    for (const vq::gen::BudgetLine& b : vq::gen::SampleBudget(company.fixture, static_cast<BYTE>(kind))) {
      const _OR_MANUTENCAOPS& l = b.line;
      const _OR_MANUTENCAOPS_CHAVE base = l.chaveOrcamento;
      const ULONG contabil = l.chave.ipContabil, gerencial = l.chave.ipGerencial, percentual = l.ipPercentualctContabil;
      // Code 0 is never restricted, so only the branch decides for budget lines.
      if (!Sees(l.chave.ipFilial, 0)) continue;
      // A line that names a base account or a percentage is only noted for HasPercentageLines; its
      // values do not enter budget_.
      if (base.ipContabil != 0 || percentual != 0) {
        percentage_[{kind, contabil}] = true;
        continue;
      }
      for (const _OR_DATA_VALORESPS& v : b.values) {
        const WORD mes = v.iMesAno;
        budget_[{kind, contabil, gerencial, mes}] += Amount(&v.vValor);
      }
    }
  }
}

// A restricted code hides an entry whatever its branch. Without a branch list every branch is
// visible, while a list that is present but empty shows none.
bool SampleFigures::Sees(int branch, int code) const {
  if (!user_) return true;
  for (std::uint16_t hidden : user_->restricted_codes)
    if (code > 0 && code == hidden) return false;
  if (!user_->branches) return true;
  return std::find(user_->branches->begin(), user_->branches->end(), branch) != user_->branches->end();
}

// An account missing from the chart lies under no prefix, not even the empty one.
bool SampleFigures::Under(std::uint32_t account, const std::string& prefix, bool managerial) const {
  const auto& chart = managerial ? company_.fixture.managerial : company_.fixture.accounting;
  const auto* a = chart.Find(account);
  return a && StartsWithLevels(a->classification, prefix);
}

// The group is taken from the first character, so an empty classification throws here and in
// IsBalance; Budget does accept one.
int SampleFigures::Sign(const std::string& accounting) const {
  return company_.fixture.accounting.GroupOf(accounting.at(0)).nature == 'C' ? -1 : 1;
}

bool SampleFigures::IsBalance(const std::string& accounting) const {
  return company_.fixture.accounting.GroupOf(accounting.at(0)).balance;
}

std::int64_t SampleFigures::Budget(const std::string& accounting, std::uint16_t month, int kind) const {
  return Budget(accounting, "", month, kind);
}

// An empty prefix takes in every account of its chart. No sign is applied, unlike in Realised.
std::int64_t SampleFigures::Budget(const std::string& accounting, const std::string& managerial, std::uint16_t month,
                                   int kind) const {
  std::int64_t soma = 0;
  for (const auto& [k, v] : budget_)
    if (std::get<0>(k) == kind && std::get<3>(k) == month && Under(std::get<1>(k), accounting, false) &&
        Under(std::get<2>(k), managerial, true))
      soma += v;
  return soma;
}

// Balance groups accumulate: opening balances plus all movement up to and including the month.
// Other groups count the month alone. For a credit group with 100 debited and 300 credited, soma
// is -200 and the result 200.
std::int64_t SampleFigures::Realised(const std::string& accounting, std::uint16_t month) const {
  const bool saldo = IsBalance(accounting);
  std::int64_t soma = 0;
  for (const auto& [k, v] : movement_)
    if ((k.second == month || (saldo && k.second < month)) && Under(k.first, accounting, false)) soma += v;
  if (saldo)
    for (const vq::family::OpeningBalance& b : company_.fixture.opening_balances)
      if (Under(b.account, accounting, false) && Sees(b.branch, 0)) soma += b.debit - b.credit;
  return Sign(accounting) * soma;
}

// Takes the one month even for balance groups, with no opening balances.
std::int64_t SampleFigures::Apportioned(const std::string& accounting, const std::string& managerial,
                                        std::uint16_t month) const {
  std::int64_t soma = 0;
  for (const auto& [k, v] : apportioned_)
    if (std::get<2>(k) == month && Under(std::get<0>(k), accounting, false) && Under(std::get<1>(k), managerial, true))
      soma += v;
  return Sign(accounting) * soma;
}

// Tells a caller that Budget leaves out lines for these accounts. The presence of the key decides;
// the stored value is not read.
bool SampleFigures::HasPercentageLines(const std::string& accounting, int kind) const {
  for (const auto& [k, v] : percentage_)
    if (k.first == kind && Under(k.second, accounting, false)) return true;
  return false;
}

}  // namespace vq::test
