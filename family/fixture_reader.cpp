/*
 * Loads a company fixture from a folder of JSON files. LoadCompanyFixture passes each file through
 * ReadFile to its reader, which wraps the document in JsonFields to fetch values within given
 * lengths and ranges, and fills only its own part of the fixture. A chart is checked as soon as it
 * is read, while references between files wait for CheckReferences after the last file. Errors
 * travel as exceptions up to LoadCompanyFixture, which turns them into a null fixture and an error
 * text.
 */
#include "family/fixture_reader.h"

#include <algorithm>
#include <set>

#include "family/family_records.h"
#include "family/fixture_checks.h"
#include "family/json_fields.h"

namespace vq::family {

using nlohmann::json;

// LoadCompanyFixture picks files by index, so the order here and the calls there must change
// together; 1 and 2 are the two charts, both read by ReadChart.
const char* const kFixtureFiles[10] = {
    "company.json",  "accounting_chart.json", "managerial_chart.json", "branches.json",          "users.json",
    "titles.json",   "treasury.json",         "opening_balances.json", "alternative_plans.json", "relationships.json",
};

namespace {

constexpr std::int64_t kMaxAccount = 0xFFFFFF;

// Every element of the list under `key`, with its place for messages.
template <class Fn>
void ForEach(const JsonFields& f, const char* key, bool required, Fn fn) {
  // An element's place is the key and a zero-based index, such as "titles[2]" for the third title,
  // so a message about a nested field leads back to its element.
  const json& list = f.Array(key, required);
  for (std::size_t i = 0; i < list.size(); ++i) fn(f.Child(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
}

// An absent period leaves both days as they were. Equal days make a period of one day; only a last
// day before the first is refused.
void ReadPeriod(const JsonFields& f, const char* key, std::uint16_t* first, std::uint16_t* last) {
  if (!f.Has(key)) return;
  JsonFields p = f.Child(f.Object(key), key);
  *first = p.Date("first_day");
  *last = p.Date("last_day");
  if (*last < *first) p.Fail("last_day", "comes before first_day");
}

void ReadCompany(const std::string& path, const json& doc, CompanyInfo* info) {
  JsonFields f(path, doc, "");
  info->name = f.Text("name", 60);
  info->legal_name = f.Text("legal_name", 100, false, info->name);
  info->test_enter = f.Flag("test_enter", true);
  info->four_digit_years = f.Flag("four_digit_years", true);
  // Without a "systems" object the four settings keep the initial values of CompanyInfo; the
  // fallbacks below serve only for single keys missing inside the object.
  if (f.Has("systems")) {
    JsonFields s = f.Child(f.Object("systems"), "systems");
    info->accounting = s.Flag("accounting", true);
    info->cash = s.Flag("cash", true);
    info->competence = s.Flag("competence", true);
    info->managerial = s.Letter("managerial", "SN", 'N');
  }
  ReadPeriod(f, "accounting_period", &info->accounting_first_day, &info->accounting_last_day);
  ReadPeriod(f, "financial_period", &info->financial_first_day, &info->financial_last_day);
  ReadPeriod(f, "listing_period", &info->listing_first_day, &info->listing_last_day);
}

void ReadChart(const std::string& path, const json& doc, Chart* chart) {
  JsonFields f(path, doc, "");
  const json& groups = f.Object("groups");
  for (auto it = groups.begin(); it != groups.end(); ++it) {
    // size() counts bytes, so an accented letter, two bytes in UTF-8, is refused as well. The test
    // also lets it.key()[0] below stand for the whole key.
    if (it.key().size() != 1) f.Fail("groups", "a group is named by one character, not \"" + it.key() + "\"");
    JsonFields g = f.Child(it.value(), "groups." + it.key());
    ChartGroup group;
    group.nature = g.Letter("nature", "DC", 'D');
    group.balance = g.Flag("balance", false);
    group.mask = g.Text("mask", 27, false);
    chart->groups[it.key()[0]] = group;
  }
  ForEach(f, "accounts", true, [&](const JsonFields& a) {
    ChartAccount account;
    account.number = static_cast<std::uint32_t>(a.Integer("number", 1, kMaxAccount));
    account.parent = static_cast<std::uint32_t>(a.Integer("parent", 0, kMaxAccount, false));
    // The account record holds 31 characters; the chart's listings pack the first
    // 28, so longer ones may share their packed form.
    account.classification = a.Text("classification", sizeof(_RegContaPS::szClassificacao) - 1);
    account.name = a.Text("name", 49);
    account.kind = a.Letter("kind", "TAGS", 'A');
    // Each fallback uses a field read above, so the order matters: account 152 with neither code
    // given gets "152" for both. The largest number has eight digits and fits the ten characters
    // of a code.
    account.code = a.Text("code", 10, false, std::to_string(account.number));
    account.short_code = a.Text("short_code", 12, false, account.code);
    account.side = a.Letter("side", "CD", 0);
    account.nature = a.Letter("nature", "CD", 0);
    account.zero_suppress = a.Flag("zero_suppress", false);
    // The sort and the parent test of CheckChart presume well-formed groups, so a bad
    // classification stops here, where the message can also name the account's place in the list.
    if (!ValidClassification(account.classification))
      a.Fail("classification", "\"" + account.classification + "\" should be digits separated by single dots");
    chart->accounts.push_back(std::move(account));
  });
  // Runs once the list is complete, because a parent may stand after its children in the file.
  CheckChart(path, chart);
}

void ReadBranches(const std::string& path, const json& doc, std::vector<Branch>* branches) {
  JsonFields f(path, doc, "");
  ForEach(f, "branches", true, [&](const JsonFields& b) {
    Branch branch;
    branch.number = static_cast<std::uint16_t>(b.Integer("number", 1, 999));
    branch.code = static_cast<std::uint16_t>(b.Integer("code", 0, 65535, false, branch.number));
    branch.name = b.Text("name", 41);
    branch.tax_number = b.Text("tax_number", 18, false);
    branches->push_back(std::move(branch));
  });
  // Once sorted, the branch at index i must have number i + 1. With 1, 2 and 4, index 2 holds 4
  // where 3 is due, and the message calls number 3 missing. An empty list passes.
  std::sort(branches->begin(), branches->end(), [](const Branch& x, const Branch& y) { return x.number < y.number; });
  for (std::size_t i = 0; i < branches->size(); ++i) {
    if ((*branches)[i].number != i + 1)
      throw FixtureError(path + ": branches should be numbered 1 to " + std::to_string(branches->size()) +
                         " without gaps or repeats; number " + std::to_string(i + 1) + " is " +
                         ((*branches)[i].number > i + 1 ? "missing" : "repeated"));
  }
}

void ReadUsers(const std::string& path, const json& doc, std::vector<User>* users) {
  JsonFields f(path, doc, "");
  ForEach(f, "users", true, [&](const JsonFields& u) {
    User user;
    user.code = static_cast<std::uint16_t>(u.Integer("code", 1, 65535));
    user.name = u.Text("name", 40);
    // Falls back to the start of the name, cut to 20 because a name may be twice as long as a
    // login.
    user.login = u.Text("login", 20, false, user.name.substr(0, 20));
    user.password_digest = u.Text("password_digest", 32, false);
    if (u.Has("password")) u.Fail("password", "a fixture keeps only password_digest, never a password");
    user.supervisor = u.Flag("supervisor", false);
    const json& rights = u.Object("rights");
    for (auto it = rights.begin(); it != rights.end(); ++it) {
      if (it.key().size() != 2 || !it.value().is_array())
        u.Fail("rights", "should map two-letter system codes to lists of option numbers");
      for (const json& option : it.value()) {
        if (!option.is_number_integer()) u.Fail("rights." + it.key(), "should list whole numbers");
        // The entry for a system code comes into being with its first option, so a code mapped to
        // an empty list leaves nothing in user.rights.
        user.rights[it.key()].push_back(option.get<int>());
      }
    }
    if (u.Has("branches")) {
      // Done before the loop so that an empty list stays distinct from an absent one: the first
      // gives the user a list without branches, the second leaves `branches` unset, and
      // CheckReferences skips such a user.
      user.branches.emplace();
      for (const json& b : u.Array("branches")) {
        // The type is tested before get<int>, which would throw the JSON library's own error on
        // text. Whether the branch exists is checked later, in CheckReferences.
        if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 999)
          u.Fail("branches", "should list branch numbers 0 to 999");
        user.branches->push_back(static_cast<std::uint16_t>(b.get<int>()));
      }
    }
    for (const json& c : u.Array("restricted_codes")) {
      if (!c.is_number_integer() || c.get<int>() < 1 || c.get<int>() > 32767)
        u.Fail("restricted_codes", "should list entry codes 1 to 32767");
      user.restricted_codes.push_back(static_cast<std::uint16_t>(c.get<int>()));
    }
    users->push_back(std::move(user));
  });
}

// Shared by titles, their settlements and treasury entries. Branch 0, the fallback, marks a split
// that names none, for which the records carry the branch of the title or entry. Accounts are
// looked up later, in CheckReferences.
std::vector<AccountSplit> ReadSplits(const JsonFields& f) {
  std::vector<AccountSplit> splits;
  ForEach(f, "splits", false, [&](const JsonFields& s) {
    AccountSplit split;
    split.account = static_cast<std::uint32_t>(s.Integer("account", 1, kMaxAccount));
    split.amount = s.Amount("amount");
    split.branch = static_cast<std::uint16_t>(s.Integer("branch", 0, 999, false));
    split.code = static_cast<std::uint16_t>(s.Integer("code", 0, 65535, false));
    split.text = s.Text("text", 200, false);
    ForEach(s, "managerial", false, [&](const JsonFields& m) {
      split.managerial.push_back({static_cast<std::uint32_t>(m.Integer("account", 1, kMaxAccount)), m.Amount("amount")});
    });
    splits.push_back(std::move(split));
  });
  return splits;
}

void ReadTitles(const std::string& path, const json& doc, std::vector<Title>* titles) {
  JsonFields f(path, doc, "");
  ForEach(f, "titles", true, [&](const JsonFields& t) {
    Title title;
    title.id = static_cast<std::uint32_t>(t.Integer("id", 1, 0xFFFFFFFF));
    title.type = t.Letter("type", "RP", 'R');
    title.person = static_cast<std::uint32_t>(t.Integer("person", 0, 0xFFFFFFFF, false));
    // The limits of 19 here and 59 below leave one byte for a terminating zero in the 20 and 60
    // character fields of _REG_TITULOPS.
    title.document = t.Text("document", 19, false);
    title.history = t.Text("history", 59, false);
    // A title that names no branch gets branch 1, which CheckReferences then looks up, so such
    // titles need a branches.json that holds it.
    title.branch = static_cast<std::uint16_t>(t.Integer("branch", 0, 999, false, 1));
    title.amount = t.Amount("amount");
    // Read before the other two dates, which fall back to it when absent.
    title.issue_date = t.Date("issue_date");
    title.due_date = t.Has("due_date") ? t.Date("due_date") : title.issue_date;
    title.competence_date = t.Has("competence_date") ? t.Date("competence_date") : title.issue_date;
    title.flagged = t.Flag("flagged", false);
    title.splits = ReadSplits(t);
    ForEach(t, "settlements", false, [&](const JsonFields& s) {
      Settlement settlement;
      settlement.id = static_cast<std::uint32_t>(s.Integer("id", 1, 0xFFFFFFFF));
      settlement.date = s.Date("date");
      settlement.amount = s.Amount("amount");
      settlement.interest = s.Amount("interest", false);
      settlement.fine = s.Amount("fine", false);
      settlement.correction = s.Amount("correction", false);
      settlement.expenses = s.Amount("expenses", false);
      settlement.splits = ReadSplits(s);
      title.settlements.push_back(std::move(settlement));
    });
    // Settlement sequences and iQtdeBaixas are 16 bits wide: the 65536th settlement of a title
    // would wrap to sequence 0, though sequences start at 1.
    if (title.settlements.size() > 65535) t.Fail("settlements", "holds more than 65535 settlements");
    titles->push_back(std::move(title));
  });
}

void ReadTreasury(const std::string& path, const json& doc, std::vector<TreasuryEntry>* entries) {
  JsonFields f(path, doc, "");
  ForEach(f, "entries", true, [&](const JsonFields& e) {
    TreasuryEntry entry;
    entry.id = static_cast<std::uint32_t>(e.Integer("id", 1, 0xFFFFFFFF));
    entry.date = e.Date("date");
    entry.branch = static_cast<std::uint16_t>(e.Integer("branch", 0, 999, false, 1));
    entry.amount = e.Amount("amount");
    entry.history = e.Text("history", 33, false);
    // 0, the fallback, means that the entry lacks this side. The range is the full 32 bits of the
    // record's field, not kMaxAccount.
    entry.from_account = static_cast<std::uint32_t>(e.Integer("from_account", 0, 0xFFFFFFFF, false));
    entry.to_account = static_cast<std::uint32_t>(e.Integer("to_account", 0, 0xFFFFFFFF, false));
    // Goes unchanged into cSituacao, so a fixture can hold entries with 2 or 3, which callers
    // leave out.
    entry.status = static_cast<std::uint8_t>(e.Integer("status", 0, 255, false));
    entry.flagged = e.Flag("flagged", false);
    entry.splits = ReadSplits(e);
    entries->push_back(std::move(entry));
  });
}

void ReadOpeningBalances(const std::string& path, const json& doc, std::vector<OpeningBalance>* balances) {
  JsonFields f(path, doc, "");
  ForEach(f, "balances", true, [&](const JsonFields& b) {
    OpeningBalance balance;
    balance.account = static_cast<std::uint32_t>(b.Integer("account", 1, kMaxAccount));
    balance.branch = static_cast<std::uint16_t>(b.Integer("branch", 0, 999, false, 1));
    // Both sides are optional and are kept apart, with no netting of one against the other.
    balance.debit = b.Amount("debit", false);
    balance.credit = b.Amount("credit", false);
    balances->push_back(balance);
  });
}

void ReadPlans(const std::string& path, const json& doc, std::vector<AlternativePlan>* plans) {
  JsonFields f(path, doc, "");
  ForEach(f, "plans", true, [&](const JsonFields& p) {
    AlternativePlan plan;
    plan.id = static_cast<std::uint32_t>(p.Integer("id", 1, 0x7FFFFFFF));
    plan.name = p.Text("name", 49);
    if (p.Has("natures")) {
      const json& natures = p.Object("natures");
      for (auto it = natures.begin(); it != natures.end(); ++it) {
        if (it.key().size() != 1) p.Fail("natures", "a group is named by one character, not \"" + it.key() + "\"");
        // Anything but a string becomes empty text, so it fails the test below with a message that
        // names the group, instead of raising the library's type error.
        const std::string nature = it.value().is_string() ? it.value().get<std::string>() : "";
        if (nature != "D" && nature != "C") p.Fail("natures." + it.key(), "a nature is \"D\" or \"C\"");
        plan.natures[it.key()[0]] = nature[0];
      }
    }
    ForEach(p, "accounts", false, [&](const JsonFields& a) {
      PlanAccount account;
      account.id = static_cast<std::uint32_t>(a.Integer("id", 1, kMaxAccount));
      account.classification = a.Text("classification", 29, false);
      account.name = a.Text("name", 49);
      account.kind = a.Letter("kind", "TA", 'A');
      account.parent = static_cast<std::uint32_t>(a.Integer("parent", 0, kMaxAccount, false));
      ForEach(a, "links", false, [&](const JsonFields& l) {
        account.links.push_back({static_cast<std::uint32_t>(l.Integer("account", 1, kMaxAccount)),
                                 static_cast<std::uint16_t>(l.Integer("value", 0, 65535, false))});
      });
      plan.accounts.push_back(std::move(account));
    });
    plans->push_back(std::move(plan));
  });
}

void ReadRelationships(const std::string& path, const json& doc, std::vector<Relationship>* relationships) {
  JsonFields f(path, doc, "");
  ForEach(f, "relationships", true, [&](const JsonFields& r) {
    Relationship relationship;
    relationship.number = static_cast<std::uint16_t>(r.Integer("number", 1, 100));
    relationship.accounting_account = static_cast<std::uint32_t>(r.Integer("accounting_account", 1, kMaxAccount));
    relationship.managerial_account = static_cast<std::uint32_t>(r.Integer("managerial_account", 1, kMaxAccount));
    relationship.start_day = r.Date("start", false);
    relationships->push_back(relationship);
  });
  // Sorting brings equal numbers together for the neighbour check below. Unlike branches,
  // relationships may have gaps: 1 and 3 pass, 1 and 1 do not.
  std::sort(relationships->begin(), relationships->end(),
            [](const Relationship& x, const Relationship& y) { return x.number < y.number; });
  for (std::size_t i = 1; i < relationships->size(); ++i) {
    if ((*relationships)[i].number == (*relationships)[i - 1].number)
      throw FixtureError(path + ": relationship " + std::to_string((*relationships)[i].number) + " is repeated");
  }
}

// Reads one file of the folder into the fixture with `read`; absent optional
// files leave their part empty.
template <class Fn>
void ReadFile(const std::string& folder, const char* name, bool required, Fn read) {
  std::optional<json> doc = ReadJsonFile(folder, name, required);
  if (doc) read(folder + "/" + name, *doc);
}

}  // namespace

// Gives either a complete fixture with an empty error text, or a null one with the text of the
// first error; a partly filled fixture is never returned.
FixtureLoad LoadCompanyFixture(const std::string& folder) {
  auto fixture = std::make_shared<CompanyFixture>();
  fixture->folder = folder;
  try {
    ReadFile(folder, kFixtureFiles[0], true, [&](const auto& p, const auto& d) { ReadCompany(p, d, &fixture->info); });
    ReadFile(folder, kFixtureFiles[1], false, [&](const auto& p, const auto& d) { ReadChart(p, d, &fixture->accounting); });
    ReadFile(folder, kFixtureFiles[2], false, [&](const auto& p, const auto& d) { ReadChart(p, d, &fixture->managerial); });
    ReadFile(folder, kFixtureFiles[3], false, [&](const auto& p, const auto& d) { ReadBranches(p, d, &fixture->branches); });
    ReadFile(folder, kFixtureFiles[4], false, [&](const auto& p, const auto& d) { ReadUsers(p, d, &fixture->users); });
    ReadFile(folder, kFixtureFiles[5], false, [&](const auto& p, const auto& d) { ReadTitles(p, d, &fixture->titles); });
    ReadFile(folder, kFixtureFiles[6], false, [&](const auto& p, const auto& d) { ReadTreasury(p, d, &fixture->treasury); });
    ReadFile(folder, kFixtureFiles[7], false,
             [&](const auto& p, const auto& d) { ReadOpeningBalances(p, d, &fixture->opening_balances); });
    ReadFile(folder, kFixtureFiles[8], false, [&](const auto& p, const auto& d) { ReadPlans(p, d, &fixture->plans); });
    ReadFile(folder, kFixtureFiles[9], false,
             [&](const auto& p, const auto& d) { ReadRelationships(p, d, &fixture->relationships); });
    // Has to come last, as it needs both charts, the branch list and all documents in place. An
    // absent chart or branches.json leaves that part empty, so a document that names an account or
    // a nonzero branch from it is refused here.
    CheckReferences(*fixture);
  } catch (const FixtureError& e) {
    return {nullptr, e.what()};
  } catch (const std::exception& e) {
    // Other exceptions, such as those of the JSON library, do not carry the fixture's path, so the
    // folder is put in front; a FixtureError above keeps its own text.
    return {nullptr, folder + ": " + e.what()};
  }
  return {fixture, ""};
}

}  // namespace vq::family
