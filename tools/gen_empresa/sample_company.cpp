/*
 * Builds a small company in memory and, alongside it, the accounting entries that its documents
 * give. One builder holds the company, the entry book, the random generator and the id counters.
 * The charts come first, because everything later finds its accounts in them by classification.
 * Then each month adds sales, expenses, payroll and treasury movements, and the same step that
 * makes a document also books its entries, which keeps the two in agreement. Random draws and ids
 * follow the order of the calls, so a step added or moved changes the data made after it.
 */
#include "tools/gen_empresa/sample_company.h"
#include "tools/gen_empresa/sample_relationships.h"

#include "family/fixture_values.h"
#include "foundation/dates/mes_ano.h"
#include "tools/gen_empresa/chart_builder.h"
#include "tools/gen_empresa/random_source.h"

namespace vq::gen {
namespace {

using vq::family::AccountSplit;
using vq::family::ManagerialSplit;
using vq::family::Title;
using vq::family::TreasuryEntry;

// Groups 1 and 2 go down to a fourth level and groups 3 and 4 stop at the third, matching the
// masks given in Company. The builder looks up many of these codes by their text, so a code
// changed here must be changed there too.
std::vector<ChartRow> AccountingRows() {
  const char* rows[][2] = {
      {"1", "ATIVO"},
      {"1.1", "ATIVO CIRCULANTE"},
      {"1.1.01", "DISPONÍVEL"},
      {"1.1.01.001", "Caixa geral"},
      {"1.1.01.002", "Banco do Brasil c/c"},
      {"1.1.01.003", "Banco Itaú c/c"},
      {"1.1.01.004", "Aplicações financeiras"},
      {"1.1.02", "CLIENTES"},
      {"1.1.02.001", "Duplicatas a receber"},
      {"1.1.02.002", "Cartões a receber"},
      {"1.1.03", "ESTOQUES"},
      {"1.1.03.001", "Mercadorias para revenda"},
      {"1.1.03.002", "Material de consumo"},
      {"1.2", "ATIVO NÃO CIRCULANTE"},
      {"1.2.01", "IMOBILIZADO"},
      {"1.2.01.001", "Móveis e utensílios"},
      {"1.2.01.002", "Veículos"},
      {"1.2.01.003", "Computadores e periféricos"},
      {"1.2.01.004", "(-) Depreciação acumulada"},
      {"2", "PASSIVO"},
      {"2.1", "PASSIVO CIRCULANTE"},
      {"2.1.01", "FORNECEDORES"},
      {"2.1.01.001", "Fornecedores nacionais"},
      {"2.1.02", "OBRIGAÇÕES TRABALHISTAS"},
      {"2.1.02.001", "Salários a pagar"},
      {"2.1.02.002", "INSS a recolher"},
      {"2.1.02.003", "FGTS a recolher"},
      {"2.1.03", "OBRIGAÇÕES FISCAIS"},
      {"2.1.03.001", "ICMS a recolher"},
      {"2.1.03.002", "PIS a recolher"},
      {"2.1.03.003", "COFINS a recolher"},
      {"2.2", "PATRIMÔNIO LÍQUIDO"},
      {"2.2.01", "CAPITAL E RESERVAS"},
      {"2.2.01.001", "Capital subscrito"},
      {"2.2.01.002", "Lucros acumulados"},
      {"3", "RECEITAS"},
      {"3.1", "RECEITA OPERACIONAL BRUTA"},
      {"3.1.01", "Venda de mercadorias"},
      {"3.1.02", "Prestação de serviços"},
      {"3.2", "DEDUÇÕES DA RECEITA"},
      {"3.2.01", "ICMS sobre vendas"},
      {"3.2.02", "PIS sobre faturamento"},
      {"3.2.03", "COFINS sobre faturamento"},
      {"3.3", "RECEITAS FINANCEIRAS"},
      {"3.3.01", "Juros recebidos"},
      {"3.3.02", "Descontos obtidos"},
      {"4", "CUSTOS E DESPESAS"},
      {"4.1", "CUSTO DAS VENDAS"},
      {"4.1.01", "Custo das mercadorias vendidas"},
      {"4.2", "DESPESAS COM PESSOAL"},
      {"4.2.01", "Salários e ordenados"},
      {"4.2.02", "Férias e 13º salário"},
      {"4.2.03", "Encargos sociais"},
      {"4.2.04", "Vale-transporte"},
      {"4.3", "DESPESAS ADMINISTRATIVAS"},
      {"4.3.01", "Aluguel"},
      {"4.3.02", "Energia elétrica"},
      {"4.3.03", "Telefone e internet"},
      {"4.3.04", "Honorários contábeis"},
      {"4.4", "DESPESAS COMERCIAIS"},
      {"4.4.01", "Propaganda e publicidade"},
      {"4.4.02", "Fretes e carretos"},
      {"4.5", "DESPESAS FINANCEIRAS"},
      {"4.5.01", "Juros pagos"},
      {"4.5.02", "Tarifas bancárias"},
  };
  std::vector<ChartRow> out;
  for (auto& r : rows) out.push_back({r[0], Text(r[1])});
  return out;
}

// Three levels throughout, matching the single mask given in Company. The third-level codes are
// the ones that splits and entries are apportioned to.
std::vector<ChartRow> ManagerialRows() {
  const char* rows[][2] = {
      {"1", "RESULTADO GERENCIAL"},
      {"1.1", "UNIDADE COMERCIAL"},
      {"1.1.01", "Loja Centro"},
      {"1.1.02", "Loja Shopping"},
      {"1.1.03", "Vendas online"},
      {"1.2", "UNIDADE DE SERVIÇOS"},
      {"1.2.01", "Assistência técnica"},
      {"1.2.02", "Instalações"},
      {"1.2.03", "Manutenção"},
      {"1.3", "ADMINISTRAÇÃO"},
      {"1.3.01", "Diretoria"},
      {"1.3.02", "Financeiro"},
      {"1.3.03", "Recursos humanos"},
      {"1.3.04", "Tecnologia"},
      {"1.4", "MARKETING"},
      {"1.4.01", "Campanhas"},
      {"1.4.02", "Eventos"},
      {"1.5", "LOGÍSTICA"},
      {"1.5.01", "Armazém"},
      {"1.5.02", "Entregas"},
  };
  std::vector<ChartRow> out;
  for (auto& r : rows) out.push_back({r[0], Text(r[1])});
  return out;
}

// Callers add days to the result and compare results, so it has to be a running count of days.
// Note that the library call takes the day first.
std::uint16_t Day(int year, int month, int day) {
  return DiaMesAnoComoDMA(static_cast<WORD>(day), static_cast<WORD>(month), static_cast<WORD>(year));
}

// Rounds a value of ten-thousandths to cents.
std::int64_t Cents(std::int64_t reais_cents) { return reais_cents * 100; }

// Serves for one company: Build moves the fixture and the book out at the end.
class SampleBuilder {
 public:
  // The name is part of the seed, so the amounts, persons and settlements drawn depend on it.
  explicit SampleBuilder(const std::string& name) : random_(0x5A11AD0 ^ std::hash<std::string>{}(name)) {
    f_.info.name = name;
  }

  GeneratedCompany Build();

 private:
  // REQUIRES: the chart is built and holds the classification; the account found is used without a
  // null check. The same goes for G.
  std::uint32_t A(const char* classification) const { return f_.accounting.FindClassification(classification)->number; }
  std::uint32_t G(const char* classification) const { return f_.managerial.FindClassification(classification)->number; }
  // Branch 1 has its own bank account; any other branch number gets the second one.
  std::uint32_t Bank(std::uint16_t branch) const { return A(branch == 1 ? "1.1.01.002" : "1.1.01.003"); }

  void Company();
  void Users();
  void OpeningBalances();
  void Plans();
  void Month(int year, int month);
  void Sale(int year, int month, std::uint16_t branch, int n);
  void Expense(int year, int month, std::uint16_t branch, const char* account, const char* history,
               std::int64_t amount, std::vector<ManagerialSplit> managerial);
  void Payroll(int year, int month, std::uint16_t branch);

  vq::family::CompanyFixture f_;
  EntryBook book_;
  RandomSource random_;
  // The three counters run on through all months and both branches, so an id is not repeated
  // within its kind. Receivable and payable titles share the first.
  std::uint32_t next_title_ = 1;
  std::uint32_t next_settlement_ = 1;
  std::uint32_t next_entry_ = 1;
  // Settlements dated after this day are not made and their titles stay open. It must agree with
  // the first year and number of months of the sample.
  std::uint16_t last_day_ = Day(2026, 12, 31);
};

// Must run before the other steps, which look up accounts in the charts built here.
void SampleBuilder::Company() {
  vq::family::CompanyInfo& i = f_.info;
  i.legal_name = Text("Comércio e Serviços Demonstração Ltda");
  i.accounting_first_day = Day(kSampleFirstYear, 1, 1);
  i.accounting_last_day = last_day_;
  i.financial_first_day = i.accounting_first_day;
  i.financial_last_day = last_day_;
  i.listing_first_day = i.accounting_first_day;
  i.listing_last_day = last_day_;
  f_.accounting = BuildChart(AccountingRows(), {{'1', {'D', true, "9.9.99.999"}},
                                                {'2', {'C', true, "9.9.99.999"}},
                                                {'3', {'C', false, "9.9.99"}},
                                                {'4', {'D', false, "9.9.99"}}});
  f_.managerial = BuildChart(ManagerialRows(), {{'1', {'D', false, "9.9.99"}}});
  f_.branches = {{1, 1, Text("Matriz"), "12.345.678/0001-90"}, {2, 2, Text("Filial Shopping"), "12.345.678/0002-71"}};
  // Comes last because it reads both charts and the first accounting day set above.
  AddSampleRelationships(f_);
}

void SampleBuilder::Users() {
  vq::family::User supervisor;
  supervisor.code = 1;
  supervisor.name = Text("Supervisor");
  supervisor.login = "SUPERVISOR";
  supervisor.password_digest = "4a86a02257a879bda6a7a3a4f7d72b6c";
  supervisor.supervisor = true;
  supervisor.rights = {{"OR", {1, 2, 3, 4}}, {"ZB", {2, 3, 8, 9, 30, 31, 33, 42}}};
  vq::family::User maria;
  maria.code = 2;
  maria.name = Text("Maria Operadora");
  maria.login = "MARIA";
  maria.password_digest = "0bc9b482b220ff04800044e3fda0bce6";
  maria.rights = {{"OR", {1, 2, 4}}, {"ZB", {8}}};
  maria.branches = std::vector<std::uint16_t>{1};
  // The same code 99 that Month gives to the directors' withdrawal, which puts that entry out of
  // this user's reach.
  maria.restricted_codes = {99};
  vq::family::User joao;
  joao.code = 3;
  joao.name = Text("João Consulta");
  joao.login = "JOAO";
  joao.password_digest = "7c642bc8953acc8254793e12b1687243";
  joao.rights = {{"OR", {2, 4}}};
  f_.users = {supervisor, maria, joao};
}

void SampleBuilder::OpeningBalances() {
  // Amounts are passed in cents and stored in ten-thousandths: 500000 becomes 50,000,000, which is
  // 5,000.00. Each call below fills one side and leaves the other at 0.
  auto balance = [&](const char* account, std::uint16_t branch, std::int64_t debit, std::int64_t credit) {
    f_.opening_balances.push_back({A(account), branch, Cents(debit), Cents(credit)});
  };
  balance("1.1.01.001", 1, 500000, 0);
  balance("1.1.01.001", 2, 150000, 0);
  balance("1.1.01.002", 1, 12000000, 0);
  balance("1.1.01.003", 2, 4500000, 0);
  balance("1.1.02.001", 1, 3000000, 0);
  balance("1.1.03.001", 1, 4000000, 0);
  balance("1.2.01.001", 1, 2000000, 0);
  balance("2.1.01.001", 1, 0, 2500000);
  balance("2.2.01.001", 1, 0, 15000000);
  balance("2.2.01.002", 1, 0, 8150000);
}

void SampleBuilder::Plans() {
  vq::family::AlternativePlan plan;
  plan.id = 1;
  plan.name = Text("DRE Simplificada");
  // The 'T' rows carry no accounts. The 'A' rows name synthetic accounts of the chart, by number,
  // so the chart must exist by now.
  plan.accounts = {
      {1, "1", Text("RECEITA LÍQUIDA"), 'T', {}},
      {2, "1.1", Text("Receita bruta"), 'A', {{A("3.1"), 1}}},
      {3, "1.2", Text("Deduções"), 'A', {{A("3.2"), 1}}},
      {4, "2", Text("CUSTOS E DESPESAS"), 'T', {}},
      {5, "2.1", Text("Custos"), 'A', {{A("4.1"), 1}}},
      {6, "2.2", Text("Despesas operacionais"), 'A', {{A("4.2"), 1}, {A("4.3"), 1}, {A("4.4"), 1}}},
      {7, "2.3", Text("Resultado financeiro"), 'A', {{A("3.3"), 2}, {A("4.5"), 1}}},
  };
  plan.natures = {{'1', 'C'}, {'2', 'D'}};
  f_.plans = {plan};
}

// One receivable title with a single revenue split, its entry on the issue date and, for most
// titles, a receipt on the due date. The title and the entry get the same managerial parts.
void SampleBuilder::Sale(int year, int month, std::uint16_t branch, int n) {
  Title t;
  t.id = next_title_++;
  t.type = 'R';
  t.person = static_cast<std::uint32_t>(1000 + random_.Between(1, 60));
  t.document = "NF " + std::to_string(10000 + t.id);
  bool service = random_.Chance(25);
  t.history = service ? Text("Prestação de serviços") : Text("Venda de mercadorias");
  t.branch = branch;
  t.amount = Cents(random_.Between(80000, 1500000));
  // With n from 0 to 7 the days are 1, 4, 7 and so on up to 22, which exist in every month.
  t.issue_date = Day(year, month, static_cast<int>(1 + (n * 3) % 27));
  t.due_date = static_cast<std::uint16_t>(t.issue_date + 30);
  t.competence_date = t.issue_date;
  t.flagged = random_.Chance(10);
  std::uint32_t revenue = A(service ? "3.1.02" : "3.1.01");
  std::vector<ManagerialSplit> managerial;
  if (service) {
    // Takes 70 percent, cut down to whole cents, and gives the rest to the second account, so the
    // parts always add up to the title. For 1,234.57, held as 12,345,700, the parts are 8,641,900
    // and 3,703,800.
    std::int64_t part = t.amount * 7 / 10 / 100 * 100;
    managerial = {{G("1.2.01"), part}, {G("1.2.02"), t.amount - part}};
  } else if (branch == 1) {
    std::int64_t part = t.amount * 6 / 10 / 100 * 100;
    managerial = {{G("1.1.01"), part}, {G("1.1.03"), t.amount - part}};
  } else {
    managerial = {{G("1.1.02"), t.amount}};
  }
  t.splits = {{revenue, t.amount, 0, 0, "", managerial}};
  book_.Add(t.issue_date, A("1.1.02.001"), revenue, t.amount, static_cast<std::int16_t>(branch), 1, managerial, revenue);
  // The draw is made only if the due date is within the period. In December 2026 the sale of day 1
  // falls due on day 31 and may be received; that of day 4 falls due in January and stays open.
  if (t.due_date <= last_day_ && random_.Chance(85)) {
    vq::family::Settlement s;
    s.id = next_settlement_++;
    s.date = t.due_date;
    s.amount = t.amount;
    t.settlements.push_back(s);
    book_.Add(s.date, Bank(branch), A("1.1.02.001"), s.amount, static_cast<std::int16_t>(branch), 2);
  }
  f_.titles.push_back(std::move(t));
}

// One payable title issued on day 5 and due on day 28, with the expense booked against suppliers
// on day 28 and the payment booked separately. The amount must already be in ten-thousandths, and
// the managerial parts must add up to it.
void SampleBuilder::Expense(int year, int month, std::uint16_t branch, const char* account, const char* history,
                            std::int64_t amount, std::vector<ManagerialSplit> managerial) {
  Title t;
  t.id = next_title_++;
  t.type = 'P';
  t.person = static_cast<std::uint32_t>(2000 + random_.Between(1, 30));
  t.document = "FAT " + std::to_string(5000 + t.id);
  t.history = Text(history);
  t.branch = branch;
  t.amount = amount;
  t.issue_date = Day(year, month, 5);
  t.competence_date = Day(year, month, 28);
  t.due_date = Day(year, month, 28);
  std::uint32_t expense = A(account);
  t.splits = {{expense, amount, 0, 0, "", managerial}};
  book_.Add(t.competence_date, expense, A("2.1.01.001"), amount, static_cast<std::int16_t>(branch), 3, managerial,
            expense);
  vq::family::Settlement s;
  bool late = random_.Chance(15);
  // Late means five days after day 28, so the payment falls in the next month.
  s.date = late ? static_cast<std::uint16_t>(t.due_date + 5) : t.due_date;
  // A late payment of December 2026 would fall in January 2027: it gets no settlement, no interest
  // and no payment entry.
  if (s.date <= last_day_) {
    s.id = next_settlement_++;
    s.amount = amount;
    if (late) {
      // One percent, cut down to whole cents: 1,234.56 is held as 12,345,600 and gives 123,400, or
      // 12.34.
      s.interest = amount / 100 / 100 * 100;
      // The settlement holds amount and interest together, while the book gets them as two
      // entries, the interest here and the original amount below. Together they take from the bank
      // what the settlement shows.
      s.amount += s.interest;
      s.splits = {{A("4.5.01"), s.interest, 0, 0, Text("Juros por atraso"), {{G("1.3.02"), s.interest}}}};
      book_.Add(s.date, A("4.5.01"), Bank(branch), s.interest, static_cast<std::int16_t>(branch), 7,
                {{G("1.3.02"), s.interest}}, A("4.5.01"));
    }
    t.settlements.push_back(s);
    book_.Add(s.date, A("2.1.01.001"), Bank(branch), amount, static_cast<std::int16_t>(branch), 4);
  }
  f_.titles.push_back(std::move(t));
}

// Salaries and bank fees are paid straight from the bank, so they become treasury entries without
// a title, each with one accounting entry of the same date and amount.
void SampleBuilder::Payroll(int year, int month, std::uint16_t branch) {
  std::int64_t salaries = Cents(branch == 1 ? random_.Between(2800000, 3200000) : random_.Between(1400000, 1700000));
  TreasuryEntry e;
  e.id = next_entry_++;
  e.date = Day(year, month, 5);
  e.branch = branch;
  e.amount = salaries;
  e.history = Text("Folha de pagamento");
  e.from_account = Bank(branch);
  // Human resources gets 40 percent, cut down to whole cents, and the branch's shop the rest, so
  // no cent is lost in the division.
  std::int64_t admin = salaries * 4 / 10 / 100 * 100;
  std::vector<ManagerialSplit> managerial = {{G("1.3.03"), admin}, {G(branch == 1 ? "1.1.01" : "1.1.02"), salaries - admin}};
  e.splits = {{A("4.2.01"), salaries, 0, 0, "", managerial}};
  f_.treasury.push_back(e);
  book_.Add(e.date, A("4.2.01"), Bank(branch), salaries, static_cast<std::int16_t>(branch), 5, managerial, A("4.2.01"));

  TreasuryEntry fee;
  fee.id = next_entry_++;
  fee.date = Day(year, month, 10);
  fee.branch = branch;
  fee.amount = Cents(random_.Between(8000, 25000));
  fee.history = Text("Tarifas bancárias");
  fee.from_account = Bank(branch);
  fee.splits = {{A("4.5.02"), fee.amount, 0, 0, "", {{G("1.3.02"), fee.amount}}}};
  f_.treasury.push_back(fee);
  book_.Add(fee.date, A("4.5.02"), Bank(branch), fee.amount, static_cast<std::int16_t>(branch), 6,
            {{G("1.3.02"), fee.amount}}, A("4.5.02"));
}

// The order of the calls decides which random values and ids each document gets. Both branches go
// through the same steps; what follows the loop belongs to branch 1 alone.
void SampleBuilder::Month(int year, int month) {
  for (std::uint16_t branch = 1; branch <= 2; ++branch) {
    for (int n = 0; n < 8; ++n) Sale(year, month, branch, n);
    // Cents multiplies by 100, from cents to ten-thousandths: 850000 becomes 85,000,000, a rent of
    // 8,500.00.
    std::int64_t rent = Cents(branch == 1 ? 850000 : 620000);
    Expense(year, month, branch, "4.3.01", "Aluguel do mês", rent, {{G("1.3.01"), rent}});
    std::int64_t power = Cents(random_.Between(90000, 180000));
    Expense(year, month, branch, "4.3.02", "Energia elétrica", power, {{G("1.3.01"), power}});
    std::int64_t phone = Cents(random_.Between(25000, 45000));
    Expense(year, month, branch, "4.3.03", "Telefone e internet", phone, {{G("1.3.04"), phone}});
    std::int64_t goods = Cents(random_.Between(1500000, 4000000));
    Expense(year, month, branch, "4.1.01", "Compra de mercadorias", goods,
            {{G(branch == 1 ? "1.1.01" : "1.1.02"), goods}});
    std::int64_t freight = Cents(random_.Between(30000, 90000));
    Expense(year, month, branch, "4.4.02", "Fretes sobre vendas", freight, {{G("1.5.02"), freight}});
    Payroll(year, month, branch);
  }
  std::int64_t fees = Cents(180000);
  Expense(year, month, 1, "4.3.04", "Honorários contábeis", fees, {{G("1.3.02"), fees}});
  // True in March, June, September and December. In the other months no amount is drawn, so the
  // generator does not advance here.
  if (month % 3 == 0) {
    std::int64_t ads = Cents(random_.Between(200000, 600000));
    Expense(year, month, 1, "4.4.01", "Campanha trimestral", ads, {{G("1.4.01"), ads}});
  }
  // The directors' withdrawal, hidden from users restricted to code 99.
  std::int64_t withdrawal = Cents(1500000);
  // Booked only as an accounting entry, with no title or treasury entry behind it. The code 99 is
  // what the user restriction is matched against.
  book_.Add(Day(year, month, 20), A("4.2.01"), A("1.1.01.002"), withdrawal, 1, 99, {{G("1.3.01"), withdrawal}},
            A("4.2.01"));
  // A wrong entry, deleted in the accounting module.
  book_.Add(Day(year, month, 15), A("4.3.02"), A("1.1.01.001"), Cents(99999), 1, 3).deleted = 1;
  // Interest of the month's investments.
  std::int64_t interest = Cents(random_.Between(40000, 120000));
  TreasuryEntry income;
  income.id = next_entry_++;
  income.date = Day(year, month, 25);
  income.branch = 1;
  income.amount = interest;
  income.history = Text("Rendimento de aplicação");
  // Money coming in sets to_account, where payroll and fees set from_account. The entry below
  // debits this same investment account rather than the bank.
  income.to_account = A("1.1.01.004");
  income.splits = {{A("3.3.01"), interest, 0, 0, "", {{G("1.3.02"), interest}}}};
  f_.treasury.push_back(income);
  book_.Add(income.date, A("1.1.01.004"), A("3.3.01"), interest, 1, 7, {{G("1.3.02"), interest}}, A("3.3.01"));
}

// Company goes first, since the later steps need its charts. Afterwards the builder is left empty,
// so it can be called once only.
GeneratedCompany SampleBuilder::Build() {
  Company();
  Users();
  OpeningBalances();
  Plans();
  // Month 13, for example, gives 2025 + 13 / 12 = 2026 and 1 + 13 % 12 = 2, February 2026.
  for (int i = 0; i < kSampleMonths; ++i) Month(kSampleFirstYear + i / 12, 1 + i % 12);
  return {std::move(f_), std::move(book_)};
}

}  // namespace

// A new builder for each call, so that counters and generator start afresh.
GeneratedCompany SampleCompany(const std::string& name) { return SampleBuilder(name).Build(); }

}  // namespace vq::gen
