#include "family/controls/pede_conta_ex.h"

#include <gtest/gtest.h>

#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace {

// The small test company's accounting chart: the short code of each account is its
// number, so "3" is both the classification of account 10 and the code of account 3.
TEST(PedeContaEx, TextoDigitadoAchaAConta) {
  vq::test::TestCompanyRoot raiz;
  ASSERT_EQ(raiz.error(), "");
  vq::test::ScopedComThread com;
  CPedeContaEx pede;
  ASSERT_EQ(pede.Inicializa("TESTE", 1, 7, 'C'), 0);
  struct Caso {
    const char* tipos;
    const char* texto;
    ULONG conta;
    const char* tipo;
  } casos[] = {
      {"TAS", "3", 10, "T"},           // the classification wins over the short code
      {"TAS", "22", 22, "A"},          // a short code
      {"TAS", " 1.1.01 ", 3, "T"},     // blanks around
      {"TAS", "", 0, ""},
      {"TAS", "9.9", 0, ""},
      {"A", "3", 0, ""},               // neither a title nor the title behind code 3
      {"A", "4", 4, "A"},              // "4" is a title; code 4 is analytic
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipos) + " " + c.texto);
    CPedeContaEx p;
    ASSERT_EQ(p.Inicializa("TESTE", 1, 7, 'C'), 0);
    p.SetTipoConta(c.tipos);
    p.SetTexto(c.texto);
    p.Resolve();
    EXPECT_EQ(p.GetIndcon(), c.conta);
    EXPECT_EQ(p.GetTipo(), c.tipo);
  }
  // Positions in chart order, 1 for the first account.
  pede.SetPosicao(6);
  EXPECT_EQ(pede.GetIndcon(), 10u);
  EXPECT_EQ(pede.GetTexto(), "3");
  EXPECT_EQ(pede.GetNome(), "RECEITAS");
  pede.SetText(12);
  EXPECT_EQ(pede.GetPosicao(), 8u);
  EXPECT_EQ(pede.GetClassificacao(), "3.1.01");
  pede.SetPosicao(99);
  EXPECT_EQ(pede.GetIndcon(), 0u);
  EXPECT_EQ(pede.GetPosicao(), 0u);
  EXPECT_NE(pede.GetPlano(), nullptr);
}

}  // namespace
