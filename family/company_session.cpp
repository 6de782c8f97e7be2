#include "family/company_session.h"

#include "family/company_catalog.h"

namespace vq::family {

HRESULT CompanySession::Open(const std::string& company, WORD user, LONG session, StandInCall& call) {
  std::string error;
  std::shared_ptr<const CompanyFixture> fixture;
  HRESULT hr = CompanyCatalog::Instance().Find(company, &fixture, &error);
  if (FAILED(hr)) {
    call.Note("error: " + error);
    return hr;
  }
  fixture_ = std::move(fixture);
  company_ = company;
  user_ = user;
  session_ = session;
  return S_OK;
}

std::string SessionArguments(const std::string& company, WORD user, LONG session) {
  return "company=" + company + " user=" + std::to_string(user) + " session=" + std::to_string(session);
}

}  // namespace vq::family
