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
#include "testing/scoped_machine_root.h"
#include "testing/test_company.h"

namespace vq::test {

class TestCompanyRoot {
 public:
  explicit TestCompanyRoot(const std::string& company = "TESTE")
      : TestCompanyRoot(SmallCompanyFixture(company), company) {}
  TestCompanyRoot(const family::CompanyFixture& fixture, const std::string& company) : company_(company) {
    Reset();
    error_ = family::RegisterCompany(company, "C:\\VQ\\" + company, fixture);
  }
  ~TestCompanyRoot() { Reset(); }
  TestCompanyRoot(const TestCompanyRoot&) = delete;
  TestCompanyRoot& operator=(const TestCompanyRoot&) = delete;

  // "" when the company was registered.
  const std::string& error() const { return error_; }
  const std::string& company() const { return company_; }
  const std::string& path() const { return root_.path(); }
  const ScopedMachineRoot& machine() const { return root_; }
  // Host folder of one of the company's modules ("ZB", "CN", "FN", "OR").
  std::string Folder(const char* module) const { return family::CompanyCatalog::ModuleFolder(company_, module); }

  static void Reset() {
    family::CallLog::Instance().Clear();
    family::FaultPlan::Instance().Clear();
    family::CompanyCatalog::Instance().Forget();
  }

 private:
  ScopedMachineRoot root_;
  std::string company_;
  std::string error_;
};

}  // namespace vq::test
