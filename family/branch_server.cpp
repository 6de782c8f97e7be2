/*
 * Answers for a company's branches, financial period and relationships out of the fixture that the
 * session holds. Inicializa or Open has to come first, since there is nothing to read before a
 * session is open. Branches are reached in two ways that share FillBranchRecord: LeFilial goes by
 * place in the list, ReadBranch by branch number.
 */
#include "family/branch_server.h"

#include <cstring>

#include "family/family_results.h"
#include "family/record_text.h"

namespace vq::family {

void FillBranchRecord(const Branch& b, _REG_FILIALPS* r) {
  // Zeroing first keeps the reserved bytes at zero and clears whatever the caller's record held.
  std::memset(r, 0, sizeof *r);
  r->iFilial = b.number;
  r->iCodigo = b.code;
  PutText(r->szCNPJ, b.tax_number);
  PutText(r->szNome, b.name);
}

HRESULT BranchServer::Inicializa(const std::string& company, WORD user, LONG session) {
  return OpenSessionSlot(session_, component_, 6, "Inicializa", company, user, session);
}

HRESULT BranchServer::BuscaQuantidade(USHORT* count) {
  StandInCall call(component_, 8, "BuscaQuantidade");
  if (auto r = Precheck(call, session_)) return *r;
  *count = static_cast<USHORT>(session_.fixture().branches.size());
  call.Note("count=" + std::to_string(*count));
  return call.Return(S_OK);
}

HRESULT BranchServer::LeFilial(USHORT position, _REG_FILIALPS* record, LONG option) {
  StandInCall call(component_, 9, "LeFilial", "position=" + std::to_string(position) + " option=" + std::to_string(option));
  if (auto r = Precheck(call, session_)) return *r;
  const auto& branches = session_.fixture().branches;
  // Positions count from 1 in list order: with 3 branches, 3 reads entry 2, while 0 and 4 answer
  // kFilialInexistente and leave the record untouched.
  if (position < 1 || position > branches.size()) return call.Return(kFilialInexistente);
  FillBranchRecord(branches[position - 1u], record);
  return call.Return(S_OK);
}

HRESULT BranchServer::LeParametros(_PARAMETROS_FILIALPS* record) {
  StandInCall call(component_, 14, "LeParametros");
  if (auto r = Precheck(call, session_)) return *r;
  const CompanyInfo& info = session_.fixture().info;
  std::memset(record, 0, sizeof *record);
  record->iDiaInicial = info.financial_first_day;
  record->iDiaFinal = info.financial_last_day;
  // Callers read the period at either place; both carry the same one.
  record->iDiaInicialPadrao = info.financial_first_day;
  record->iDiaFinalPadrao = info.financial_last_day;
  return call.Return(S_OK);
}

HRESULT BranchServer::BuscaRelacionamentos(LONG count, _RELACIONAMENTOPS* entries) {
  StandInCall call(component_, 16, "BuscaRelacionamentos", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  // A negative count must stop here: cast to size_t, it would make the memset below cover a huge
  // range.
  if (count < 0) return call.Return(E_INVALIDARG);
  std::memset(entries, 0, sizeof *entries * static_cast<std::size_t>(count));
  for (const Relationship& r : session_.fixture().relationships) {
    // With count 3, relationship 3 fills entry 2 and relationship 5 is skipped, as the caller's
    // array ends before it.
    if (r.number < 1 || r.number > count) continue;
    _RELACIONAMENTOPS& e = entries[r.number - 1];
    e.iContaContabil = r.accounting_account;
    e.iContaGerencial = r.managerial_account;
    e.iDiaInicio = r.start_day;
  }
  return call.Return(S_OK);
}

// Tests IsOpen itself, because no StandInCall is made here to run Precheck with.
HRESULT BranchServer::ReadBranch(USHORT number, _REG_FILIALPS* record) const {
  if (!session_.IsOpen()) return kSessaoNaoAberta;
  const Branch* b = session_.fixture().FindBranch(number);
  if (!b) return kFilialInexistente;
  FillBranchRecord(*b, record);
  return S_OK;
}

}  // namespace vq::family
