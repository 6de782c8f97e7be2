#include "foundation/money/cy_conversao.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/money/cy_operacoes.h"

namespace {

TEST(ConversaoCY, FloatsAndDoubles) {
  float f = 0;
  EXPECT_EQ(CYcomoFloat(CYdeInt64(15000), f), S_OK);
  EXPECT_FLOAT_EQ(f, 1.5f);
  double d = 0;
  EXPECT_EQ(CYcomoDouble(CYdeInt64(-12345), d), S_OK);
  EXPECT_DOUBLE_EQ(d, -1.2345);
  CY cy = CYdeInt64(77);
  EXPECT_EQ(FloatComoCY(0.1f, cy), S_OK);
  EXPECT_EQ(cy.int64, 1000);
  EXPECT_EQ(DoubleComoCY(1.23456, cy), S_OK);
  EXPECT_EQ(cy.int64, 12346);
  // Output written only on success.
  cy = CYdeInt64(77);
  EXPECT_TRUE(FAILED(DoubleComoCY(1e300, cy)));
  EXPECT_EQ(cy.int64, 77);

  struct Palavra {
    float valor;
    HRESULT hr;
    WORD palavra;
  };
  const Palavra palavras[] = {{1.5f, S_OK, 2},       {2.5f, S_OK, 2},
                              {65535.4f, S_OK, 65535}, {0.4f, S_OK, 0},
                              {-1.0f, DISP_E_OVERFLOW, 9}, {70000.0f, DISP_E_OVERFLOW, 9}};
  for (const auto& p : palavras) {
    WORD w = 9;
    EXPECT_EQ(FloatComoWORD(p.valor, w), p.hr) << p.valor;
    EXPECT_EQ(w, p.palavra) << p.valor;
  }

  CVQCurrency destino;
  destino.SetDuasDecimais();
  AtribuiCY(CYdeInt64(12345), destino);  // stored as given, not cut to cents
  EXPECT_EQ(destino.m_cur.int64, 12345);
}

TEST(ConversaoCY, RoundingAsWritten) {
  struct Caso {
    double x;
    int n;
    double esperado;
  };
  const Caso casos[] = {
      {1.23456, 2, 1.23}, {2.675, 2, 2.67},  // 2.675 is 2.67499... in binary
      {0.125, 2, 0.12},   {0.375, 2, 0.38},  // exact ties go to the even digit
      {2.5, 0, 2.0},      {3.5, 0, 4.0},     {-1.235, 2, -1.24},
      {1.0 / 3.0, 6, 0.333333}, {1.0 / 3.0, -1, 0.333333}, {1e20, 2, 1e20},
  };
  for (const auto& c : casos) {
    EXPECT_DOUBLE_EQ(ArredondaDouble(c.x, c.n), c.esperado) << c.x << " " << c.n;
  }
  EXPECT_EQ(ArredondaCY(CYdeInt64(12350), 2).int64, 12400);
  EXPECT_EQ(ArredondaCY(CYdeInt64(12250), 2).int64, 12300);
  EXPECT_EQ(ArredondaCY(CYdeInt64(1250), 2).int64, 1200);
  EXPECT_EQ(ArredondaCY(CYdeInt64(-12351), 2).int64, -12400);
  EXPECT_EQ(ArredondaCY(CYdeInt64(99999), 0).int64, 100000);
}

// An amount rounded the long way: through its double, printed at n decimals
// and read back.
LONGLONG PelaDupla(LONGLONG v, int n) {
  double d = 0;
  CYcomoDouble(CYdeInt64(v), d);
  CY resultado = CYdeInt64(v);
  DoubleComoCY(ArredondaDouble(d, n), resultado);
  return resultado.int64;
}

TEST(Arredondamento, AnAmountWithItsDecimalsAlreadyComesBackAsTheDoubleGivesIt) {
  // Amounts at n decimals, up to the largest the shortcut takes and past it.
  std::vector<LONGLONG> valores = {0, 100, -100, 12300, 99999900, 999999999999900LL, -999999999999900LL,
                                   1000000000000000LL, 9223372036854775800LL, 123456789012300LL};
  std::uint64_t semente = 0x243F6A8885A308D3ull;
  for (int i = 0; i < 5000; ++i) {
    semente = semente * 6364136223846793005ull + 1442695040888963407ull;
    const LONGLONG v = static_cast<LONGLONG>(semente >> 14) % 2000000000000000LL - 1000000000000000LL;
    valores.push_back(v / 100 * 100);
    valores.push_back(v / 10000 * 10000);
    valores.push_back(v);
  }
  for (LONGLONG v : valores) {
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(ArredondaCY(CYdeInt64(v), n).int64, PelaDupla(v, n)) << v << " " << n;
  }
}

// Amounts next to and at halfway between two amounts of n decimals, small and
// as large as the shortcut takes, round as their double does.
TEST(Arredondamento, AmountsAroundHalfwayRoundAsTheDoubleGivesThem) {
  constexpr LONGLONG kPassos[] = {10000, 1000, 100, 10};
  std::vector<LONGLONG> bases = {0, 10000, 123450000, 99999990000LL, 999999999990000LL, 5000000000000000LL};
  for (LONGLONG base : bases) {
    for (int n = 0; n < 4; ++n) {
      const LONGLONG meio = kPassos[n] / 2;
      for (LONGLONG desvio : {-meio - 1, -meio, -meio + 1, LONGLONG{-1}, LONGLONG{1}, meio - 1, meio, meio + 1}) {
        for (LONGLONG v : {base + desvio, -base + desvio, -(base + desvio)})
          EXPECT_EQ(ArredondaCY(CYdeInt64(v), n).int64, PelaDupla(v, n)) << v << " " << n;
      }
    }
  }
  // Plainly: 1,2350 by two decimals is halfway (its double decides), 1,2351 is not.
  EXPECT_EQ(ArredondaCY(CYdeInt64(12351), 2).int64, 12400);
  EXPECT_EQ(ArredondaCY(CYdeInt64(-12349), 2).int64, -12300);
}

}  // namespace
