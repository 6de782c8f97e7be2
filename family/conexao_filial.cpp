/*
 * Opens a company's branch server and reads branches from it through one owned object, with the
 * work wrapped in Chama for logging and injected faults.
 */
#include "family/conexao_filial.h"

#include "family/family_results.h"

using vq::family::StandInCall;

LONG CConexaoFilial::Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao, bool bFlag) {
  // Stored before Chama runs, because a failure report passes this name on; null becomes an empty
  // name.
  m_strEmpresa = szEmpresa ? szEmpresa : "";
  return Chama("Inicializa",
               vq::family::SessionArguments(m_strEmpresa, iUsuario, lNumeroSecao) + (bFlag ? " true" : " false"),
               [&](StandInCall& call) {
                 // The pointer is null when creating the object failed in the constructor.
                 return m_Filial.get() ? m_Filial->server().Open(m_strEmpresa, iUsuario, lNumeroSecao, call)
                                       : E_OUTOFMEMORY;
               });
}

LONG CConexaoFilial::CriaServidor() { return CriaServidorAberto(m_Filial.get() && m_Filial->server().IsOpen()); }

LONG CConexaoFilial::Le(USHORT iFilial, _REG_FILIALPS* pFilial) {
  return Chama("Le", "branch=" + std::to_string(iFilial), [&](StandInCall&) {
    return m_Filial.get() ? m_Filial->server().ReadBranch(iFilial, pFilial) : vq::family::kSessaoNaoAberta;
  });
}

IVQCN_Filial* CConexaoFilial::GetInterface() const { return m_Filial.get(); }
