/*
 * Generates the large company in two separate steps. The first builds the charts, branches,
 * titles, treasury entries and opening balances as a fixture; the second draws the accounting
 * entries from that fixture's charts and hands them over a month at a time. Each step seeds its
 * own random source from the company's name, so a change in the draws of one does not shift the
 * other. Within a step, an added, removed or reordered draw changes the data that follows it.
 */
#include "tools/gen_empresa/large_company.h"

#include <cstdio>

#include "foundation/dates/mes_ano.h"
#include "tools/gen_empresa/chart_builder.h"
#include "tools/gen_empresa/random_source.h"

namespace vq::gen {
namespace {

using vq::family::AccountSplit;
using vq::family::ManagerialSplit;

// Formats may use fewer than four numbers; snprintf evaluates and ignores the surplus arguments.
std::string Code(const char* format, int a, int b = 0, int c = 0, int d = 0) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

std::vector<ChartRow> AccountingRows() {
  static const char* const kGroups[] = {"ATIVO", "PASSIVO", "RECEITAS", "DESPESAS"};
  std::vector<ChartRow> rows;
  for (int g = 1; g <= 4; ++g) {
    rows.push_back({Code("%d", g), kGroups[g - 1]});
    for (int s = 1; s <= 5; ++s) {
      rows.push_back({Code("%d.%d", g, s), std::string(kGroups[g - 1]) + " " + Code("%d.%d", g, s)});
      for (int t = 1; t <= 10; ++t) {
        rows.push_back({Code("%d.%d.%02d", g, s, t), Text("GRUPO ") + Code("%d.%d.%02d", g, s, t)});
        for (int a = 1; a <= 24; ++a) rows.push_back({Code("%d.%d.%02d.%03d", g, s, t, a), Text("Conta analítica ") + Code("%d.%d.%02d.%03d", g, s, t, a)});
      }
    }
  }
  return rows;
}

// One root, 10 units and 100 cost centres make 111 rows, coded to fit the mask 9.99.99.
std::vector<ChartRow> ManagerialRows() {
  std::vector<ChartRow> rows = {{"1", Text("RESULTADO GERENCIAL")}};
  for (int u = 1; u <= 10; ++u) {
    rows.push_back({Code("1.%02d", u), Text("UNIDADE ") + Code("%02d", u)});
    for (int c = 1; c <= 10; ++c) rows.push_back({Code("1.%02d.%02d", u, c), Text("Centro de custo ") + Code("%02d.%02d", u, c)});
  }
  return rows;
}

// Takes the year first, the reverse of the argument order of the function it calls.
std::uint16_t Day(int year, int month, int day) {
  return DiaMesAnoComoDMA(static_cast<WORD>(day), static_cast<WORD>(month), static_cast<WORD>(year));
}

// The analytic accounts of a group ('1' to '4').
std::vector<std::uint32_t> Analytic(const vq::family::Chart& chart, char group) {
  std::vector<std::uint32_t> out;
  for (const vq::family::ChartAccount& a : chart.accounts)
    if (a.kind == 'A' && a.Group() == group) out.push_back(a.number);
  return out;
}

std::vector<std::uint32_t> AnalyticAll(const vq::family::Chart& chart) {
  std::vector<std::uint32_t> out;
  for (const vq::family::ChartAccount& a : chart.accounts)
    if (a.kind == 'A') out.push_back(a.number);
  return out;
}

// Needs a non-empty list: with no items the upper limit would be -1. The result refers to an
// element of the list, so it lasts only as long as the list does.
template <class T>
const T& Pick(RandomSource& r, const std::vector<T>& items) {
  return items[static_cast<std::size_t>(r.Between(0, static_cast<std::int64_t>(items.size()) - 1))];
}

// Splits an amount into one to three shares that add up to it exactly. Centres are drawn
// independently, so the same one may appear twice.
std::vector<ManagerialSplit> Apportion(RandomSource& r, const std::vector<std::uint32_t>& centers, std::int64_t amount) {
  int parts = static_cast<int>(r.Between(1, 3));
  std::vector<ManagerialSplit> out;
  std::int64_t left = amount;
  for (int i = 0; i < parts; ++i) {
    // Shares are rounded down to a multiple of 100 and the last one takes the remainder: 1000000
    // in three parts gives 333300, 333300 and 333400.
    std::int64_t share = i + 1 == parts ? left : amount / parts / 100 * 100;
    out.push_back({Pick(r, centers), share});
    left -= share;
  }
  return out;
}

}  // namespace

vq::family::CompanyFixture LargeCompany(const std::string& name) {
  RandomSource random(0x1A26E ^ std::hash<std::string>{}(name));
  vq::family::CompanyFixture f;
  f.info.name = name;
  f.info.legal_name = Text("Grande Empresa de Testes S.A.");
  f.info.accounting_first_day = Day(kLargeFirstYear, 1, 1);
  f.info.accounting_last_day = Day(2026, 12, 31);
  f.info.financial_first_day = f.info.accounting_first_day;
  f.info.financial_last_day = f.info.accounting_last_day;
  f.info.listing_first_day = f.info.accounting_first_day;
  f.info.listing_last_day = f.info.accounting_last_day;
  f.accounting = BuildChart(AccountingRows(), {{'1', {'D', true, "9.9.99.999"}},
                                               {'2', {'C', true, "9.9.99.999"}},
                                               {'3', {'C', false, "9.9.99.999"}},
                                               {'4', {'D', false, "9.9.99.999"}}});
  f.managerial = BuildChart(ManagerialRows(), {{'1', {'D', false, "9.99.99"}}});
  // Numbers 1 to 5 match the range from which titles, treasury entries, opening balances and
  // accounting entries draw their branch.
  for (std::uint16_t b = 1; b <= 5; ++b) f.branches.push_back({b, static_cast<std::uint16_t>(b * 10), Text("Filial ") + std::to_string(b), ""});
  vq::family::User supervisor;
  supervisor.code = 1;
  supervisor.name = Text("Supervisor");
  supervisor.login = "SUPERVISOR";
  supervisor.supervisor = true;
  supervisor.rights = {{"OR", {1, 2, 3, 4}}, {"ZB", {2, 3, 8, 9, 30, 31, 33, 42}}};
  f.users = {supervisor};

  std::vector<std::uint32_t> revenue = Analytic(f.accounting, '3'), expense = Analytic(f.accounting, '4');
  std::vector<std::uint32_t> centers = AnalyticAll(f.managerial), assets = Analytic(f.accounting, '1');
  std::uint16_t first = f.info.accounting_first_day, last = f.info.accounting_last_day;
  for (std::uint32_t id = 1; id <= 4000; ++id) {
    vq::family::Title t;
    t.id = id;
    // Odd ids become R titles on revenue accounts and even ids P titles on expense accounts, 2,000
    // of each.
    t.type = id % 2 ? 'R' : 'P';
    t.branch = static_cast<std::uint16_t>(random.Between(1, 5));
    // Stopping 40 days before the end keeps the due date, 30 days after issue, inside the period,
    // and with it the settlement made on that date.
    t.issue_date = static_cast<std::uint16_t>(random.Between(first, last - 40));
    t.due_date = static_cast<std::uint16_t>(t.issue_date + 30);
    t.competence_date = t.issue_date;
    t.document = (t.type == 'R' ? "NF " : "FAT ") + std::to_string(id);
    int splits = static_cast<int>(random.Between(1, 3));
    for (int s = 0; s < splits; ++s) {
      std::int64_t amount = random.Between(1000, 2000000) * 100;
      // Braced initialisers are evaluated from left to right, so the account is drawn before the
      // apportionment. Passing the same values as ordinary function arguments would leave that
      // order open.
      t.splits.push_back({Pick(random, t.type == 'R' ? revenue : expense), amount, 0, 0, "", Apportion(random, centers, amount)});
      // The title's amount is built up from its splits, so the two agree whatever was drawn.
      t.amount += amount;
    }
    // About four titles in five are settled in full on their due date; the others get no
    // settlement and remain open.
    if (random.Chance(80)) {
      vq::family::Settlement s;
      s.id = id;
      s.date = t.due_date;
      s.amount = t.amount;
      t.settlements.push_back(s);
    }
    f.titles.push_back(std::move(t));
  }
  for (std::uint32_t id = 1; id <= 1200; ++id) {
    vq::family::TreasuryEntry e;
    e.id = id;
    e.date = static_cast<std::uint16_t>(random.Between(first, last));
    e.branch = static_cast<std::uint16_t>(random.Between(1, 5));
    e.amount = random.Between(1000, 500000) * 100;
    e.from_account = Pick(random, assets);
    // A single split carries the whole amount, and its managerial shares add up to the same
    // figure.
    e.splits = {{Pick(random, expense), e.amount, 0, 0, "", Apportion(random, centers, e.amount)}};
    f.treasury.push_back(std::move(e));
  }
  // Accounts and branches are drawn independently, so a pair may occur more than once among the
  // 200 balances.
  for (int i = 0; i < 200; ++i)
    f.opening_balances.push_back({Pick(random, assets), static_cast<std::uint16_t>(random.Between(1, 5)),
                                  random.Between(1000, 10000000) * 100, 0});
  return f;
}

// Calls back once for each month, in date order. The entries passed belong to the book, which is
// cleared before the next month is built, so the callback has to copy whatever it wants to keep.
void LargeCompanyEntries(const vq::family::CompanyFixture& f,
                         const std::function<void(std::uint16_t month, const MonthEntries& entries)>& each) {
  RandomSource random(0xE27B1E5 ^ std::hash<std::string>{}(f.info.name));
  std::vector<std::uint32_t> all = AnalyticAll(f.accounting), centers = AnalyticAll(f.managerial);
  EntryBook book;
  for (int m = 0; m < kLargeMonths; ++m) {
    int year = kLargeFirstYear + m / 12, month = 1 + m % 12;
    // Months that come first take the remainder: 1,000,000 entries over 60 months leave 40, so 40
    // months get 16,667 entries and the last 20 get 16,666.
    long count = kLargeEntries / kLargeMonths + (m < kLargeEntries % kLargeMonths ? 1 : 0);
    // Emptying the book here keeps a single month in memory at a time.
    book.Clear();
    for (long i = 0; i < count; ++i) {
      // Days stop at 28, which exists in every month, February included.
      std::uint16_t day = Day(year, month, static_cast<int>(random.Between(1, 28)));
      // The two draws are independent, so an entry may debit and credit the same account.
      std::uint32_t debit = Pick(random, all), credit = Pick(random, all);
      std::int64_t amount = random.Between(1000, 5000000) * 100;
      auto branch = static_cast<std::int16_t>(random.Between(1, 5));
      auto code = static_cast<std::int16_t>(random.Between(1, 20));
      // About one entry in five gets managerial shares, which are tied to its debit account
      // through the last argument.
      if (random.Chance(20)) {
        book.Add(day, debit, credit, amount, branch, code, Apportion(random, centers, amount), debit);
      } else {
        book.Add(day, debit, credit, amount, branch, code);
      }
    }
    std::uint16_t month_number = MesAnoComoMA(static_cast<WORD>(month), static_cast<WORD>(year));
    // The lookup by at() relies on the book filing entries under the month of their day; it would
    // throw for a month that received none.
    each(month_number, book.months().at(month_number));
  }
}

}  // namespace vq::gen
