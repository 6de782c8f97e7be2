/*
 * Answers right queries and builds user records out of the company session's fixture, so Open has
 * to succeed before either gives data.
 */
#include "family/user_server.h"

#include <cstring>

#include "family/family_results.h"
#include "family/record_text.h"

namespace vq::family {

HRESULT UserServer::BuscaDireito(const _CHAVE_DIREITOPS& key, LONG option, LONG* right) {
  std::string system = TextOf(key.szSistema);
  StandInCall call(component_, 12, "BuscaDireito",
                   "user=" + std::to_string(key.iUsuario) + " system=" + system + " option=" + std::to_string(option));
  *right = 0;
  // The output is already 0 at this point, so a refused call or an unknown user reads as having no
  // right.
  if (auto r = Precheck(call, session_)) return *r;
  const User* u = session_.fixture().FindUser(key.iUsuario);
  if (!u) return call.Return(kUsuarioInexistente);
  *right = u->HasRight(system, option) ? 1 : 0;
  call.Note("right=" + std::to_string(*right));
  return call.Return(S_OK);
}

HRESULT UserServer::ReadUser(WORD user, REGUSU_PS* record, std::string* name) const {
  // Cleared ahead of the checks, so a failure leaves a zeroed record and an empty name instead of
  // an earlier user's data.
  std::memset(record, 0, sizeof *record);
  name->clear();
  if (!session_.IsOpen()) return kSessaoNaoAberta;
  const User* u = session_.fixture().FindUser(user);
  if (!u) return kUsuarioInexistente;
  record->iUsuario = u->code;
  PutText(record->szNome, u->name);
  PutText(record->szLogin, u->login);
  PutText(record->szSenha, u->password_digest);
  // This pair is filled from the same login and digest as szLogin and szSenha.
  PutText(record->szApelido, u->login);
  PutText(record->szSenhaApelido, u->password_digest);
  record->cSupervisor = u->supervisor ? 'S' : 'N';
  *name = u->name;
  return S_OK;
}

}  // namespace vq::family
