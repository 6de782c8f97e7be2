/*
 * Checks the link index against family servers running in the test process, with one linked plan
 * and one empty plan. Failures come in two ways: FaultPlan makes a chosen slot of a named server
 * fail a set number of times, and a substitute class makes the creation of a server fail. Together
 * the tests separate the failures that end a load from those that only reduce its links.
 */
#include "server/business/conta_plano_alternativo.h"

#include <gtest/gtest.h>

#include <vector>

#include "family/fault_plan.h"
#include "server/business/familia_teste.h"

// Shows a link in failure messages.
void PrintTo(const CContaPlanoAlternativo::vinculo_t& v, std::ostream* os) {
  *os << "{plano " << v.iContaPlano << ", indicador " << v.iIndicador << ", tipo " << int(v.cTipoConta)
      << ", referencia " << v.iContaReferencia << ", conta " << v.iConta << "}";
}

namespace {

using vq::family::FaultPlan;
using Vinculo = CContaPlanoAlternativo::vinculo_t;

// The small company's plan 1: plan account 1 (a title, no links), 2 linked to
// 12 and 13 (value 1), 3 linked to the title 21 (value 2) and, here, to 12
// (value 3). Account 23 is of kind 'S'. Plan 2 is empty.
vq::family::CompanyFixture Empresa() {
  vq::family::CompanyFixture f = vqteste::EmpresaContasAltas();
  for (auto& c : f.accounting.accounts)
    if (c.number == 23) c.kind = 'S';
  // Built again after the edit above, as EmpresaContasAltas does after adding accounts.
  f.accounting.Index();
  // Index 2 is plan account 3. The link is appended, so it comes after the one to title 21 and
  // gives account 12 a second plan account.
  f.plans[0].accounts[2].links.push_back({12, 3});
  vq::family::AlternativePlan vazio;
  vazio.id = 2;
  vazio.name = "Vazio";
  f.plans.push_back(vazio);
  return f;
}

class ContaPlanoAlternativoTest : public ::testing::Test {
 protected:
  // The substitutes come in through the constructor because familia_ registers its servers while
  // it is being built, before SetUp runs.
  explicit ContaPlanoAlternativoTest(std::initializer_list<vqteste::Substituto> substitutos = {})
      : familia_(Empresa(), substitutos) {}
  void SetUp() override { ASSERT_EQ(familia_.erro(), ""); }

  static std::vector<Vinculo> Vinculos(const CContaPlanoAlternativo& plano, ULONG conta) {
    std::vector<Vinculo> v;
    // The result can be ignored: BuscaVinculos empties the vector first, so an account without
    // links gives an empty list.
    plano.BuscaVinculos(conta, &v);
    return v;
  }

  vqteste::FamiliaTeste familia_;
};

TEST_F(ContaPlanoAlternativoTest, VinculosDasContasDoPlano) {
  CContaPlanoAlternativo plano;
  ASSERT_EQ(plano.Carrega("TESTE", 1, 7, 1), S_OK);
  EXPECT_EQ(plano.GetQuantidadeContasPlano(), 3);
  // 12, 13 directly; 21 (listed with its accounts), 22, 23 through the title.
  EXPECT_EQ(plano.GetQuantidadeContas(), 5);
  struct Caso {
    const char* caso;
    ULONG conta;
    std::vector<Vinculo> vinculos;
  };
  // Each link reads as plan account, indicator, kind, reference, ordinary account. {3, 2, 'S', 23,
  // 21} is plan account 3 with value 2, reached through title 21, for a sub-account of kind 'S'
  // whose text leads to account 23.
  const Caso casos[] = {
      {"a direct link; an account of two plan accounts, in their order", 12, {{2, 1, 0, 0, 12}, {3, 3, 0, 0, 12}}},
      {"a sub-account of a linked title", 22, {{3, 2, 'A', 0, 21}}},
      {"a sub-account of kind 'S' takes the number its text names", 23, {{3, 2, 'S', 23, 21}}},
      {"an account without links", 4, {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Vinculos(plano, c.conta), c.vinculos) << c.caso;
  std::vector<Vinculo> nenhum;
  EXPECT_FALSE(plano.BuscaVinculos(4, &nenhum));

  std::vector<tagREG_PLANO_ALT_PS> contas;
  ASSERT_EQ(plano.BuscaContas(12, &contas), S_OK);
  ASSERT_EQ(contas.size(), 2u);
  EXPECT_EQ(+contas[0].iContaPlano, 2u);
  EXPECT_EQ(+contas[0].iConta, 12u) << "the link's fields are written into the record";
  EXPECT_EQ(+contas[1].iContaPlano, 3u);
  EXPECT_EQ(+contas[1].iIndicador, 3);
  tagREG_PLANO_ALT_PS primeira{};
  EXPECT_TRUE(plano.BuscaPrimeiraConta(22, &primeira));
  EXPECT_EQ(+primeira.iContaPlano, 3u);
  EXPECT_EQ(+primeira.cTipoConta, 'A');
  EXPECT_FALSE(plano.BuscaPrimeiraConta(4, &primeira));

  // CopiaContasPlano does not check the room it is given, so the buffer is sized from the count
  // first.
  std::vector<_ITEM_PLANO_ALTPS> itens(static_cast<std::size_t>(plano.GetQuantidadeContasPlano()));
  plano.CopiaContasPlano(itens.data());
  EXPECT_EQ(+itens[0].iConta, 1u);
  EXPECT_EQ(+itens[2].iConta, 3u);
}

TEST_F(ContaPlanoAlternativoTest, PlanoVazio) {
  CContaPlanoAlternativo plano;
  EXPECT_EQ(plano.Carrega("TESTE", 1, 7, 2), S_OK);
  EXPECT_EQ(plano.GetQuantidadeContasPlano(), 0);
  EXPECT_EQ(plano.GetQuantidadeContas(), 0);
}

TEST_F(ContaPlanoAlternativoTest, SegundaCargaSomaVinculos) {
  CContaPlanoAlternativo plano;
  ASSERT_EQ(plano.Carrega("TESTE", 1, 7, 1), S_OK);
  ASSERT_EQ(plano.Carrega("TESTE", 1, 7, 1), S_OK);
  // Each load appends one link under account 13, as the map is not cleared in between.
  EXPECT_EQ(Vinculos(plano, 13).size(), 2u);
}

TEST_F(ContaPlanoAlternativoTest, FalhasDoPlanoVoltamEDesligamOServidor) {
  for (int slot : {3, 7, 14}) {
    // Each slot fails once, and Carrega must return that same error.
    FaultPlan::Instance().FailSlot("alternative_plan", slot, E_ACCESSDENIED, 1);
    CContaPlanoAlternativo plano;
    EXPECT_EQ(plano.Carrega("TESTE", 1, 7, 1), E_ACCESSDENIED) << slot;
    tagREG_PLANO_ALT_PS registro;
    // A non-zero start shows that LeConta clears the record even with no server behind it.
    registro.iConta = 99;
    EXPECT_EQ(plano.LeConta(2, &registro), S_OK) << "no server: an empty record";
    EXPECT_EQ(+registro.iConta, 0u);
  }
}

TEST_F(ContaPlanoAlternativoTest, FalhasQueSoReduzemOsVinculos) {
  FaultPlan::Instance().FailSlot("alternative_plan", 20, E_FAIL, 2);  // plan accounts 1 and 2
  CContaPlanoAlternativo plano;
  ASSERT_EQ(plano.Carrega("TESTE", 1, 7, 1), S_OK);
  // Account 13 was linked only through plan account 2, so it loses everything, while 12 keeps its
  // link from plan account 3.
  EXPECT_EQ(Vinculos(plano, 13), std::vector<Vinculo>{});
  EXPECT_EQ(Vinculos(plano, 12), (std::vector<Vinculo>{{3, 3, 0, 0, 12}}));

  // The failure comes while sub-accounts are being listed for account 12, before its link is
  // stored, so plan account 2 adds nothing at all.
  FaultPlan::Instance().FailSlot("chart", 14, E_FAIL, 1);  // the first link of plan account 2
  CContaPlanoAlternativo outro;
  ASSERT_EQ(outro.Carrega("TESTE", 1, 7, 1), S_OK);
  EXPECT_EQ(Vinculos(outro, 12), (std::vector<Vinculo>{{3, 3, 0, 0, 12}})) << "plan account 2 ends there";
  EXPECT_EQ(Vinculos(outro, 22).size(), 1u);
}

TEST_F(ContaPlanoAlternativoTest, NomesDeEmpresaLongosDemais) {
  CContaPlanoAlternativo plano;
  EXPECT_EQ(plano.Carrega(std::string(30, 'E'), 1, 7, 1), E_INVALIDARG);
  // Carrega stored the 30-character name before refusing it, so this call works on the same name.
  EXPECT_EQ(plano.ConectaServidorFinanceiro(), E_INVALIDARG) << "the chart takes 23 characters";
}

class SemPlanoDeContasTest : public ContaPlanoAlternativoTest {
 protected:
  SemPlanoDeContasTest() : ContaPlanoAlternativoTest({vqteste::SemServidor(CLSID_VQZB_Plano)}) {}
};

TEST_F(SemPlanoDeContasTest, ContasDoPlanoSemVinculos) {
  CContaPlanoAlternativo plano;
  // The load still succeeds without the chart: the plan accounts are held, but no links can be
  // resolved.
  ASSERT_EQ(plano.Carrega("TESTE", 1, 7, 1), S_OK);
  EXPECT_EQ(plano.GetQuantidadeContasPlano(), 3);
  EXPECT_EQ(plano.GetQuantidadeContas(), 0);
  // Called directly, the connection reports the error that Carrega leaves out of its result.
  EXPECT_EQ(plano.ConectaServidorFinanceiro(), CO_E_SERVER_EXEC_FAILURE);
}

class SemPlanoAlternativoTest : public ContaPlanoAlternativoTest {
 protected:
  SemPlanoAlternativoTest() : ContaPlanoAlternativoTest({vqteste::SemServidor(CLSID_VQZB_PlanoAlternativo)}) {}
};

TEST_F(SemPlanoAlternativoTest, ACriacaoVolta) {
  CContaPlanoAlternativo plano;
  EXPECT_EQ(plano.Carrega("TESTE", 1, 7, 1), CO_E_SERVER_EXEC_FAILURE);
  std::vector<tagREG_PLANO_ALT_PS> contas;
  // The map is empty after the failed load, so the lookup succeeds without needing a server.
  EXPECT_EQ(plano.BuscaContas(12, &contas), S_OK);
  EXPECT_TRUE(contas.empty());
}

}  // namespace
