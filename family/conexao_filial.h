// The connection to a company's branch server. Inicializa opens it;
// GetInterface hands out its branch interface (IVQCN_Filial, branch_server.h
// for its slots), owned by the connection, whose slots fail until a successful
// Inicializa; Le reads the branch of a number. Logged and faulted under the
// component "branch".
// REQUIRES: one caller at a time per connection.
#pragma once

#include <string>

#include "family/conexao_servidor.h"
#include "family/family_objects.h"

class CConexaoFilial : public CConexaoServidor {
 public:
  CConexaoFilial() : CConexaoServidor("branch") {}

  // The flag is fixed by the callers (false). 0 on success.
  LONG Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao, bool bFlag);
  LONG Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao, bool bFlag) {
    return Inicializa(empresa.c_str(), iUsuario, lNumeroSecao, bFlag);
  }
  LONG CriaServidor();
  LONG Le(USHORT iFilial, _REG_FILIALPS* pFilial);
  IVQCN_Filial* GetInterface() const;

 private:
  vq::family::OwnedObject<vq::family::CVQCN_Filial> m_Filial;
};
