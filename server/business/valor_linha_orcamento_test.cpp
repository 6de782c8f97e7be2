/*
 * Checks how a budget line is classified and how the two percentage formulas and the running total
 * round. Amounts and percentages are both written as integers in ten-thousandths, so the
 * comparisons are exact.
 */
#include "server/business/valor_linha_orcamento.h"

#include <gtest/gtest.h>

#include "foundation/money/cy_operacoes.h"

namespace {

// 3333300 stands for 333.33, and as a percentage 100000 stands for 10 %.
CY Cy(LONGLONG dezMilesimos) { return CYdeInt64(dezMilesimos); }

_OR_MANUTENCAOPS Linha(ULONG percentualSaldo, ULONG contabilBase) {
  _OR_MANUTENCAOPS l{};
  // The line's own account is set in every case, so a classification that read chave instead of
  // chaveOrcamento would fail the plain-value case.
  l.chave.ipContabil = 11;
  l.ipPercentualctContabil = percentualSaldo;
  l.chaveOrcamento.ipContabil = contabilBase;
  return l;
}

TEST(TipoDaLinha, PelaLinhaBaseEPeloPercentual) {
  EXPECT_EQ(TipoDaLinha(Linha(0, 0)), TipoLinhaOrcamento::Valor);
  EXPECT_EQ(TipoDaLinha(Linha(0, 12)), TipoLinhaOrcamento::PercentualLinhaBase);
  EXPECT_EQ(TipoDaLinha(Linha(1, 12)), TipoLinhaOrcamento::PercentualLinhaBase) << "the base line decides";
  EXPECT_EQ(TipoDaLinha(Linha(1, 0)), TipoLinhaOrcamento::PercentualSaldo);
}

struct CasoPercentual {
  const char* caso;
  LONGLONG base;
  LONGLONG percentual;
  LONGLONG valor;
};

TEST(ValorPercentualLinhaBase, BaseVezesPercentualSobreCemEmDuasDecimais) {
  const CasoPercentual casos[] = {
      {"333.33 x 10 % = 33.333", 3333300, 100000, 333300},
      {"1000.00 x 12.5 % = 125.00", 10000000, 125000, 1250000},
      {"-333.33 x 10 % = -33.333", -3333300, 100000, -333300},
      {"10.00 x 3.33 % = 0.333", 100000, 33300, 3300},
      {"0.10 x 5 % = 0.005: the half goes up", 1000, 50000, 100},
      {"base 0", 0, 100000, 0},
  };
  for (const CasoPercentual& c : casos)
    EXPECT_EQ(ValorPercentualLinhaBase(Cy(c.base), Cy(c.percentual)).int64, c.valor) << c.caso;
}

// The negative row mirrors the positive one: 123.456 becomes 123.46 and -123.456 becomes -123.46,
// so rounding goes to the nearest cent on both sides of zero.
TEST(ValorPercentualSaldo, SaldoVezesPercentualSobreCemArredondadoPorDouble) {
  const CasoPercentual casos[] = {
      {"333.33 x 10 % = 33.333", 3333300, 100000, 333300},
      {"1234.56 x 10 % = 123.456", 12345600, 100000, 1234600},
      {"-1234.56 x 10 % = -123.456", -12345600, 100000, -1234600},
      {"1000.00 x 0.01 % = 0.10", 10000000, 100, 1000},
      {"balance 0 (cash budgets)", 0, 100000, 0},
  };
  for (const CasoPercentual& c : casos)
    EXPECT_EQ(static_cast<CY>(ValorPercentualSaldo(Cy(c.base), Cy(c.percentual))).int64, c.valor) << c.caso;
}

TEST(TotalOrcado, SomasExatasEDeSaldoNoMesmoTotal) {
  CVQCurrency total = TotalOrcado();
  SomaExata(total, Cy(10000000));  // 1000.00
  SomaExata(total, Cy(2505000));   // 250.50
  EXPECT_EQ(static_cast<CY>(total).int64, 12505000);
  // 1000.00 + 250.50 = 1250.50, and 10 % of 333.33 adds 33.33, giving 1283.83. Both ways of adding
  // must work on one total without disturbing its mode.
  total = total + ValorPercentualSaldo(Cy(3333300), Cy(100000));
  EXPECT_EQ(static_cast<CY>(total).int64, 12505000 + 333300);
}

}  // namespace
