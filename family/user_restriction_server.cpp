/*
 * Answers which codes are restricted for a user from the company fixture behind session_;
 * Inicializa fills that session, and BuscaCodigos stops at Precheck when it is not usable.
 */
#include "family/user_restriction_server.h"

#include "family/family_results.h"

namespace vq::family {

HRESULT UserRestrictionServer::Inicializa(const std::string& company) {
  return OpenSessionSlot(session_, component_, 5, "Inicializa", company, 0, 0);
}

HRESULT UserRestrictionServer::BuscaCodigos(USHORT user, SHORT room, USHORT* codes) {
  StandInCall call(component_, 4, "BuscaCodigos", "user=" + std::to_string(user) + " room=" + std::to_string(room));
  if (auto r = Precheck(call, session_)) return *r;
  if (room < 0) return call.Return(E_INVALIDARG);
  const User* u = session_.fixture().FindUser(user);
  if (!u) return call.Return(kUsuarioInexistente);
  // With codes {7, 9}, a room of 4 yields 7, 9, 0, 0; a room of 1 yields only 7, and a room of 0
  // writes nothing.
  for (SHORT i = 0; i < room; ++i)
    codes[i] = static_cast<std::size_t>(i) < u->restricted_codes.size() ? u->restricted_codes[static_cast<std::size_t>(i)] : 0;
  return call.Return(S_OK);
}

}  // namespace vq::family
