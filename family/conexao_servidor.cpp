/*
 * Reports failed results to the message library while error handling is on, and passes every
 * result back unchanged.
 */
#include "family/conexao_servidor.h"

#include "family/family_results.h"
#include "family/vq_mens.h"

LONG CConexaoServidor::Trata(LONG result, const char* method) const {
  if (FAILED(result) && m_bTrataErros) VUVudezUdod2(result, 0, 0, m_strEmpresa.c_str(), "DOZEZoze", 0, method);
  return result;
}

LONG CConexaoServidor::CriaServidorAberto(bool open) {
  // An injected fault overrides even an open session.
  return Chama("CriaServidor", "", [&](vq::family::StandInCall&) { return open ? S_OK : vq::family::kSessaoNaoAberta; });
}
