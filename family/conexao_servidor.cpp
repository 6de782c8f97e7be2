#include "family/conexao_servidor.h"

#include "family/vq_mens.h"

LONG CConexaoServidor::Trata(LONG result, const char* method, const std::string& company) const {
  if (FAILED(result) && m_bTrataErros) VUVudezUdod2(result, 0, 0, company.c_str(), "DOZEZoze", 0, method);
  return result;
}
