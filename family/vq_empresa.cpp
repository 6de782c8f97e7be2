/*
 * Picks a company and loads the data a program starts with under it. GetEmpresa reads the
 * registered names and passes them to the installed chooser or, without one, to the environment
 * lookup. BuscaDados takes a company and user, finds the company's fixture, opens a session in its
 * session table and copies the settings. The chooser is shared by the whole process and guarded by
 * one mutex.
 */
#include "family/vq_empresa.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "family/company_catalog.h"
#include "family/company_session.h"
#include "family/family_results.h"
#include "family/session_table.h"
#include "family/stand_in_call.h"
#include "platform/path_map.h"
#include "platform/registry.h"

namespace vq::family {
namespace {

// A function-local static is built on first use, so the mutex is ready even when a static
// initialiser elsewhere installs a chooser.
std::mutex& ChooserMutex() {
  static std::mutex mutex;
  return mutex;
}

CompanyChooser& Chooser() {
  static CompanyChooser chooser;
  return chooser;
}

bool ChooseFromEnvironment(const std::vector<std::string>& companies, std::string* chosen, WORD* user) {
  const char* name = std::getenv("VQ_PICK_COMPANY");
  if (!name || !*name) return false;
  for (const std::string& c : companies) {
    // The comparison ignores case, but the registered spelling is what gets returned.
    if (vq::platform::EqualsNoCase(c, name)) {
      *chosen = c;
      // Text that is not a number gives user 0, because atoi does.
      const char* u = std::getenv("VQ_PICK_USER");
      *user = static_cast<WORD>(u && *u ? std::atoi(u) : 1);
      return true;
    }
  }
  return false;
}

}  // namespace

void SetCompanyChooser(CompanyChooser chooser) {
  std::lock_guard<std::mutex> lock(ChooserMutex());
  Chooser() = std::move(chooser);
}

std::vector<std::string> RegisteredCompanies() {
  std::vector<std::string> out;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Empresas", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return out;
  for (DWORD i = 0;; ++i) {
    char name[256];
    // Set again on each pass, because the call replaces it with the length of the name it
    // returned.
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    out.emplace_back(name, size);
  }
  RegCloseKey(key);
  return out;
}

}  // namespace vq::family

using vq::family::StandInCall;

LONG CVQDadosInicializacao::BuscaDados(const CVQParametroInicializacao& p, int i1, int i2, int i3) {
  StandInCall call("company_library", -1, "BuscaDados",
                   vq::family::SessionArguments(p.GetEmpresa(), p.GetUsuario(), p.GetNumeroSecao()) + " " +
                       std::to_string(i1) + "," + std::to_string(i2) + "," + std::to_string(i3));
  *this = CVQDadosInicializacao();
  // The object was reset just above, so a failure exit from here on leaves empty data and session
  // number 0.
  if (call.Faulted()) return call.Result();
  if (p.GetEmpresa().size() > 23) return call.Return(E_INVALIDARG);
  std::shared_ptr<const vq::family::CompanyFixture> fixture;
  std::string error;
  HRESULT hr = vq::family::CompanyCatalog::Instance().Find(p.GetEmpresa(), &fixture, &error);
  if (FAILED(hr)) {
    call.Note("error: " + error);
    return call.Return(hr);
  }
  LONG session = vq::family::SessionTable(fixture->folder).Open(p.GetUsuario(), p.GetNumeroSecao());
  if (session == 0) return call.Return(E_ACCESSDENIED);
  const vq::family::CompanyInfo& info = fixture->info;
  const vq::family::User* user = fixture->FindUser(p.GetUsuario());
  m_lNumeroSecao = session;
  m_bTestarEnter = info.test_enter ? TRUE : FALSE;
  // An unknown user is no failure here: the pointer is null and the flag stays FALSE.
  m_bSupervisor = user && user->supervisor ? TRUE : FALSE;
  m_Tipos.cContabil = info.accounting ? 1 : 0;
  m_Tipos.cCaixa = info.cash ? 1 : 0;
  m_Tipos.cCompetencia = info.competence ? 1 : 0;
  m_Tipos.cGerencial = info.managerial;
  m_strRazaoSocial = info.legal_name;
  call.Note("session=" + std::to_string(session));
  return call.Return(S_OK);
}

bool CVQEmp::GetEmpresa(const char* szModulo, char* szEmpresa, WORD* piUsuario, bool bFlag) {
  StandInCall call("company_library", -1, "GetEmpresa",
                   std::string("module=") + (szModulo ? szModulo : "") + (bFlag ? " true" : " false"));
  vq::family::CompanyChooser chooser;
  {
    // The chooser is copied under the lock and run after it is released, so an open picker does
    // not block SetCompanyChooser, and a chooser may install another one without a deadlock.
    std::lock_guard<std::mutex> lock(vq::family::ChooserMutex());
    chooser = vq::family::Chooser();
  }
  std::vector<std::string> companies = vq::family::RegisteredCompanies();
  std::string chosen;
  WORD user = 0;
  bool ok = chooser ? chooser(companies, &chosen, &user) : vq::family::ChooseFromEnvironment(companies, &chosen, &user);
  // The buffer holds 23 characters; the picker offers no longer name.
  if (ok && (chosen.empty() || chosen.size() > 23)) ok = false;
  if (ok) {
    // Clearing all 24 bytes leaves a terminator after a name of up to 23 characters. On cancel
    // neither output is touched.
    std::memset(szEmpresa, 0, 24);
    std::memcpy(szEmpresa, chosen.data(), chosen.size());
    if (piUsuario) *piUsuario = user;
    call.Note("chosen=" + chosen + " user=" + std::to_string(user));
  }
  call.Return(ok ? S_OK : S_FALSE);
  return ok;
}
