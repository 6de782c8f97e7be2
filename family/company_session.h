// What a stand-in object knows after its session slot: the company's fixture,
// the company name, the user and the session number.
// REQUIRES: Open before the accessors of the fixture.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "family/company_fixture.h"
#include "family/stand_in_call.h"
#include "platform/win_types.h"

namespace vq::family {

class CompanySession {
 public:
  // Finds the company's fixture; a failure's message goes into the call's log
  // entry. The result is 0, kEmpresaNaoCadastrada or kDadosInvalidos.
  HRESULT Open(const std::string& company, WORD user, LONG session, StandInCall& call);

  bool IsOpen() const { return fixture_ != nullptr; }
  const CompanyFixture& fixture() const { return *fixture_; }
  const std::string& company() const { return company_; }
  WORD user() const { return user_; }
  LONG session() const { return session_; }

 private:
  std::shared_ptr<const CompanyFixture> fixture_;
  std::string company_;
  WORD user_ = 0;
  LONG session_ = 0;
};

// For a slot that needs an open session: the injected result, or
// kSessaoNaoAberta (logged), or nothing when the slot may go on.
std::optional<HRESULT> Precheck(StandInCall& call, const CompanySession& session);

// A session slot: logs the call and opens the session unless a fault is injected.
HRESULT OpenSessionSlot(CompanySession& session, const std::string& component, int slot, const char* method,
                        const std::string& company, WORD user, LONG session_number);

// "company=DEMO user=1 session=7" for the call log.
std::string SessionArguments(const std::string& company, WORD user, LONG session);

}  // namespace vq::family
