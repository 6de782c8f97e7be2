/*
 * Ties an object to a company's fixture and gates the slots that depend on it. OpenSessionSlot
 * logs the call and, unless a fault is injected, has Open fetch the fixture from the catalog;
 * Precheck then lets a slot proceed only on an open session.
 */
#include "family/company_session.h"

#include "family/company_catalog.h"
#include "family/family_results.h"

namespace vq::family {

HRESULT CompanySession::Open(const std::string& company, WORD user, LONG session, StandInCall& call) {
  std::string error;
  std::shared_ptr<const CompanyFixture> fixture;
  HRESULT hr = CompanyCatalog::Instance().Find(company, &fixture, &error);
  if (FAILED(hr)) {
    call.Note("error: " + error);
    return hr;
  }
  // Members change only after a successful look-up, so a failed reopening keeps the earlier
  // session intact.
  fixture_ = std::move(fixture);
  company_ = company;
  user_ = user;
  session_ = session;
  return S_OK;
}

std::optional<HRESULT> Precheck(StandInCall& call, const CompanySession& session) {
  // An injected fault takes precedence over the closed-session result.
  if (call.Faulted()) return call.Result();
  if (!session.IsOpen()) return call.Return(kSessaoNaoAberta);
  return std::nullopt;
}

HRESULT OpenSessionSlot(CompanySession& session, const std::string& component, int slot, const char* method,
                        const std::string& company, WORD user, LONG session_number) {
  StandInCall call(component, slot, method, SessionArguments(company, user, session_number));
  if (call.Faulted()) return call.Result();
  return call.Return(session.Open(company, user, session_number, call));
}

std::string SessionArguments(const std::string& company, WORD user, LONG session) {
  return "company=" + company + " user=" + std::to_string(user) + " session=" + std::to_string(session);
}

}  // namespace vq::family
