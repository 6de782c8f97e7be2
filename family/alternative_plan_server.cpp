/*
 * Serves a company's alternative plans, their accounts and account links from the session's
 * fixture. Inicializa opens the company, and SelecionaPlano then sets the plan that LeConta,
 * BuscaContas and BuscaVinculos work on; the methods that take a plan number do not need or change
 * that selection. Each call logs its slot and passes Precheck before it reads the fixture. Lists
 * are emptied before that check, while records are zeroed after it.
 */
#include "family/alternative_plan_server.h"

#include <cstring>

#include "family/family_results.h"
#include "family/record_text.h"
#include "foundation/numbers/bcd.h"

namespace vq::family {
namespace {

// The natures in the parameter record, by the group's character.
constexpr std::size_t kNaturezaPlano = 232;

// The plan account above one: the one the fixture names, else the account
// whose classification is the account's up to its last '.'; 0 at the top.
std::uint32_t ParentOf(const AlternativePlan& plan, const PlanAccount& account) {
  // A parent named by the fixture wins over the one derived from the classification.
  if (account.parent != 0) return account.parent;
  const std::size_t dot = account.classification.rfind('.');
  if (dot == std::string::npos) return 0;
  // For "1.2.03" the last dot is at position 3, which leaves "1.2"; the first account with that
  // classification is the parent. If none has it, the result is 0, as for a top account.
  const std::string above = account.classification.substr(0, dot);
  for (const PlanAccount& a : plan.accounts)
    if (a.classification == above) return a.id;
  return 0;
}

}  // namespace

HRESULT AlternativePlanServer::Inicializa(const _SESSAO_PLANO_ALTPS& block) {
  // The selected plan points into the session's fixture, so it is dropped before another company
  // is opened. A plan must be selected again afterwards, even when the opening fails.
  plan_ = nullptr;
  // A company name of 30 characters has no terminator, so the field must not be read as a plain C
  // string.
  return OpenSessionSlot(session_, component_, 3, "Inicializa", TextOf(block.szEmpresa), block.iUsuario,
                         block.lNumeroSecao);
}

HRESULT AlternativePlanServer::BuscaPlanos(std::vector<_PLANO_ALTPS>* plans) {
  StandInCall call(component_, 4, "BuscaPlanos");
  plans->clear();
  if (auto r = Precheck(call, session_)) return *r;
  for (const AlternativePlan& p : session_.fixture().plans) {
    // Value initialisation zeroes the reserved bytes and the unused tail of the name.
    _PLANO_ALTPS entry{};
    PutText(entry.szNome, p.name);
    entry.iPlano = p.id;
    plans->push_back(entry);
  }
  call.Note("count=" + std::to_string(plans->size()));
  return call.Return(S_OK);
}

HRESULT AlternativePlanServer::SelecionaPlano(LONG plan) {
  StandInCall call(component_, 7, "SelecionaPlano", "plan=" + std::to_string(plan));
  if (auto r = Precheck(call, session_)) return *r;
  // The number arrives signed but is looked up unsigned. Without the test, -1 would be searched
  // for as 4294967295.
  const AlternativePlan* p = plan > 0 ? session_.fixture().FindPlan(static_cast<std::uint32_t>(plan)) : nullptr;
  // An unknown plan leaves the earlier selection in force.
  if (!p) return call.Return(kRegistroInexistente);
  plan_ = p;
  return call.Return(S_OK);
}

HRESULT AlternativePlanServer::BuscaNomePlano(LONG plan, _NOME_PLANOPS* name) {
  StandInCall call(component_, 9, "BuscaNomePlano", "plan=" + std::to_string(plan));
  if (auto r = Precheck(call, session_)) return *r;
  // Cleared before the lookup, so an unknown plan gives an empty name along with the error.
  std::memset(name, 0, sizeof *name);
  const AlternativePlan* p = plan > 0 ? session_.fixture().FindPlan(static_cast<std::uint32_t>(plan)) : nullptr;
  if (!p) return call.Return(kRegistroInexistente);
  PutText(name->szNome, p->name);
  return call.Return(S_OK);
}

HRESULT AlternativePlanServer::LeParametros(LONG plan, _PARAMETROS_PLANOPS* record) {
  StandInCall call(component_, 8, "LeParametros", "plan=" + std::to_string(plan));
  if (auto r = Precheck(call, session_)) return *r;
  std::memset(record, 0, sizeof *record);
  const AlternativePlan* p = plan > 0 ? session_.fixture().FindPlan(static_cast<std::uint32_t>(plan)) : nullptr;
  if (!p) return call.Return(kRegistroInexistente);
  auto* bytes = reinterpret_cast<BYTE*>(record);
  // The group's character is itself the index: 'A' is 65, so its nature goes to byte 232 + 65 =
  // 297. The cast to BYTE keeps characters above 127 from becoming negative offsets where char is
  // signed. Groups without a nature stay 0.
  for (const auto& [group, nature] : p->natures) bytes[kNaturezaPlano + static_cast<BYTE>(group)] = static_cast<BYTE>(nature);
  return call.Return(S_OK);
}

HRESULT AlternativePlanServer::LeConta(LONG account, tagREG_PLANO_ALT_PS* record) {
  StandInCall call(component_, 10, "LeConta", "account=" + std::to_string(account));
  if (auto r = Precheck(call, session_)) return *r;
  std::memset(record, 0, sizeof *record);
  // With no plan selected, any account counts as not found, so callers get the same result for
  // both cases.
  const PlanAccount* a = plan_ && account > 0 ? plan_->Find(static_cast<std::uint32_t>(account)) : nullptr;
  if (!a) return call.Return(kRegistroInexistente);
  record->iContaPlano = a->id;
  // The parent is looked up in the selected plan, the same one the account came from; 0 marks an
  // account without one.
  record->iContaPai = static_cast<USHORT>(ParentOf(*plan_, *a));
  PutText(record->szNome, a->name);
  PutText(record->szClassificacao, a->classification);
  PutText(record->szCodigo, std::to_string(a->id));
  record->cTipo = a->kind;
  return call.Return(S_OK);
}

HRESULT AlternativePlanServer::BuscaContas(const std::string& group, LONG account, std::vector<_ITEM_PLANO_ALTPS>* items) {
  StandInCall call(component_, 14, "BuscaContas", "group=" + group + " account=" + std::to_string(account));
  items->clear();
  if (auto r = Precheck(call, session_)) return *r;
  if (!plan_) return call.Return(kRegistroInexistente);
  // "X" is the one group accepted. It is checked after the plan, so a call without a selection
  // reports the missing record whatever the group.
  if (group != "X") return call.Return(E_INVALIDARG);
  // Lists every account of the plan in fixture order; the account argument only goes into the log.
  for (const PlanAccount& a : plan_->accounts) {
    _ITEM_PLANO_ALTPS item{};
    // The id belongs in the low 24 bits of the field, so it is masked before being stored.
    item.iConta = a.id & kMascaraNumeroConta;
    // The classification is packed as BCD to fit the entry; the array's size is passed along as
    // the limit for the output.
    CompactaBCD(a.classification.c_str(), item.ClassificacaoCompactada, sizeof item.ClassificacaoCompactada);
    items->push_back(item);
  }
  call.Note("count=" + std::to_string(items->size()));
  return call.Return(S_OK);
}

HRESULT AlternativePlanServer::BuscaVinculos(LONG account, std::vector<_ITEM_PLANO_ALTPS>* items) {
  StandInCall call(component_, 20, "BuscaVinculos", "account=" + std::to_string(account));
  items->clear();
  if (auto r = Precheck(call, session_)) return *r;
  const PlanAccount* a = plan_ && account > 0 ? plan_->Find(static_cast<std::uint32_t>(account)) : nullptr;
  if (!a) return call.Return(kRegistroInexistente);
  // An account without links gives an empty list and S_OK, unlike an unknown account, which is an
  // error.
  for (const PlanLink& l : a->links) {
    _ITEM_PLANO_ALTPS item{};
    item.iConta = l.account & kMascaraNumeroConta;
    // This is the link's own value, not a property of the linked account.
    item.iIndicador = l.value;
    items->push_back(item);
  }
  call.Note("count=" + std::to_string(items->size()));
  return call.Return(S_OK);
}

}  // namespace vq::family
