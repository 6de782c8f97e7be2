// A company's alternative charts of accounts, as the family's alternative-plan
// server answers for them:
//
//   3  Inicializa (40-byte session block)
//   4  BuscaPlanos (out list of the company's plans: name and number)
//   7  SelecionaPlano (plan number): the plan the account slots work on
//   8  LeParametros (plan number, out 1364-byte parameter record: the natures of
//      the plan's groups at 232 + the group's character)
//   9  BuscaNomePlano (plan number, out its name)
//   10 LeConta (plan account id, out 152-byte record: id, parent, name,
//      classification, code text (the id in decimal) and kind)
//   14 BuscaContas ("X", 0, out list of the plan's accounts: id in the low 24 bits,
//      the packed classification at 6)
//   20 BuscaVinculos (plan account id, out list of its links: ordinary account
//      and the link's value)
//
// The lists come back as vectors here; the COM object hands them out allocated
// with the task allocator.
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>
#include <vector>

#include "family/company_session.h"
#include "family/family_records.h"

namespace vq::family {

class AlternativePlanServer {
 public:
  explicit AlternativePlanServer(std::string component = "alternative_plan") : component_(std::move(component)) {}

  HRESULT Inicializa(const _SESSAO_PLANO_ALTPS& block);
  HRESULT BuscaPlanos(std::vector<_PLANO_ALTPS>* plans);
  HRESULT SelecionaPlano(LONG plan);
  HRESULT BuscaNomePlano(LONG plan, _NOME_PLANOPS* name);
  HRESULT LeParametros(LONG plan, _PARAMETROS_PLANOPS* record);
  HRESULT LeConta(LONG account, tagREG_PLANO_ALT_PS* record);
  HRESULT BuscaContas(const std::string& group, LONG account, std::vector<_ITEM_PLANO_ALTPS>* items);
  HRESULT BuscaVinculos(LONG account, std::vector<_ITEM_PLANO_ALTPS>* items);

 private:
  std::string component_;
  CompanySession session_;
  const AlternativePlan* plan_ = nullptr;  // within the session's fixture
};

}  // namespace vq::family
