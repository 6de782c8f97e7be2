/*
 * Serves both chart connections with one implementation: the plan character given at construction
 * picks the log component and is passed on when the chart is opened.
 */
#include "family/conexao_plano.h"

#include "family/family_results.h"

using vq::family::StandInCall;

// 'G' selects the managerial chart, any other character the accounting one.
CConexaoPlano::CConexaoPlano(char cPlano)
    : CConexaoServidor(cPlano == 'G' ? "managerial_chart" : "accounting_chart"), m_cPlano(cPlano) {
  // Hands the connection's component name to the chart server as well, before any caller can reach
  // its interface.
  if (m_Plano.get()) m_Plano->server().SetComponent(component());
}

LONG CConexaoPlano::Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao, char c1, char c2) {
  m_strEmpresa = szEmpresa ? szEmpresa : "";
  // The two characters go into the log text only; opening uses m_cPlano.
  return Chama("Inicializa", vq::family::SessionArguments(m_strEmpresa, iUsuario, lNumeroSecao) + " " + c1 + c2,
               [&](StandInCall& call) {
                 return m_Plano.get() ? m_Plano->server().Open(m_strEmpresa, iUsuario, lNumeroSecao, m_cPlano, call)
                                      : E_OUTOFMEMORY;
               });
}

LONG CConexaoPlano::CriaServidor() { return CriaServidorAberto(m_Plano.get() && m_Plano->server().IsOpen()); }

LONG CConexaoPlano::Le(ULONG iConta, _RegContaPS* pConta) {
  return Chama("Le", "account=" + std::to_string(iConta), [&](StandInCall&) {
    return m_Plano.get() ? m_Plano->server().ReadAccount(iConta, pConta) : vq::family::kSessaoNaoAberta;
  });
}

IVQZB_Plano* CConexaoPlano::GetInterface() const { return m_Plano.get(); }
