/*
 * Builds the large company's budget in one pass over the chart of accounts. Each analytic account
 * gets a plain line with its monthly values, and some also get a percentage line that refers to a
 * plain revenue line or to the account's realised balance. Percentage lines are kept apart and
 * appended at the end. Since the random source is seeded from the kind alone, the order of the
 * draws is part of the result.
 */
#include "tools/gen_empresa/large_budget.h"

#include <algorithm>
#include <cstring>

#include "foundation/dates/mes_ano.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/gen_empresa/random_source.h"

namespace vq::gen {
namespace {

constexpr int kEvery = 40;

// Month i counts from January of the first year: with 2022 as that year, i = 13 gives February
// 2023.
_OR_DATA_VALORESPS Value(int i, std::int64_t amount) {
  _OR_DATA_VALORESPS v{};
  v.vValor.int64 = amount;
  v.iMesAno = MesAnoComoMA(static_cast<WORD>(1 + i % 12), static_cast<WORD>(kLargeFirstYear + i / 12));
  return v;
}

// Clearing the whole line leaves both percentage references at zero, which marks a plain line. The
// copy stops one byte short, so a long description still ends in a zero.
BudgetLine Start(USHORT branch, ULONG account, ULONG managerial, const std::string& description) {
  BudgetLine b;
  std::memset(&b.line, 0, sizeof b.line);
  b.line.chave.ipFilial = branch;
  b.line.chave.ipContabil = account;
  b.line.chave.ipGerencial = managerial;
  std::memcpy(b.line.cDescricao, description.data(), std::min(description.size(), sizeof b.line.cDescricao - 1));
  return b;
}

// The same percentage every month, in the values' four decimals.
void Percent(BudgetLine& b, std::int64_t percent) {
  // 15 % is stored as 150000.
  for (int i = 0; i < kLargeMonths; ++i) b.values.push_back(Value(i, percent * 10000));
}

}  // namespace

std::vector<BudgetLine> LargeBudget(const vq::family::CompanyFixture& f, BYTE kind) {
  RandomSource random(0xB16B0D6E + kind);
  std::vector<ULONG> centers;
  for (const vq::family::ChartAccount& a : f.managerial.accounts)
    if (a.kind == 'A') centers.push_back(a.number);
  std::vector<BudgetLine> lines, percentages;
  // Positions stay valid while lines grows, where pointers could be left dangling by a
  // reallocation.
  std::vector<std::size_t> revenue;  // positions in lines of some revenue lines
  std::size_t n = 0, expense_count = 0, revenue_count = 0;
  for (const vq::family::ChartAccount& a : f.accounting.accounts) {
    if (a.kind != 'A') continue;
    const bool is_revenue = a.Group() == '3';
    const auto branch = static_cast<USHORT>(1 + n % 5);
    BudgetLine b = Start(branch, a.number, centers[n % centers.size()], a.name);
    ++n;
    const std::int64_t monthly = random.Between(100, 50000) * 100;  // whole reais
    for (int i = 0; i < kLargeMonths; ++i) {
      // By cash, month i shows what was earned in month i - 1, so the first month of a revenue
      // line is zero and December's extra third appears in January.
      const int earned = is_revenue && kind == 1 ? i - 1 : i;
      std::int64_t cents = 0;
      if (earned >= 0) {
        cents = monthly * random.Between(95, 105) / 100;
        if (is_revenue && earned % 12 == 11) cents = cents * 4 / 3;
      }
      // Cents have two decimals and the values four: 1.00 is 100 cents and is stored as 10000.
      b.values.push_back(Value(i, cents * 100));
    }
    lines.push_back(std::move(b));
    if (is_revenue && revenue_count++ % kEvery == 0) {
      // Taking the next branch (5 wraps to 1) and managerial number 0 gives this line a different
      // key from the account's plain line.
      BudgetLine p = Start(static_cast<USHORT>(branch % 5 + 1), a.number, 0, "Rendimento sobre o realizado");
      p.line.ipPercentualctContabil = a.number;
      Percent(p, 2);
      percentages.push_back(std::move(p));
    }
    // The count goes up for every expense account, even while revenue is still empty. Revenue
    // accounts have to come earlier in the chart for a base line to be found.
    if (a.Group() == '4' && expense_count++ % kEvery == 0 && !revenue.empty()) {
      const BudgetLine& base = lines[revenue[expense_count % revenue.size()]];
      BudgetLine p = Start(static_cast<USHORT>(branch % 5 + 1), a.number, 0, "Impostos sobre as vendas");
      p.line.chaveOrcamento = base.line.chave;
      Percent(p, 15);
      percentages.push_back(std::move(p));
    }
    // Runs after the push, so size() - 1 is the revenue line just added.
    if (is_revenue && lines.size() % kEvery == 0) revenue.push_back(lines.size() - 1);
  }
  for (BudgetLine& p : percentages) lines.push_back(std::move(p));
  return lines;
}

}  // namespace vq::gen
