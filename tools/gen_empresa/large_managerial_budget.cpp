/*
 * Builds one budget line for each analytic account of groups 3 and 4, in chart order, with one
 * value per month. A counter of the lines made picks branch and cost center in turn, and a seeded
 * generator sets the amounts.
 */
#include "tools/gen_empresa/large_managerial_budget.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/dates/mes_ano.h"
#include "tools/gen_empresa/chart_builder.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/gen_empresa/random_source.h"

namespace vq::gen {

std::vector<BudgetLine> LargeManagerialBudget(const vq::family::CompanyFixture& f, BYTE kind) {
  RandomSource random(0x6E2E7C1A + kind);
  std::vector<std::uint32_t> centers;
  for (const vq::family::ChartAccount& a : f.managerial.accounts)
    if (a.kind == 'A') centers.push_back(a.number);
  // At least 1, so that the remainder below never divides by zero.
  const std::uint16_t branches = static_cast<std::uint16_t>(std::max<std::size_t>(f.branches.size(), 1));
  std::vector<BudgetLine> lines;
  if (centers.empty()) return lines;
  std::size_t n = 0;
  for (const vq::family::ChartAccount& a : f.accounting.accounts) {
    if (a.kind != 'A' || (a.Group() != '3' && a.Group() != '4')) continue;
    const bool revenue = a.Group() == '3';
    BudgetLine b;
    // Clears the fields not set below and leaves the description ending in a zero byte.
    std::memset(&b.line, 0, sizeof b.line);
    b.line.chave.ipFilial = static_cast<USHORT>(1 + n % branches);
    b.line.chave.ipContabil = a.number;
    b.line.chave.ipGerencial = centers[n % centers.size()];
    const std::string text = Text("Orçamento gerencial ") + a.classification;
    std::memcpy(b.line.cDescricao, text.data(), std::min(text.size(), sizeof b.line.cDescricao - 1));
    const std::int64_t monthly = random.Between(1000, 200000) * 100;  // cents
    for (int i = 0; i < kLargeMonths; ++i) {
      const int earned = revenue && kind == 1 ? i - 1 : i;
      _OR_DATA_VALORESPS v{};
      // Cents become ten-thousandths: 123,400 cents at 95 percent give 117,230 cents, stored as
      // 11,723,000.
      v.vValor.int64 = earned < 0 ? 0 : monthly * random.Between(90, 110) / 100 * 100;
      v.iMesAno = MesAnoComoMA(static_cast<WORD>(1 + i % 12), static_cast<WORD>(kLargeFirstYear + i / 12));
      b.values.push_back(v);
    }
    lines.push_back(std::move(b));
    ++n;
  }
  return lines;
}

}  // namespace vq::gen
