// The accounting module's registration dialogs that the budget client calls, as
// stand-ins without their windows: the user and the company registrations of
// MORZel, the relationship and apportionment registrations of MORPAX, and the
// active company and branches of MORUkSepral. Each names what it is and the
// company, user and session it was given, and logs its call under the component
// "accounting_module" (slot numbers of the table below). The active-branches
// dialog lists the company's branches; choosing one makes it the active branch,
// and its data interface (IVQZB_DadosEmpresa) then gives the company's legal name.
//
// Texts are Windows-1252. REQUIRES: user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "family/accounting/modulo_contabil.h"
#include "family/company_session.h"
#include "platform/win_types.h"

namespace vq::family {

enum class Cadastro {
  kUsuarios = 1,              // MORZel ExecutaCadastroUsuario
  kEmpresa = 2,               // MORZel ExecutaCadastroEmpresa
  kRelacionamento = 3,        // MORPAX PedeRelacionamento
  kRateioAutomatico = 4,      // MORPAX PedePercentualRateio
  kRateioSoDefinir = 5,       // MORPAX PedePercentualSoDefinir
  kFiliaisAtivas = 6,         // MORUkSepral FiliaisAtivas2
};

inline constexpr const char* kComponenteModuloContabil = "accounting_module";

class CCadastroContabil {
 public:
  // Logs the call and opens the company's fixture (a failure is logged and shown).
  CCadastroContabil(Cadastro cadastro, const char* pszEmpresa, WORD iUsuario, LONG lSecao);

  Cadastro Tipo() const { return m_cadastro; }
  std::string Titulo() const;
  std::vector<std::string> Linhas() const;
  bool EmpresaAberta() const { return m_sessao.IsOpen(); }

  // The active-branches dialog: the company's branches ("number - name").
  std::vector<std::string> Filiais() const;
  // The branch number at a position of Filiais().
  WORD NumeroFilial(std::size_t i) const;

 private:
  Cadastro m_cadastro;
  std::string m_strEmpresa;
  WORD m_iUsuario;
  LONG m_lSecao;
  CompanySession m_sessao;
  HRESULT m_hrAbertura = S_OK;
};

// The data interface of a company for the active-branches dialog's caller; the
// caller releases it. Null when the company could not be opened.
IVQZB_DadosEmpresa* NovoDadosEmpresa(const std::string& empresa, WORD iUsuario, LONG lSecao);

}  // namespace vq::family
