/*
 * Checks the text writers against literal journal text, with no company or server involved.
 * Amounts are given through Cy in their stored form and months as month numbers, so each case
 * shows how a stored value maps to the printed one. The transaction tests compare the whole
 * stream, so spacing, order and blank lines count as well.
 */
#include "tools/export_ledger/diario_ledger.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/dates/mes_ano.h"

namespace vq::tools {
namespace {

// 10000 is one unit of currency: Cy(1005000) prints as "100.50".
CY Cy(LONGLONG v) {
  CY c;
  c.int64 = v;
  return c;
}

TEST(DiarioLedger, AmountsKeepTheirDecimals) {
  const std::pair<LONGLONG, const char*> casos[] = {
      {0, "0.00"},          {1234500, "123.45"},        {-1234500, "-123.45"},
      {1234, "0.1234"},     {-10005, "-1.0005"},        {123456789012300, "12345678901.23"},
  };
  for (const auto& [valor, texto] : casos) EXPECT_EQ(ValorLedger(Cy(valor)), texto) << valor;
}

TEST(DiarioLedger, AccountsByTheirClassificationInParts) {
  vq::family::Chart plano;
  vq::family::ChartAccount a;
  a.number = 4;
  a.classification = "1.1.01.001";
  plano.accounts = {a};
  plano.Index();
  EXPECT_EQ(NomeContaLedger(plano, 4), "1:1:01:001");
  EXPECT_EQ(NomeContaLedger(plano, 99), "Conta:99");
}

TEST(DiarioLedger, TransactionsBalanceAndBudgetsArePeriodic) {
  std::ostringstream saida;
  // Day 31 of a leap February becomes 29, and day 0 in the next call becomes 1.
  EscreveLancamento(saida, MesAnoComoMA(2, 2024), 31, "1:1", "3:1", Cy(1005000));
  EscreveLancamento(saida, MesAnoComoMA(3, 2025), 0, "", "3:1", Cy(10000));
  EscreveOrcamento(saida, MesAnoComoMA(12, 2025), MesAnoComoMA(12, 2025), {{"3:1", Cy(-2000000)}, {"4:2", Cy(700000)}});
  // An empty budget must add nothing, not even the period line.
  EscreveOrcamento(saida, MesAnoComoMA(1, 2026), MesAnoComoMA(1, 2026), {});
  EXPECT_EQ(saida.str(),
            "2024/02/29 *\n"
            "    1:1  100.50\n"
            "    3:1  -100.50\n"
            "\n"
            "2025/03/01 *\n"
            "    Sem:contrapartida  1.00\n"
            "    3:1  -1.00\n"
            "\n"
            "~ monthly from 2025/12/01 to 2026/01/01\n"
            "    3:1  -200.00\n"
            "    4:2  70.00\n"
            "    Orcamento\n"
            "\n");
}

TEST(DiarioLedger, MonthsOfOneAmountGoIntoOnePeriodicTransaction) {
  const WORD jan = MesAnoComoMA(1, 2025);
  std::ostringstream saida;
  // Account 3:1 ends its run in March with a new amount, 4:1 by having no March at all, and the
  // zero month of 4:2 leaves no trace. The first two share January and February, so they meet in
  // one transaction.
  EscreveOrcamentos(saida, {{"3:1", {{jan, Cy(10000)}, {WORD(jan + 1), Cy(10000)}, {WORD(jan + 2), Cy(20000)}}},
                            {"4:1", {{jan, Cy(50000)}, {WORD(jan + 1), Cy(50000)}, {WORD(jan + 3), Cy(50000)}}},
                            {"4:2", {{jan, Cy(0)}}}});
  EXPECT_EQ(saida.str(),
            "~ monthly from 2025/01/01 to 2025/03/01\n"
            "    3:1  1.00\n"
            "    4:1  5.00\n"
            "    Orcamento\n"
            "\n"
            "~ monthly from 2025/03/01 to 2025/04/01\n"
            "    3:1  2.00\n"
            "    Orcamento\n"
            "\n"
            "~ monthly from 2025/04/01 to 2025/05/01\n"
            "    4:1  5.00\n"
            "    Orcamento\n"
            "\n");
}

}  // namespace
}  // namespace vq::tools
