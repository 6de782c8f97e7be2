// The session requests across processes: the family's stand-in server program
// is started by the COM runtime, and its call log shows what reached it.
#include "foundation/com/vq_sessao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/com/servidor_familia_teste.h"

namespace {

using vq::family::CallRecord;

// ChamadasSessao keeps the log's order and drops other components, so the tests can rely on
// positions and counts.
class SessaoTest : public ServidorFamiliaTeste {
 protected:
  // The calls of the session server that reached the other process.
  static std::vector<CallRecord> ChamadasSessao() {
    std::vector<CallRecord> r;
    for (const auto& c : Chamadas())
      if (c.component == "session") r.push_back(c);
    return r;
  }
};

TEST_F(SessaoTest, EachRequestOpensTheCompanyAndReachesItsSlot) {
  // Longer than the 79-character limit by itself, so the cut must show in the log.
  const std::string longo(100, 'x');
  // The literal is split after \xE7 because the following "a" would be read as one more
  // hexadecimal digit.
  EXPECT_EQ(EnviaSessaoTexto("TESTE", 12, "Or\xE7" "amento " + longo), S_OK);
  REGISTRO_SESSAO registro{};
  // Negative numbers and the largest 32-bit value show that sign and full width survive the
  // crossing.
  const LONG valores[5] = {1, -2, 3, 4, 2147483647};
  std::memcpy(registro.lValor, valores, sizeof valores);
  registro.iValor = -6;
  EXPECT_EQ(EnviaSessaoRegistro("TESTE", registro), S_OK);
  EXPECT_EQ(EnviaSessaoRegistroEx("TESTE", registro, 7, 8), S_OK);

  const auto chamadas = ChamadasSessao();
  // Three requests, each an opening and a call, make six records. A different count stops the test
  // here, since the loop below indexes esperados by position.
  ASSERT_EQ(chamadas.size(), 6u);
  struct Esperado {
    int slot;
    std::string metodo, argumentos;
  };
  // The word and its space take 10 of the 79 characters, which leaves room for 69 of the 100 x's.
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
    // A process id other than the test's own shows that the call crossed a process boundary.
    EXPECT_NE(chamadas[i].process, static_cast<DWORD>(::getpid())) << "served by the stand-in program";
  }
}

TEST_F(SessaoTest, AFailedOpeningIsReturnedAndNothingIsAsked) {
  // Makes slot 3, the opening, answer with a failure.
  Configura({{"session", 3, "", static_cast<HRESULT>(0x80004005)}});
  EXPECT_EQ(EnviaSessaoTexto("TESTE", 1, "x"), static_cast<HRESULT>(0x80004005));
  REGISTRO_SESSAO registro{};
  EXPECT_EQ(EnviaSessaoRegistroEx("TESTE", registro, 1, 2), static_cast<HRESULT>(0x80004005));
  // Slot 3 alone in the log means that neither request was sent after its opening failed.
  for (const auto& c : ChamadasSessao()) EXPECT_EQ(c.slot, 3) << c.method;
}

TEST_F(SessaoTest, WhatTheRequestAnswersIsNotPassedOn) {
  Configura({{"session", 14, "", static_cast<HRESULT>(0x80004005)}});
  REGISTRO_SESSAO registro{};
  // The opening succeeds and slot 14 fails, yet the caller gets S_OK; the failure is visible only
  // in the log.
  EXPECT_EQ(EnviaSessaoRegistro("TESTE", registro), S_OK);
  const auto chamadas = ChamadasSessao();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[1].slot, 14);
  EXPECT_EQ(chamadas[1].result, static_cast<HRESULT>(0x80004005));
}

TEST_F(SessaoTest, AnUnknownCompanyFailsAtTheOpening) {
  // Any negative HRESULT is a failure; the test does not fix which one.
  EXPECT_LT(EnviaSessaoTexto("OUTRA", 1, "x"), 0);
  // The single record is the refused opening: it was not tried again and no text followed it.
  EXPECT_EQ(ChamadasSessao().size(), 1u);
}

}  // namespace
