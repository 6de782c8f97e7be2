// The family's company library (VQEmpresa): the company picker (CVQEmp) and a
// company's initialisation data for a program that opens it
// (CVQDadosInicializacao): the session number it runs under, the Enter-key
// setting, whether the user is the company's supervisor, the installed systems
// and the legal name. Calls are logged under the component "company_library".
//
// The picker lists the companies registered under "SOFTWARE\VQ Davevuzi\Empresas"
// and asks the installed chooser; without one it takes the company named by the
// environment variable VQ_PICK_COMPANY and the user of VQ_PICK_USER (1 when
// unset), and counts as cancelled when the variable is unset or empty or names
// no registered company.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "family/user_records.h"
#include "platform/win_types.h"

// What a program passes to BuscaDados: company, session, user, and two values
// the callers fix (0 and 999).
class CVQParametroInicializacao {
 public:
  CVQParametroInicializacao() = default;

  void SetEmpresa(const std::string& empresa) { m_strEmpresa = empresa; }
  void SetNumeroSecao(LONG lNumeroSecao) { m_lNumeroSecao = lNumeroSecao; }
  void SetUsuario(WORD iUsuario) { m_iUsuario = iUsuario; }
  void SetReservado(LONG lReservado) { m_lReservado = lReservado; }
  void SetLimite(WORD iLimite) { m_iLimite = iLimite; }

  const std::string& GetEmpresa() const { return m_strEmpresa; }
  LONG GetNumeroSecao() const { return m_lNumeroSecao; }
  WORD GetUsuario() const { return m_iUsuario; }

 private:
  std::string m_strEmpresa;
  LONG m_lNumeroSecao = 0;
  WORD m_iUsuario = 0;
  LONG m_lReservado = 0;
  WORD m_iLimite = 0;
};

class CVQDadosInicializacao {
 public:
  CVQDadosInicializacao() : m_Tipos{} {}

  // Fills the data of the parameter's company and user. The session is the
  // parameter's when above 0, else a new one the company hands out (released
  // on the session server). 0, or the failure (an unregistered company, bad
  // fixture data, a name longer than 23 characters); the data stay empty then.
  LONG BuscaDados(const CVQParametroInicializacao& parametro, int i1, int i2, int i3);

  LONG GetNumeroSecao() const { return m_lNumeroSecao; }
  BOOL GetTestarEnter() const { return m_bTestarEnter; }
  BOOL GetSupervisor() const { return m_bSupervisor; }
  TIPOS_DAVEVUZI GetTipoDavevuzi() const { return m_Tipos; }
  // Windows-1252.
  std::string GetRazaoSocial() const { return m_strRazaoSocial; }

 private:
  LONG m_lNumeroSecao = 0;
  BOOL m_bTestarEnter = FALSE;
  BOOL m_bSupervisor = FALSE;
  TIPOS_DAVEVUZI m_Tipos;
  std::string m_strRazaoSocial;
};

class CVQEmp {
 public:
  // szEmpresa: a zero-filled buffer of 24 characters; receives the chosen
  // company. true when one was chosen, false on cancel.
  static bool GetEmpresa(const char* szModulo, char* szEmpresa, WORD* piUsuario, bool bFlag);
};

namespace vq::family {

// Picks a company from the registered ones (Windows-1252 names): true with the
// choice, false to cancel.
using CompanyChooser = std::function<bool(const std::vector<std::string>& companies, std::string* chosen, WORD* user)>;

// Installs the chooser of later pickers; an empty one restores the default.
void SetCompanyChooser(CompanyChooser chooser);
// The companies registered on this machine, in name order.
std::vector<std::string> RegisteredCompanies();

}  // namespace vq::family
