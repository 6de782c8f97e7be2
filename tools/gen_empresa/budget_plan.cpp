/*
 * Builds the sample company's list of budget lines for one kind of budget. SampleBudget feeds a
 * BudgetBuilder line by line: Line computes varied monthly amounts, while the two percentage
 * methods repeat one percentage for each month. One random source serves the whole list, so
 * adding, removing or moving a Line call shifts the amounts of those after it. Account numbers are
 * looked up in the fixture's charts.
 */
#include "tools/gen_empresa/budget_plan.h"

#include <cstring>

#include "foundation/dates/mes_ano.h"
#include "tools/gen_empresa/chart_builder.h"
#include "tools/gen_empresa/random_source.h"
#include "tools/gen_empresa/sample_company.h"

namespace vq::gen {
namespace {

class BudgetBuilder {
 public:
  BudgetBuilder(const vq::family::CompanyFixture& f, BYTE kind) : f_(f), kind_(kind), random_(0xB0D6E7 + kind) {}

  // A line of `monthly` reais a month, seasoned (December sells a third more)
  // and varied by up to 5 %; revenue lines move a month later by cash.
  void Line(USHORT branch, const char* account, const char* managerial, const char* description,
            std::int64_t monthly, bool revenue = false, int every = 1) {
    BudgetLine b = Start(branch, account, managerial, description);
    for (int i = 0; i < kSampleMonths; ++i) {
      // By cash, month i receives what was earned in month i - 1. The first month then has earned
      // = -1 and stays zero, and December's higher sales show up in January.
      int earned = revenue && kind_ == 1 ? i - 1 : i;
      std::int64_t cents = 0;
      // With every = 3, indexes 2, 5, 8 and 11 pass, that is March, June, September and December;
      // with 1, each month does.
      if (earned >= 0 && earned % every == every - 1) {
        // Multiplying before dividing keeps the cents: 350 a month at 97 % is 350 * 100 * 97 / 100
        // = 33950 cents, stored below as 3395000 ten-thousandths.
        cents = monthly * 100 * random_.Between(95, 105) / 100;
        if (revenue && earned % 12 == 11) cents = cents * 4 / 3;
      }
      b.values.push_back(Value(i, cents * 100));
    }
    lines_.push_back(b);
  }

  // A line whose values are percentages of the base line's values.
  void PercentOfLine(USHORT branch, const char* account, const char* description, const _OR_MANUTENCAOPS_CHAVE& base,
                     std::int64_t percent_cents) {
    BudgetLine b = Start(branch, account, nullptr, description);
    // The nonzero account in this key marks the line as a percentage, which is what ExportaEmpresa
    // tests. A percent_cents of 1800 is 18 %, stored as 180000 ten-thousandths.
    b.line.chaveOrcamento = base;
    for (int i = 0; i < kSampleMonths; ++i) b.values.push_back(Value(i, percent_cents * 100));
    lines_.push_back(b);
  }

  // A line whose values are percentages of the account's realised balance.
  void PercentOfBalance(USHORT branch, const char* account, const char* of, const char* description,
                        std::int64_t percent_cents) {
    BudgetLine b = Start(branch, account, nullptr, description);
    // Here the reference is an account number instead of a line's key, so chaveOrcamento stays
    // zero.
    b.line.ipPercentualctContabil = A(of);
    for (int i = 0; i < kSampleMonths; ++i) b.values.push_back(Value(i, percent_cents * 100));
    lines_.push_back(b);
  }

  _OR_MANUTENCAOPS_CHAVE Key(USHORT branch, const char* account, const char* managerial) const {
    _OR_MANUTENCAOPS_CHAVE k{};
    k.ipFilial = branch;
    k.ipContabil = A(account);
    k.ipGerencial = managerial ? G(managerial) : 0;
    return k;
  }

  std::vector<BudgetLine> Take() { return std::move(lines_); }

 private:
  // The classification must exist in the fixture's chart, since the found account is dereferenced
  // at once.
  ULONG A(const char* c) const { return f_.accounting.FindClassification(c)->number; }
  ULONG G(const char* c) const { return f_.managerial.FindClassification(c)->number; }

  BudgetLine Start(USHORT branch, const char* account, const char* managerial, const char* description) const {
    BudgetLine b;
    // Zeroing the record leaves both references of a plain line at 0. It also terminates the
    // description, of which at most size - 1 bytes are copied.
    std::memset(&b.line, 0, sizeof b.line);
    b.line.chave = Key(branch, account, managerial);
    std::string text = Text(description);
    std::memcpy(b.line.cDescricao, text.data(), std::min(text.size(), sizeof b.line.cDescricao - 1));
    return b;
  }

  static _OR_DATA_VALORESPS Value(int i, std::int64_t amount) {
    _OR_DATA_VALORESPS v{};
    v.vValor.int64 = amount;
    // Index 13 gives month 1 + 1 = 2 of the second year.
    v.iMesAno = MesAnoComoMA(static_cast<WORD>(1 + i % 12), static_cast<WORD>(kSampleFirstYear + i / 12));
    return v;
  }

  const vq::family::CompanyFixture& f_;
  BYTE kind_;
  RandomSource random_;
  std::vector<BudgetLine> lines_;
};

}  // namespace

std::vector<BudgetLine> SampleBudget(const vq::family::CompanyFixture& f, BYTE kind) {
  BudgetBuilder b(f, kind);
  b.Line(1, "3.1.01", "1.1.01", "Vendas da Loja Centro", 38000, true);
  b.Line(1, "3.1.01", "1.1.03", "Vendas online", 25000, true);
  b.Line(2, "3.1.01", "1.1.02", "Vendas da Loja Shopping", 47000, true);
  b.Line(1, "3.1.02", "1.2.01", "Assistência técnica", 10000, true);
  b.Line(2, "3.1.02", "1.2.02", "Instalações", 5000, true);
  // The base key repeats the branch, account and managerial account of the first line above; if
  // that line's key changes, this one must follow.
  b.PercentOfLine(1, "3.2.01", "ICMS sobre as vendas da Loja Centro", b.Key(1, "3.1.01", "1.1.01"), 1800);
  b.PercentOfBalance(1, "3.3.01", "1.1.01.004", "Rendimentos de aplicações", 10000);
  b.Line(1, "4.1.01", "1.1.01", "Custo das mercadorias - Matriz", 28000);
  b.Line(2, "4.1.01", "1.1.02", "Custo das mercadorias - Filial", 26000);
  b.Line(1, "4.2.01", "1.3.03", "Salários da administração", 12000);
  b.Line(1, "4.2.01", "1.1.01", "Salários da Loja Centro", 18000);
  b.Line(2, "4.2.01", "1.3.03", "Salários da administração - Filial", 6000);
  b.Line(2, "4.2.01", "1.1.02", "Salários da Loja Shopping", 9500);
  b.Line(1, "4.3.01", "1.3.01", "Aluguel da Matriz", 8500);
  b.Line(2, "4.3.01", "1.3.01", "Aluguel da Filial", 6200);
  b.Line(1, "4.3.02", "1.3.01", "Energia elétrica - Matriz", 1400);
  b.Line(2, "4.3.02", "1.3.01", "Energia elétrica - Filial", 1300);
  b.Line(1, "4.3.03", "1.3.04", "Telefone e internet", 350);
  b.Line(1, "4.3.04", "1.3.02", "Honorários contábeis", 1800);
  b.Line(1, "4.4.01", "1.4.01", "Campanhas trimestrais", 4000, false, 3);
  b.Line(1, "4.4.02", "1.5.02", "Fretes sobre vendas", 600);
  b.Line(1, "4.5.02", "1.3.02", "Tarifas bancárias", 170);
  return b.Take();
}

}  // namespace vq::gen
