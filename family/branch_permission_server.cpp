/*
 * Turns one user's visible branches into a fixed table of flags, read from the company fixture of
 * the session that Inicializa opens.
 */
#include "family/branch_permission_server.h"

#include <cstring>

#include "family/family_results.h"
#include "family/record_text.h"

namespace vq::family {

HRESULT BranchPermissionServer::Inicializa(const _IDENTIFICACAO_PERMISSAOPS& block) {
  return OpenSessionSlot(session_, component_, 3, "Inicializa", TextOf(block.szEmpresa), block.iUsuario,
                         block.lNumeroSecao);
}

HRESULT BranchPermissionServer::BuscaPermissoes(USHORT user, _PERMISSAO_FILIAISPS* table) {
  StandInCall call(component_, 8, "BuscaPermissoes", "user=" + std::to_string(user));
  if (auto r = Precheck(call, session_)) return *r;
  const CompanyFixture& f = session_.fixture();
  const User* u = f.FindUser(user);
  if (!u) return call.Return(kUsuarioInexistente);
  std::memset(table, 0, sizeof *table);
  // Entry 0 is set only for a user without a branch list.
  table->cFilial[0] = u->branches ? 0 : 1;
  // The table ends at index 999, so a branch numbered 1000 or more is left out.
  for (const Branch& b : f.branches)
    if (b.number < 1000 && u->SeesBranch(b.number)) table->cFilial[b.number] = 1;
  // Entry 0 counts too: a user without a list, in a company with branches 1 to 3, gets 4.
  for (BYTE flag : table->cFilial) table->iQuantidade = static_cast<USHORT>(table->iQuantidade + flag);
  return call.Return(S_OK);
}

}  // namespace vq::family
