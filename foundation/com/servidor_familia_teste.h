// For the foundation's tests of its calls to the family's servers: a test
// company, the family's stand-in program registered to be started by the COM
// runtime, its calls logged to the machine's call log (with faults a test
// chooses), COM for the test's thread, and every server the test started
// ended afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <string>
#include <vector>

#include "family/call_log.h"
#include "family/stand_in_settings.h"
#include "platform/com/com.h"
#include "testing/built_program.h"
#include "testing/started_servers.h"
#include "testing/test_company_root.h"

class ServidorFamiliaTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    // Servers whose client goes come back to this process, to be ended here.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ASSERT_EQ(raiz_.error(), "");
    PreparaEmpresa();
    const auto registro = vq::test::RunProgram({vq::test::BuiltProgram("vq_family_server"), "-RegServer"});
    ASSERT_EQ(registro.exit_code, 0u) << registro.output;
    Configura({});
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  }
  void TearDown() override {
    CoUninitialize();
    vq::test::EndStartedServers();
  }
  // Writes what the company needs besides the small company's fixture.
  virtual void PreparaEmpresa() {}

  // Call logging on, with these faults, for every process of the machine.
  static void Configura(std::vector<vq::family::FaultRule> falhas) {
    vq::family::StandInSettings s;
    s.log_calls = true;
    s.faults = std::move(falhas);
    vq::family::WriteSettings(s);
  }
  // The calls every process logged, from position `desde` on.
  static std::vector<vq::family::CallRecord> Chamadas(std::size_t desde = 0) {
    auto todas = vq::family::ReadCallLogFile();
    return std::vector<vq::family::CallRecord>(todas.begin() + static_cast<long>(std::min(desde, todas.size())), todas.end());
  }
  static std::size_t Marca() { return vq::family::ReadCallLogFile().size(); }

  vq::test::TestCompanyRoot raiz_;
};
