/*
 * Checks the permission query against in-process family servers: which branches each user sees,
 * that a failure comes back unchanged without touching the table, and that an overlong company
 * name is refused early. The call log shows which server slots were reached.
 */
#include "server/business/permissoes_filial.h"

#include <gtest/gtest.h>

#include <string>

#include "family/call_log.h"
#include "family/family_class_table.h"
#include "family/family_results.h"
#include "family/family_servers.h"
#include "family/fault_plan.h"
#include "platform/com/com.h"
#include "testing/test_company_root.h"

namespace {

class PermissoesFilialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(empresa_.error(), "");
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  // Runs after the test body, so the servers declared inside a test are gone before COM is closed.
  void TearDown() override { CoUninitialize(); }

  vq::test::TestCompanyRoot empresa_;
};

// The small test company has branches 1 and 2; user 2 sees branch 1 only.
TEST_F(PermissoesFilialTest, TabelaDoUsuarioVemDoServidor) {
  vq::family::InProcessFamilyServers servidores;
  ASSERT_EQ(servidores.result(), S_OK);
  TabelaPermissoesFilial todas{}, uma{};
  ASSERT_EQ(BuscaPermissoesFilial(empresa_.company(), 1, 5, todas), S_OK);
  ASSERT_EQ(BuscaPermissoesFilial(empresa_.company(), 2, 5, uma), S_OK);
  EXPECT_TRUE(FilialVisivel(todas, 1));
  EXPECT_TRUE(FilialVisivel(todas, 2));
  EXPECT_FALSE(FilialVisivel(todas, 3));
  EXPECT_TRUE(FilialVisivel(uma, 1));
  EXPECT_FALSE(FilialVisivel(uma, 2));
  // Two queries give two sessions: each call creates and opens its own server.
  EXPECT_EQ(vq::family::CallLog::Instance().Count("branch_permission", 3), 2u);
  EXPECT_EQ(vq::family::CallLog::Instance().Count("branch_permission", 8), 2u);
}

TEST_F(PermissoesFilialTest, FalhasVoltamComoSaoEATabelaFicaComoEstava) {
  TabelaPermissoesFilial t{};
  // A marker value: if a failing call wrote to the table, the 9 would be lost.
  t[5] = 9;
  void* nada = nullptr;
  // No servers are registered yet, so creation fails here. The expected code is taken from a
  // direct attempt instead of a fixed constant.
  const HRESULT semServidor =
      CoCreateInstance(CLSID_VQZB_PermissaoFilial, nullptr, 23, IID_IVQZB_PermissaoFilial, &nada);
  ASSERT_LT(semServidor, 0);
  EXPECT_EQ(BuscaPermissoesFilial(empresa_.company(), 1, 1, t), semServidor);

  vq::family::InProcessFamilyServers servidores;
  for (int slot : {3, 8}) {
    vq::family::FaultPlan::Instance().FailSlot("branch_permission", slot, E_ACCESSDENIED, 1);
    EXPECT_EQ(BuscaPermissoesFilial(empresa_.company(), 1, 1, t), E_ACCESSDENIED) << slot;
  }
  EXPECT_EQ(BuscaPermissoesFilial("OUTRA", 1, 1, t), vq::family::kEmpresaNaoCadastrada);
  EXPECT_EQ(t[5], 9);
}

TEST_F(PermissoesFilialTest, NomeDeEmpresaLongoDemaisERecusado) {
  vq::family::InProcessFamilyServers servidores;
  TabelaPermissoesFilial t{};
  // 32 is the shortest refused length; the count of 0 below shows that no session was opened.
  EXPECT_EQ(BuscaPermissoesFilial(std::string(32, 'E'), 1, 1, t), E_INVALIDARG);
  EXPECT_EQ(vq::family::CallLog::Instance().Count("branch_permission", 3), 0u);
}

}  // namespace
