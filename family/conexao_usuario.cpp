/*
 * Opens a company's user session and reads user records through the server object that the
 * connection owns. Inicializa and Le run their server work inside Chama, passing the method name
 * and a text of the arguments, and both check first that the server object exists.
 */
#include "family/conexao_usuario.h"

#include "family/family_results.h"

using vq::family::StandInCall;

LONG CConexaoUsuario::Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao) {
  // A null company becomes an empty string, because a std::string cannot be built from a null
  // pointer.
  m_strEmpresa = szEmpresa ? szEmpresa : "";
  return Chama("Inicializa", vq::family::SessionArguments(m_strEmpresa, iUsuario, lNumeroSecao),
               [&](StandInCall& call) {
                 return m_Usuario.get() ? m_Usuario->server().Open(m_strEmpresa, iUsuario, lNumeroSecao, call)
                                        : E_OUTOFMEMORY;
               });
}

LONG CConexaoUsuario::CriaServidor() { return CriaServidorAberto(m_Usuario.get() && m_Usuario->server().IsOpen()); }

LONG CConexaoUsuario::Le(WORD iUsuario, CDadosUsuario& dados) {
  // Cleared before the call, so a failed read cannot leave the previous user's record or name
  // behind.
  dados = CDadosUsuario();
  return Chama("Le", "user=" + std::to_string(iUsuario), [&](StandInCall&) {
    return m_Usuario.get() ? m_Usuario->server().ReadUser(iUsuario, &dados.m_RegUsuario, &dados.m_strNome)
                           : vq::family::kSessaoNaoAberta;
  });
}

IVQZB_Usuario* CConexaoUsuario::GetInterface() const { return m_Usuario.get(); }
