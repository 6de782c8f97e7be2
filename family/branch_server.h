// The company's branches as the family's branch server answers for them, and
// the branch connection's interface (IVQCN_Filial):
//
//   6  Inicializa (company, user, session)
//   8  BuscaQuantidade (out number of branches)
//   9  LeFilial (position from 1, out branch record, a constant the callers pass)
//   14 LeParametros (out 10-byte record: the financial period, day numbers, at
//      bytes 0 and 2 and again at 4 and 6, where other callers read it)
//   16 BuscaRelacionamentos (count, out that many 14-byte entries: entry n - 1
//      for relationship n, zero for a number not registered)
//
// and, for the branch connection, the branch of a given number.
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>

#include "family/company_session.h"
#include "family/family_records.h"

namespace vq::family {

class BranchServer {
 public:
  explicit BranchServer(std::string component = "branch") : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company, WORD user, LONG session);
  HRESULT Open(const std::string& company, WORD user, LONG session, StandInCall& call) {
    return session_.Open(company, user, session, call);
  }
  HRESULT BuscaQuantidade(USHORT* count);
  HRESULT LeFilial(USHORT position, _REG_FILIALPS* record, LONG option);
  HRESULT LeParametros(_PARAMETROS_FILIALPS* record);
  HRESULT BuscaRelacionamentos(LONG count, _RELACIONAMENTOPS* entries);
  // Not a slot: the caller's call is logged by the caller.
  HRESULT ReadBranch(USHORT number, _REG_FILIALPS* record) const;

  bool IsOpen() const { return session_.IsOpen(); }
  const std::string& component() const { return component_; }

 private:
  std::string component_;
  CompanySession session_;
};

void FillBranchRecord(const Branch& branch, _REG_FILIALPS* record);

}  // namespace vq::family
