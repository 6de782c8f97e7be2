/*
 * Builds in memory one small, fixed company whose parts refer to each other by number: titles,
 * treasury entries and the alternative plan point at accounts of the charts. The charts are
 * therefore the place to start when changing a value, as a renumbered account must be followed
 * through the splits, relationships and plan below. Nothing is registered or written here; the
 * caller gets its own copy to alter.
 */
#include "testing/test_company.h"

#include "family/fixture_values.h"
#include "platform/text_encoding.h"

namespace vq::test {
using namespace vq::family;
namespace {

// The result is dereferenced without a check, so the text must be an amount that ParseAmount
// accepts; the same holds for Day and its date.
std::int64_t Amount(const char* text) { return *ParseAmount(text); }
std::uint16_t Day(const char* text) { return *ParseDate(text); }
// Literals here are UTF-8 while the fixture holds Windows-1252: the "Í" of "DISPONÍVEL" goes from
// two bytes to one. Text with accents has to pass through here.
std::string Text(const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); }

// Code and short code are both the number in decimal, so account 12 has "12" for each. The side
// stays 0 for title accounts, which pass none.
ChartAccount Account(std::uint32_t number, std::uint32_t parent, const char* classification, const char* name,
                     char kind, char side = 0) {
  ChartAccount a;
  a.number = number;
  a.parent = parent;
  a.classification = classification;
  a.name = Text(name);
  a.kind = kind;
  a.side = side;
  a.code = std::to_string(number);
  a.short_code = a.code;
  return a;
}

}  // namespace

CompanyFixture SmallCompanyFixture(const std::string& name) {
  CompanyFixture f;
  f.info.name = name;
  f.info.legal_name = Text("Empresa de Teste Ltda");
  f.info.accounting_first_day = Day("2025-01-01");
  f.info.accounting_last_day = Day("2025-12-31");
  f.info.financial_first_day = Day("2025-01-01");
  f.info.financial_last_day = Day("2025-12-31");
  f.info.listing_first_day = Day("2025-01-01");
  f.info.listing_last_day = Day("2025-12-31");

  // Groups are keyed by the first digit of the classification. Group 2 is defined but has no
  // accounts, so it serves as the empty case.
  Chart& c = f.accounting;
  c.groups['1'] = {'D', true, "9.9.99.999"};
  c.groups['2'] = {'C', true, "9.9.99.999"};
  c.groups['3'] = {'C', false, "9.9.99.999"};
  c.groups['4'] = {'D', false, "9.9.99.999"};
  c.accounts = {
      Account(1, 0, "1", "ATIVO", 'T'),
      Account(2, 1, "1.1", "ATIVO CIRCULANTE", 'T'),
      Account(3, 2, "1.1.01", "DISPONÍVEL", 'T'),
      Account(4, 3, "1.1.01.001", "Caixa", 'A', 'D'),
      Account(5, 3, "1.1.01.002", "Banco Conta Movimento", 'A', 'D'),
      Account(10, 0, "3", "RECEITAS", 'T'),
      Account(11, 10, "3.1", "RECEITA BRUTA", 'T'),
      Account(12, 11, "3.1.01", "Vendas de mercadorias", 'A', 'C'),
      Account(13, 11, "3.1.02", "Serviços prestados", 'A', 'C'),
      Account(20, 0, "4", "DESPESAS", 'T'),
      Account(21, 20, "4.1", "DESPESAS OPERACIONAIS", 'T'),
      Account(22, 21, "4.1.01", "Salários", 'A', 'D'),
      Account(23, 21, "4.1.02", "Aluguel", 'A', 'D'),
  };
  c.Index();

  // Numbers start again in this chart: 2 is "Comercial" here but "ATIVO CIRCULANTE" in the
  // accounting chart, so a number means nothing without its chart.
  Chart& g = f.managerial;
  g.groups['1'] = {'D', false, "9.99"};
  g.accounts = {
      Account(1, 0, "1", "RESULTADO", 'T'),
      Account(2, 1, "1.1", "Comercial", 'A'),
      Account(3, 1, "1.2", "Administrativo", 'A'),
  };
  g.Index();

  // The two leading numbers are equal for the first branch (1 and 1) and differ for the second (2
  // and 20), so only the second shows which of them a piece of code uses.
  f.branches = {{1, 1, Text("Matriz"), "12.345.678/0001-90"}, {2, 20, Text("Filial Centro"), "12.345.678/0002-71"}};
  // Relationships 1, 2 and 5: numbers 3 and 4 are not registered.
  f.relationships = {{1, 12, 2, Day("2025-01-01")}, {2, 22, 3, Day("2025-01-01")}, {5, 10, 1, Day("2025-03-01")}};

  User supervisor;
  supervisor.code = 1;
  supervisor.name = Text("Supervisor");
  supervisor.login = "SUPER";
  supervisor.password_digest = "5ecd383164ed26566749e0da7ad133d0";
  supervisor.supervisor = true;
  supervisor.rights = {{"OR", {1, 2, 3, 4}}, {"ZB", {2, 3, 8, 9, 30, 31, 33, 42}}};
  User operador;
  operador.code = 2;
  operador.name = Text("Operador");
  operador.login = "OPER";
  operador.rights = {{"OR", {2}}};
  // Limited to branch 1, so the payable title below, of branch 2, lies outside this user's
  // branches while the receivable lies inside.
  operador.branches = std::vector<std::uint16_t>{1};
  operador.restricted_codes = {7};
  f.users = {supervisor, operador};

  Title receivable;
  receivable.id = 1;
  receivable.type = 'R';
  receivable.person = 100;
  receivable.document = "NF 1001";
  receivable.history = Text("Venda à vista");
  receivable.branch = 1;
  receivable.amount = Amount("1000.00");
  receivable.issue_date = Day("2025-01-10");
  receivable.due_date = Day("2025-02-10");
  receivable.competence_date = Day("2025-01-10");
  // The amounts must agree at each level: 600.00 + 400.00 over managerial accounts 2 and 3 make
  // the split's 1000.00, which is the whole title.
  receivable.splits = {{12, Amount("1000.00"), 0, 0, "", {{2, Amount("600.00")}, {3, Amount("400.00")}}}};
  receivable.settlements = {{101, Day("2025-02-10"), Amount("1000.00"), 0, 0, 0, 0, {}}};
  Title payable;
  payable.id = 2;
  payable.type = 'P';
  payable.person = 200;
  payable.document = "FAT 77";
  payable.history = Text("Aluguel de janeiro");
  payable.branch = 2;
  payable.amount = Amount("500.00");
  payable.issue_date = Day("2025-01-15");
  payable.due_date = Day("2025-02-05");
  payable.competence_date = Day("2025-01-31");
  // This split has no managerial part, unlike the receivable's, so its 500.00 appears under an
  // accounting account only.
  payable.splits = {{23, Amount("500.00"), 0, 0, Text("Contrato nº 12"), {}}};
  // 510.00 is the title's 500.00 plus the 10.00 that follows. Settled in February with competence
  // in January, the title falls in different months by cash and by competence.
  payable.settlements = {{102, Day("2025-02-05"), Amount("510.00"), Amount("10.00"), 0, 0, 0, {}}};
  f.titles = {receivable, payable};

  TreasuryEntry entry;
  entry.id = 1;
  entry.date = Day("2025-01-20");
  entry.branch = 1;
  entry.amount = Amount("200.00");
  entry.history = Text("Folha de pagamento");
  // The money leaves account 5 (the bank) and the split puts the same 200.00 on 22 (salaries),
  // wholly under managerial account 3.
  entry.from_account = 5;
  entry.splits = {{22, Amount("200.00"), 0, 0, "", {{3, Amount("200.00")}}}};
  f.treasury = {entry};

  f.opening_balances = {{4, 1, Amount("1500.00"), 0}, {5, 2, Amount("3000.00"), Amount("250.00")}};

  AlternativePlan plan;
  plan.id = 1;
  plan.name = "Plano";
  // "Receitas" names accounts 12 and 13 one by one, while "Despesas" names only the title 21,
  // under which 22 and 23 lie. Both ways of linking are thus present.
  plan.accounts = {{1, "1", Text("RESULTADO GERENCIAL"), 'T', {}},
                   {2, "1.1", Text("Receitas"), 'A', {{12, 1}, {13, 1}}},
                   {3, "1.2", Text("Despesas"), 'A', {{21, 2}}}};
  f.plans = {plan};
  return f;
}

}  // namespace vq::test
