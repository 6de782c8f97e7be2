// A company's users as the user connection's interface (IVQZB_Usuario) answers
// for them:
//
//   12 BuscaDireito (key: user and two-letter system code; option; out 1 when
//      the user has that right, else 0)
//
// and, for the connection, the user's 256-byte record (its password only as the
// digest the fixture keeps).
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>

#include "family/company_session.h"
#include "family/family_records.h"
#include "family/user_records.h"

namespace vq::family {

class UserServer {
 public:
  explicit UserServer(std::string component = "user") : component_(std::move(component)) {}

  HRESULT Open(const std::string& company, WORD user, LONG session, StandInCall& call) {
    return session_.Open(company, user, session, call);
  }
  HRESULT BuscaDireito(const _CHAVE_DIREITOPS& key, LONG option, LONG* right);
  // Not a slot: the caller's call is logged by the caller.
  HRESULT ReadUser(WORD user, REGUSU_PS* record, std::string* name) const;

  bool IsOpen() const { return session_.IsOpen(); }
  const std::string& component() const { return component_; }

 private:
  std::string component_;
  CompanySession session_;
};

}  // namespace vq::family
