// The connection to a company's user server: the record and the name of a user
// (Le into a CDadosUsuario) and the user-rights interface (IVQZB_Usuario,
// user_server.h for its slot), owned by the connection, whose slot fails until
// a successful Inicializa. Logged and faulted under the component "user".
// REQUIRES: one caller at a time per connection.
#pragma once

#include <string>

#include "family/conexao_servidor.h"
#include "family/family_objects.h"
#include "family/user_records.h"

// One user's data as the connection read it.
class CDadosUsuario {
 public:
  CDadosUsuario() : m_RegUsuario{} {}
  REGUSU_PS GetDados() const { return m_RegUsuario; }
  std::string GetNome() const { return m_strNome; }

 private:
  friend class CConexaoUsuario;
  REGUSU_PS m_RegUsuario;
  std::string m_strNome;
};

class CConexaoUsuario : public CConexaoServidor {
 public:
  CConexaoUsuario() : CConexaoServidor("user") {}

  LONG Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao);
  LONG Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao) {
    return Inicializa(empresa.c_str(), iUsuario, lNumeroSecao);
  }
  LONG CriaServidor();
  // A user the company does not have leaves the data empty.
  LONG Le(WORD iUsuario, CDadosUsuario& dados);
  IVQZB_Usuario* GetInterface() const;

 private:
  vq::family::OwnedObject<vq::family::CVQZB_Usuario> m_Usuario;
};
