// For tests: a fresh machine root with one company registered and its fixture
// written (the small company of test_company.h unless the test gives another),
// and the stand-ins' process state (call log, faults, cached fixtures) cleared
// before and after.
// REQUIRES: one per test; tests of one process do not run in parallel.
#pragma once

#include <string>

#include "family/call_log.h"
#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/fault_plan.h"
#include "family/test_company.h"
#include "platform/temp_machine_root.h"

namespace vq::family {

class TestCompanyRoot {
 public:
  explicit TestCompanyRoot(const std::string& company = "TESTE")
      : TestCompanyRoot(SmallCompanyFixture(company), company) {}
  TestCompanyRoot(const CompanyFixture& fixture, const std::string& company) : company_(company) {
    Reset();
    error_ = RegisterCompany(company, "C:\\VQ\\" + company, fixture);
  }
  ~TestCompanyRoot() { Reset(); }
  TestCompanyRoot(const TestCompanyRoot&) = delete;
  TestCompanyRoot& operator=(const TestCompanyRoot&) = delete;

  // "" when the company was registered.
  const std::string& error() const { return error_; }
  const std::string& company() const { return company_; }
  const std::string& path() const { return root_.path(); }
  // Host folder of one of the company's modules ("ZB", "CN", "FN", "OR").
  std::string Folder(const char* module) const { return CompanyCatalog::ModuleFolder(company_, module); }

  static void Reset() {
    CallLog::Instance().Clear();
    FaultPlan::Instance().Clear();
    CompanyCatalog::Instance().Forget();
  }

 private:
  vq::platform::TempMachineRoot root_;
  std::string company_;
  std::string error_;
};

}  // namespace vq::family
