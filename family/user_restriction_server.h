// The entry codes a company hides from a user, as the family's user-restriction
// server answers:
//
//   5  Inicializa (company)
//   4  BuscaCodigos (user, room, out that many 16-bit codes: the user's codes,
//      then zeros)
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>

#include "family/company_session.h"

namespace vq::family {

class UserRestrictionServer {
 public:
  explicit UserRestrictionServer(std::string component = "user_restriction") : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company);
  HRESULT BuscaCodigos(USHORT user, SHORT room, USHORT* codes);

 private:
  std::string component_;
  CompanySession session_;
};

}  // namespace vq::family
