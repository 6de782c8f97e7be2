/*
 * Checks the registrations without any window, against a test company root holding "DEMO"; "OUTRA"
 * serves as the company that is not there. The tests compare the texts built from the session, the
 * records left in the shared call log, and the results and reference count of the data interface.
 * The log and the fault plan are process-wide singletons, so what one step leaves there can be
 * seen by the next.
 */
#include "family/accounting/cadastro_contabil.h"

#include <gtest/gtest.h>

#include "family/call_log.h"
#include "family/fault_plan.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "testing/test_company_root.h"

namespace {

using vq::family::Cadastro;
using vq::family::CallLog;
using vq::family::CCadastroContabil;

// Runs the same checks over all six kinds, so a new kind needs a row here as well as in the table
// it tests.
TEST(CadastroContabil, EachRegistrationNamesItselfAndWhatItWasGivenAndIsLogged) {
  vq::test::TestCompanyRoot raiz("DEMO");
  ASSERT_EQ(raiz.error(), "");
  struct Caso {
    Cadastro cadastro;
    const char* metodo;
    const char* titulo;
  } casos[] = {
      {Cadastro::kUsuarios, "ExecutaCadastroUsuario", "Cadastro de Usu\xE1rios - DEMO"},
      {Cadastro::kEmpresa, "ExecutaCadastroEmpresa", "Cadastro de Empresa/Filiais - DEMO"},
      {Cadastro::kRelacionamento, "PedeRelacionamento", "Relacionamento Cont\xE1" "bil/Gerencial - DEMO"},
      {Cadastro::kRateioAutomatico, "PedePercentualRateio", "Percentual de Rateio (Autom\xE1tico) - DEMO"},
      {Cadastro::kRateioSoDefinir, "PedePercentualSoDefinir", "Percentual de Rateio (S\xF3 Definir) - DEMO"},
      {Cadastro::kFiliaisAtivas, "FiliaisAtivas2", "Empresa/Filiais Ativas - DEMO"},
  };
  for (const auto& c : casos) {
    // Emptied on each pass, so the single record expected below can only come from this
    // constructor.
    CallLog::Instance().Clear();
    CCadastroContabil cadastro(c.cadastro, "DEMO", 2, 7001);
    EXPECT_EQ(cadastro.Titulo(), c.titulo);
    EXPECT_TRUE(cadastro.EmpresaAberta());
    auto linhas = cadastro.Linhas();
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[1], "Empresa: DEMO");
    EXPECT_EQ(linhas[2], "Usu\xE1rio: 2");
    EXPECT_EQ(linhas[3], "Sess\xE3o: 7001");
    EXPECT_EQ(linhas[4], "Raz\xE3o social: Empresa de Teste Ltda");
    auto registros = CallLog::Instance().Records();
    // Exactly one record also shows that Titulo, Linhas and EmpresaAberta log nothing themselves.
    ASSERT_EQ(registros.size(), 1u) << c.metodo;
    EXPECT_EQ(registros[0].component, "accounting_module");
    EXPECT_EQ(registros[0].method, c.metodo);
    EXPECT_EQ(registros[0].arguments, "company=DEMO user=2 session=7001");
  }
}

TEST(CadastroContabil, ACompanyThatCannotBeOpenedIsSaid) {
  vq::test::TestCompanyRoot raiz("DEMO");
  CCadastroContabil cadastro(Cadastro::kUsuarios, "OUTRA", 1, 1);
  EXPECT_FALSE(cadastro.EmpresaAberta());
  EXPECT_EQ(cadastro.Linhas().back(), "A empresa n\xE3o p\xF4" "de ser aberta.");
  EXPECT_TRUE(cadastro.Filiais().empty());
  // A null company name must be accepted and end as a company that is not open, not as a crash.
  CCadastroContabil nula(Cadastro::kEmpresa, nullptr, 1, 1);
  EXPECT_FALSE(nula.EmpresaAberta());
}

TEST(CadastroContabil, TheActiveBranchesListTheBranchesAndGiveTheLegalName) {
  vq::test::TestCompanyRoot raiz("DEMO");
  CCadastroContabil cadastro(Cadastro::kFiliaisAtivas, "DEMO", 1, 7);
  EXPECT_EQ(cadastro.Filiais(), (std::vector<std::string>{"1 - Matriz", "2 - Filial Centro"}));
  EXPECT_EQ(cadastro.NumeroFilial(1), 2);
  // Two branches occupy positions 0 and 1, so position 2 is the first one past the end.
  EXPECT_EQ(cadastro.NumeroFilial(2), 0);

  IVQZB_DadosEmpresa* dados = vq::family::NovoDadosEmpresa("DEMO", 1, 7);
  ASSERT_NE(dados, nullptr);
  BSTR razao = nullptr;
  EXPECT_EQ(dados->BuscaRazaoSocial(2, &razao, 0), S_OK);
  EXPECT_EQ(vq::platform::Cp1252FromBstr(razao), "Empresa de Teste Ltda");
  SysFreeString(razao);
  // Reset so that the null check after the failing call proves the output was not written.
  razao = nullptr;
  EXPECT_EQ(dados->BuscaRazaoSocial(9, &razao, 0), E_INVALIDARG) << "a branch the company does not have";
  EXPECT_EQ(razao, nullptr);
  EXPECT_EQ(dados->BuscaRazaoSocial(1, nullptr, 0), E_POINTER);
  // Slot 11 is BuscaRazaoSocial. The arguments are valid here, so the error can only come from the
  // planned fault.
  vq::family::FaultPlan::Instance().FailSlot("accounting_module", 11, E_ACCESSDENIED);
  EXPECT_EQ(dados->BuscaRazaoSocial(1, &razao, 0), E_ACCESSDENIED);
  // A count of zero shows that the caller held the only reference.
  EXPECT_EQ(dados->Release(), 0u);
  EXPECT_EQ(vq::family::NovoDadosEmpresa("OUTRA", 1, 7), nullptr);
}

}  // namespace
