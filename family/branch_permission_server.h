// The branches a user may see, as the family's branch-permission server answers:
//
//   3  Inicializa (38-byte identification block: company, user, session)
//   8  BuscaPermissoes (user, out 1002-byte table: a count, then one flag per
//      branch number 0 to 999, 1 where the user may see the branch)
//
// A user whose fixture lists no branches sees every branch of the company (and
// branch 0, which stands for none); one with a list sees only those.
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>

#include "family/company_session.h"
#include "family/family_records.h"

namespace vq::family {

class BranchPermissionServer {
 public:
  explicit BranchPermissionServer(std::string component = "branch_permission") : component_(std::move(component)) {}

  HRESULT Inicializa(const _IDENTIFICACAO_PERMISSAOPS& block);
  HRESULT BuscaPermissoes(USHORT user, _PERMISSAO_FILIAISPS* table);

 private:
  std::string component_;
  CompanySession session_;
};

}  // namespace vq::family
