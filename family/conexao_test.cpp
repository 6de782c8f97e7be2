/*
 * Runs the chart, branch and user connections against the test company. The tests follow the order
 * that a connection expects: Inicializa opens the session, CriaServidor answers whether it is
 * open, and Le and the interface slots then read records. Results are compared with known fixture
 * values, while the shared CallLog and FaultPlan instances serve to count component calls and to
 * force a failure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "family/conexao_filial.h"
#include "family/conexao_plano.h"
#include "family/conexao_usuario.h"
#include "family/family_results.h"
#include "family/fixture_values.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

class ConexaoTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running when the company root could not be
  // prepared.
  void SetUp() override { ASSERT_EQ(root_.error(), ""); }
  // GoogleTest builds a new fixture object for each test, so each one starts with its own root.
  vq::test::TestCompanyRoot root_;
};

TEST_F(ConexaoTest, ChartConnectionsReadTheirOwnChart) {
  CConexaoPlanoContabil contabil;
  CConexaoPlanoGerencial gerencial;
  // The casts give the braced list a single element type, so both charts go through the same
  // opening steps by way of the base class.
  for (CConexaoPlano* c : {static_cast<CConexaoPlano*>(&contabil), static_cast<CConexaoPlano*>(&gerencial)}) {
    c->SetTrataErros(false);
    c->SetTratarMensagens(false);
    ASSERT_EQ(c->Inicializa("TESTE", 1, 7, '0', '0'), 0);
    EXPECT_EQ(c->GetInterface()->Prepara(0, 0), S_OK);
    EXPECT_EQ(c->CriaServidor(), 0);
  }
  _RegContaPS r;
  // Key 2 exists in both charts under different names, so a connection that read the other chart
  // would fail one of these two comparisons.
  ASSERT_EQ(contabil.Le(2, &r), 0);
  EXPECT_STREQ(r.szNome, "ATIVO CIRCULANTE");
  ASSERT_EQ(gerencial.Le(2, &r), 0);
  EXPECT_STREQ(r.szNome, "Comercial");
  EXPECT_EQ(gerencial.Le(12, &r), kContaInexistente);

  vq::platform::UniqueBstr g(vq::platform::BstrFromCp1252("G"));
  LONG n = 0;
  ASSERT_EQ(contabil.GetInterface()->BuscaQuantidade(g.get(), 10, &n), S_OK);
  EXPECT_EQ(n, 4);
  _PARAMETROS_PLANOPS p;
  ASSERT_EQ(contabil.GetInterface()->LeParametros(&p), S_OK);
  EXPECT_EQ(p.cNatureza[3], 'C');
  // The log is asked here by slot number and below by method name; each form expects exactly one
  // recorded call.
  EXPECT_EQ(CallLog::Instance().Count("accounting_chart", 14), 1u);
  EXPECT_EQ(CallLog::Instance().Count("managerial_chart", "Inicializa"), 1u);
}

TEST_F(ConexaoTest, InterfaceBeforeASuccessfulInicializaFailsItsSlots) {
  // The forced failure comes back unchanged from Inicializa, yet the interface pointer is still
  // there, so a non-null GetInterface does not prove that a session is open.
  FaultPlan::Instance().FailMethod("accounting_chart", "Inicializa", MakeHresult(0x80004005));
  CConexaoPlanoContabil c;
  c.SetTrataErros(false);
  EXPECT_EQ(c.Inicializa("TESTE", 1, 7, '0', '0'), MakeHresult(0x80004005));
  ASSERT_NE(c.GetInterface(), nullptr);
  // Prepara answers S_OK even without a session; BuscaLimite and CriaServidor are the calls that
  // reveal it is not open.
  EXPECT_EQ(c.GetInterface()->Prepara(0, 0), S_OK);
  LONG bound = 0;
  EXPECT_EQ(c.GetInterface()->BuscaLimite(&bound), kSessaoNaoAberta);
  EXPECT_EQ(c.CriaServidor(), kSessaoNaoAberta);
  // Error handling was off: nothing went to the message library.
  EXPECT_EQ(CallLog::Instance().Count("message_library", "VUVudezUdod2"), 0u);
}

TEST_F(ConexaoTest, ErrorHandlingOnReportsFailures) {
  // SetTrataErros is not called, so the default setting applies and the one failure makes one
  // message-library call.
  CConexaoPlanoGerencial c;
  EXPECT_EQ(c.Inicializa("NINGUEM", 1, 7, '0', '0'), kEmpresaNaoCadastrada);
  EXPECT_EQ(CallLog::Instance().Count("message_library", "VUVudezUdod2"), 1u);
}

TEST_F(ConexaoTest, BranchConnection) {
  CConexaoFilial f;
  f.SetTrataErros(false);
  f.SetTratarMensagens(false);
  ASSERT_EQ(f.Inicializa("TESTE", 1, 7, false), 0);
  ASSERT_EQ(f.CriaServidor(), 0);
  _PARAMETROS_FILIALPS p{};
  ASSERT_EQ(f.GetInterface()->LeParametros(&p), S_OK);
  EXPECT_EQ(static_cast<WORD>(p.iDiaInicial), *ParseDate("2025-01-01"));
  _REG_FILIALPS b;
  ASSERT_EQ(f.Le(2, &b), 0);
  // The key given to Le is not the record's iCodigo: asking for 2 returns the record that carries
  // 20.
  EXPECT_EQ(static_cast<USHORT>(b.iCodigo), 20);
  EXPECT_EQ(f.Le(5, &b), kFilialInexistente);
}

TEST_F(ConexaoTest, UserConnectionReadsTheRecordAndTheRights) {
  CConexaoUsuario u;
  ASSERT_EQ(u.Inicializa("TESTE", 2, 7), 0);
  // Rights answer right after Inicializa, as the company opening asks them.
  struct Right {
    const char* system;
    LONG option;
    LONG expected;
  };
  for (Right r : {Right{"OR", 2, 1}, Right{"OR", 1, 0}, Right{"ZB", 8, 0}}) {
    _CHAVE_DIREITOPS key{};
    key.iUsuario = 2;
    std::strcpy(key.szSistema, r.system);
    // Starts at -1, which no row expects, so a slot that returned S_OK without writing the answer
    // would fail the comparison.
    LONG right = -1;
    EXPECT_EQ(u.GetInterface()->BuscaDireito(key, r.option, &right), S_OK);
    EXPECT_EQ(right, r.expected) << r.system << r.option;
  }
  ASSERT_EQ(u.CriaServidor(), 0);
  CDadosUsuario dados;
  ASSERT_EQ(u.Le(1, dados), 0);
  EXPECT_EQ(dados.GetNome(), "Supervisor");
  REGUSU_PS reg = dados.GetDados();
  EXPECT_EQ(static_cast<USHORT>(reg.iUsuario), 1);
  EXPECT_EQ(reg.cSupervisor, 'S');
  EXPECT_STREQ(reg.szSenha, "5e884898da28047151d0e56f8dc62927");
  // The same object held user 1 a moment ago, so the empty name shows that a failed read clears
  // old data.
  EXPECT_EQ(u.Le(9, dados), kUsuarioInexistente);
  EXPECT_EQ(dados.GetNome(), "");
}

}  // namespace
}  // namespace vq::family
