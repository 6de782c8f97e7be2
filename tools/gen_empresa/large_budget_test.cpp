#include "tools/gen_empresa/large_budget.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "foundation/dates/mes_ano.h"
#include "tools/gen_empresa/large_company.h"

namespace vq::gen {
namespace {

using Key = std::tuple<USHORT, ULONG, ULONG>;

// The record is packed: its fields are copied before use.
Key KeyOf(const _OR_MANUTENCAOPS_CHAVE& k) {
  const USHORT branch = k.ipFilial;
  const ULONG accounting = k.ipContabil, managerial = k.ipGerencial;
  return {branch, accounting, managerial};
}

// Both kinds: every analytic account has one plain line of 60 months in month
// order, keys are unique (VEKSRV refuses a second line of a key), and every
// percentage line names a base line that exists or a realised balance of its
// own account.
TEST(LargeBudget, OneLineAnAccountUniqueKeysAndPercentagesOfWhatExists) {
  const vq::family::CompanyFixture f = LargeCompany("GRANDE");
  std::set<ULONG> analytic;
  for (const vq::family::ChartAccount& a : f.accounting.accounts)
    if (a.kind == 'A') analytic.insert(a.number);
  for (BYTE kind : {BYTE{0}, BYTE{1}}) {
    SCOPED_TRACE(+kind);
    const std::vector<BudgetLine> lines = LargeBudget(f, kind);
    std::set<Key> keys;
    std::map<ULONG, int> plain;
    int of_lines = 0, of_balances = 0;
    for (const BudgetLine& b : lines) {
      EXPECT_TRUE(keys.insert(KeyOf(b.line.chave)).second) << "a key twice";
      ASSERT_EQ(b.values.size(), static_cast<std::size_t>(kLargeMonths));
      for (int i = 0; i < kLargeMonths; ++i) {
        EXPECT_EQ(b.values[static_cast<std::size_t>(i)].iMesAno, MesAnoComoMA(1, kLargeFirstYear) + i);
      }
      const ULONG account = b.line.chave.ipContabil;
      if (b.line.chaveOrcamento.ipContabil != 0) {
        ++of_lines;
      } else if (b.line.ipPercentualctContabil != 0) {
        ++of_balances;
        EXPECT_EQ(+b.line.ipPercentualctContabil, account);
      } else {
        ++plain[account];
      }
    }
    for (const BudgetLine& b : lines) {
      if (b.line.chaveOrcamento.ipContabil != 0) {
        EXPECT_EQ(keys.count(KeyOf(b.line.chaveOrcamento)), 1u);
      }
    }
    EXPECT_EQ(plain.size(), analytic.size());
    for (const auto& [account, n] : plain) {
      EXPECT_EQ(analytic.count(account), 1u);
      EXPECT_EQ(n, 1);
    }
    EXPECT_GT(of_lines, 0);
    EXPECT_GT(of_balances, 0);
  }
}

}  // namespace
}  // namespace vq::gen
