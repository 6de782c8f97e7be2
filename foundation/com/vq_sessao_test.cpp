// The session requests across processes: the family's stand-in server program
// is started by the COM runtime, and its call log shows what reached it.
#include "foundation/com/vq_sessao.h"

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

namespace {

using vq::family::CallRecord;

class SessaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ASSERT_EQ(raiz_.error(), "");
    const auto registro = vq::test::RunProgram({vq::test::BuiltProgram("vq_family_server"), "-RegServer"});
    ASSERT_EQ(registro.exit_code, 0u) << registro.output;
    Configura({});
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  }
  void TearDown() override {
    CoUninitialize();
    vq::test::EndStartedServers();
  }

  static void Configura(std::vector<vq::family::FaultRule> falhas) {
    vq::family::StandInSettings s;
    s.log_calls = true;
    s.faults = std::move(falhas);
    vq::family::WriteSettings(s);
  }
  // The calls of the session server that reached the other process.
  static std::vector<CallRecord> ChamadasSessao() {
    std::vector<CallRecord> r;
    for (const auto& c : vq::family::ReadCallLogFile())
      if (c.component == "session") r.push_back(c);
    return r;
  }

  vq::test::TestCompanyRoot raiz_;
};

TEST_F(SessaoTest, EachRequestOpensTheCompanyAndReachesItsSlot) {
  const std::string longo(100, 'x');
  EXPECT_EQ(EnviaSessaoTexto("TESTE", 12, "Or\xE7" "amento " + longo), S_OK);
  REGISTRO_SESSAO registro{};
  const LONG valores[5] = {1, -2, 3, 4, 2147483647};
  std::memcpy(registro.lValor, valores, sizeof valores);
  registro.iValor = -6;
  EXPECT_EQ(EnviaSessaoRegistro("TESTE", registro), S_OK);
  EXPECT_EQ(EnviaSessaoRegistroEx("TESTE", registro, 7, 8), S_OK);

  const auto chamadas = ChamadasSessao();
  ASSERT_EQ(chamadas.size(), 6u);
  struct Esperado {
    int slot;
    std::string metodo, argumentos;
  };
  const std::string cortado = "Or\xE7" "amento " + std::string(79 - 10, 'x');
  const Esperado esperados[] = {
      {3, "Inicializa", "company=TESTE user=0 session=0"},
      {7, "EnviaTexto", "12,0,15,65,80 text=" + cortado},
      {3, "Inicializa", "company=TESTE user=0 session=0"},
      {14, "EnviaRegistro", "1,-2,3,4,2147483647,-6"},
      {3, "Inicializa", "company=TESTE user=0 session=0"},
      {15, "EnviaRegistroEx", "1,-2,3,4,2147483647,-6 7,8"},
  };
  for (std::size_t i = 0; i < chamadas.size(); ++i) {
    EXPECT_EQ(chamadas[i].slot, esperados[i].slot) << i;
    EXPECT_EQ(chamadas[i].method, esperados[i].metodo) << i;
    EXPECT_EQ(chamadas[i].arguments, esperados[i].argumentos) << i;
    EXPECT_EQ(chamadas[i].result, S_OK) << i;
    EXPECT_NE(chamadas[i].process, static_cast<DWORD>(::getpid())) << "served by the stand-in program";
  }
}

TEST_F(SessaoTest, AFailedOpeningIsReturnedAndNothingIsAsked) {
  Configura({{"session", 3, "", static_cast<HRESULT>(0x80004005)}});
  EXPECT_EQ(EnviaSessaoTexto("TESTE", 1, "x"), static_cast<HRESULT>(0x80004005));
  REGISTRO_SESSAO registro{};
  EXPECT_EQ(EnviaSessaoRegistroEx("TESTE", registro, 1, 2), static_cast<HRESULT>(0x80004005));
  for (const auto& c : ChamadasSessao()) EXPECT_EQ(c.slot, 3) << c.method;
}

TEST_F(SessaoTest, WhatTheRequestAnswersIsNotPassedOn) {
  Configura({{"session", 14, "", static_cast<HRESULT>(0x80004005)}});
  REGISTRO_SESSAO registro{};
  EXPECT_EQ(EnviaSessaoRegistro("TESTE", registro), S_OK);
  const auto chamadas = ChamadasSessao();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[1].slot, 14);
  EXPECT_EQ(chamadas[1].result, static_cast<HRESULT>(0x80004005));
}

TEST_F(SessaoTest, AnUnknownCompanyFailsAtTheOpening) {
  EXPECT_LT(EnviaSessaoTexto("OUTRA", 1, "x"), 0);
  EXPECT_EQ(ChamadasSessao().size(), 1u);
}

}  // namespace
