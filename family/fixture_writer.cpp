/*
 * Builds a JSON document for each part of a fixture and writes them one after the other into the
 * folder. SaveCompanyFixture first builds all ten documents, then WriteJson puts each under the
 * name at the same place in kFixtureFiles, stopping at the first failure. Amounts and days go out
 * as texts through FormatAmount and FormatDate, and names and other free texts are turned from
 * Windows-1252 into UTF-8. Several fields are left out when zero or empty, which fits JsonFields,
 * where an absent optional field gets a fallback.
 */
#include "family/fixture_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "family/fixture_reader.h"
#include "family/fixture_values.h"
#include "platform/text_encoding.h"

namespace vq::family {
namespace {

using nlohmann::json;
using vq::platform::Utf8FromCp1252;

// Tests neither day. The caller decides by the first day alone whether there is a period, so a set
// first day needs a valid last day with it.
json Period(std::uint16_t first, std::uint16_t last) {
  return json{{"first_day", FormatDate(first)}, {"last_day", FormatDate(last)}};
}

json CompanyJson(const CompanyInfo& i) {
  // A plain char would go out as its numeric code, so letters are wrapped in one-character
  // strings, the form JsonFields::Letter accepts. nlohmann::json makes an object of a braced list
  // when all its entries are pairs that start with a text.
  json j{{"name", Utf8FromCp1252(i.name)},
         {"legal_name", Utf8FromCp1252(i.legal_name)},
         {"test_enter", i.test_enter},
         {"four_digit_years", i.four_digit_years},
         {"systems",
          {{"accounting", i.accounting},
           {"cash", i.cash},
           {"competence", i.competence},
           {"managerial", std::string(1, i.managerial)}}}};
  // Day 0 stands for no period; ParseDate does not return it for any date.
  if (i.accounting_first_day) j["accounting_period"] = Period(i.accounting_first_day, i.accounting_last_day);
  if (i.financial_first_day) j["financial_period"] = Period(i.financial_first_day, i.financial_last_day);
  if (i.listing_first_day) j["listing_period"] = Period(i.listing_first_day, i.listing_last_day);
  return j;
}

// Serves both the accounting and the managerial chart. An account at the top is written with
// parent 0, while an unset mask, side or nature leaves no field.
json ChartJson(const Chart& c) {
  // Starts as an object so that a chart without groups gives {}; a default json value would go out
  // as null. The json::array() calls do the same for empty lists.
  json groups = json::object();
  for (const auto& [g, group] : c.groups) {
    json o{{"nature", std::string(1, group.nature)}, {"balance", group.balance}};
    if (!group.mask.empty()) o["mask"] = group.mask;
    groups[std::string(1, g)] = o;
  }
  json accounts = json::array();
  for (const ChartAccount& a : c.accounts) {
    json o{{"number", a.number},
           {"parent", a.parent},
           {"classification", a.classification},
           {"name", Utf8FromCp1252(a.name)},
           {"kind", std::string(1, a.kind)},
           {"code", Utf8FromCp1252(a.code)},
           {"short_code", Utf8FromCp1252(a.short_code)}};
    if (a.side) o["side"] = std::string(1, a.side);
    if (a.nature) o["nature"] = std::string(1, a.nature);
    if (a.zero_suppress) o["zero_suppress"] = true;
    accounts.push_back(std::move(o));
  }
  return json{{"groups", groups}, {"accounts", accounts}};
}

// Shared by titles, settlements and treasury entries. Branch 0 and code 0 count as not set and
// leave no field. Amounts are texts, so no decimal passes through a binary fraction: 105000
// becomes "10.50".
json SplitsJson(const std::vector<AccountSplit>& splits) {
  json list = json::array();
  for (const AccountSplit& s : splits) {
    json o{{"account", s.account}, {"amount", FormatAmount(s.amount)}};
    if (s.branch) o["branch"] = s.branch;
    if (s.code) o["code"] = s.code;
    if (!s.text.empty()) o["text"] = Utf8FromCp1252(s.text);
    if (!s.managerial.empty()) {
      json m = json::array();
      for (const ManagerialSplit& ms : s.managerial) m.push_back({{"account", ms.account}, {"amount", FormatAmount(ms.amount)}});
      o["managerial"] = std::move(m);
    }
    list.push_back(std::move(o));
  }
  return list;
}

json BranchesJson(const std::vector<Branch>& branches) {
  json list = json::array();
  for (const Branch& b : branches)
    list.push_back({{"number", b.number}, {"code", b.code}, {"name", Utf8FromCp1252(b.name)},
                    {"tax_number", b.tax_number}});
  return json{{"branches", list}};
}

json UsersJson(const std::vector<User>& users) {
  json list = json::array();
  for (const User& u : users) {
    json rights = json::object();
    for (const auto& [system, options] : u.rights) rights[system] = options;
    json o{{"code", u.code}, {"name", Utf8FromCp1252(u.name)}, {"login", Utf8FromCp1252(u.login)},
           {"password_digest", u.password_digest}, {"supervisor", u.supervisor}, {"rights", rights}};
    // A user with an empty branch list gets [] and one without a list gets no field, so the two
    // cases stay apart in the file. Restricted codes make no such difference: an empty list is
    // left out.
    if (u.branches) o["branches"] = *u.branches;
    if (!u.restricted_codes.empty()) o["restricted_codes"] = u.restricted_codes;
    list.push_back(std::move(o));
  }
  return json{{"users", list}};
}

json TitlesJson(const std::vector<Title>& titles) {
  json list = json::array();
  for (const Title& t : titles) {
    json settlements = json::array();
    for (const Settlement& s : t.settlements) {
      json o{{"id", s.id}, {"date", FormatDate(s.date)}, {"amount", FormatAmount(s.amount)}};
      // Charges of zero are left out, which loses nothing because JsonFields::Amount gives 0 for
      // an absent optional field. An interest of 100000 goes out as "10.00".
      if (s.interest) o["interest"] = FormatAmount(s.interest);
      if (s.fine) o["fine"] = FormatAmount(s.fine);
      if (s.correction) o["correction"] = FormatAmount(s.correction);
      if (s.expenses) o["expenses"] = FormatAmount(s.expenses);
      if (!s.splits.empty()) o["splits"] = SplitsJson(s.splits);
      settlements.push_back(std::move(o));
    }
    list.push_back({{"id", t.id},
                    {"type", std::string(1, t.type)},
                    {"person", t.person},
                    {"document", Utf8FromCp1252(t.document)},
                    {"history", Utf8FromCp1252(t.history)},
                    {"branch", t.branch},
                    {"amount", FormatAmount(t.amount)},
                    {"issue_date", FormatDate(t.issue_date)},
                    {"due_date", FormatDate(t.due_date)},
                    {"competence_date", FormatDate(t.competence_date)},
                    {"flagged", t.flagged},
                    {"splits", SplitsJson(t.splits)},
                    {"settlements", settlements}});
  }
  return json{{"titles", list}};
}

// Unlike in a split, a zero branch is written out here, and so are zero accounts.
json TreasuryJson(const std::vector<TreasuryEntry>& entries) {
  json list = json::array();
  for (const TreasuryEntry& e : entries)
    list.push_back({{"id", e.id},
                    {"date", FormatDate(e.date)},
                    {"branch", e.branch},
                    {"amount", FormatAmount(e.amount)},
                    {"history", Utf8FromCp1252(e.history)},
                    {"from_account", e.from_account},
                    {"to_account", e.to_account},
                    {"status", e.status},
                    {"flagged", e.flagged},
                    {"splits", SplitsJson(e.splits)}});
  return json{{"entries", list}};
}

// Debit and credit stay two amounts and are not netted; a side without a value goes out as "0.00".
json BalancesJson(const std::vector<OpeningBalance>& balances) {
  json list = json::array();
  for (const OpeningBalance& b : balances)
    list.push_back({{"account", b.account}, {"branch", b.branch}, {"debit", FormatAmount(b.debit)},
                    {"credit", FormatAmount(b.credit)}});
  return json{{"balances", list}};
}

json PlansJson(const std::vector<AlternativePlan>& plans) {
  json list = json::array();
  for (const AlternativePlan& p : plans) {
    json accounts = json::array();
    for (const PlanAccount& a : p.accounts) {
      json links = json::array();
      for (const PlanLink& l : a.links) links.push_back({{"account", l.account}, {"value", l.value}});
      json account = {{"id", a.id}, {"classification", a.classification}, {"name", Utf8FromCp1252(a.name)},
                      {"kind", std::string(1, a.kind)}, {"links", links}};
      // A top account has no parent field here, whereas ChartJson writes the 0.
      if (a.parent != 0) account["parent"] = a.parent;
      accounts.push_back(account);
    }
    json plan = {{"id", p.id}, {"name", Utf8FromCp1252(p.name)}, {"accounts", accounts}};
    if (!p.natures.empty()) {
      json natures = json::object();
      // JSON object keys must be texts, so the group letter becomes a one-character string as
      // well.
      for (const auto& [group, nature] : p.natures) natures[std::string(1, group)] = std::string(1, nature);
      plan["natures"] = natures;
    }
    list.push_back(plan);
  }
  return json{{"plans", list}};
}

json RelationshipsJson(const std::vector<Relationship>& relationships) {
  json list = json::array();
  for (const Relationship& r : relationships) {
    json o{{"number", r.number}, {"accounting_account", r.accounting_account}, {"managerial_account", r.managerial_account}};
    // Day 0 means that no start day is set.
    if (r.start_day) o["start"] = FormatDate(r.start_day);
    list.push_back(o);
  }
  return json{{"relationships", list}};
}

// `owner_only` for a file that holds password digests: no other user may read it,
// whatever the umask (also when it existed before).
bool WriteJson(const std::string& path, const json& value, bool owner_only) {
  // The text is made before the file is opened and emptied. dump throws on bytes that are not
  // valid UTF-8, and in that case the existing file keeps its content.
  const std::string text = value.dump(1, '\t') + "\n";
  // The mode given here counts only when the file is created, and the umask still reduces it.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, owner_only ? 0600 : 0666);
  if (fd < 0) return false;
  // Narrows a file that already existed, for example with 0644, before the first byte is written.
  // If that fails, the loop is skipped and no digest reaches the file.
  bool ok = !owner_only || ::fchmod(fd, 0600) == 0;
  // write may take only part of the text, so the loop goes on from the bytes done. An interrupted
  // call is repeated, and a result of 0 counts as failure, which keeps the loop from running
  // forever.
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // close stands first so that the descriptor is released even after a failed write. Its own
  // result counts too, since some write errors show up only there.
  return ::close(fd) == 0 && ok;
}

}  // namespace

std::string SaveCompanyFixture(const CompanyFixture& f, const std::string& folder) {
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, opening the first file fails
  // and the caller gets that path.
  std::filesystem::create_directories(folder, ec);
  // The order must match kFixtureFiles, because files[i] is written under name i. The two charts
  // have the same form, so swapping them would not show in the shape of the files.
  const json files[10] = {CompanyJson(f.info),        ChartJson(f.accounting),  ChartJson(f.managerial),
                          BranchesJson(f.branches),   UsersJson(f.users),       TitlesJson(f.titles),
                          TreasuryJson(f.treasury),   BalancesJson(f.opening_balances), PlansJson(f.plans),
                          RelationshipsJson(f.relationships)};
  for (int i = 0; i < 10; ++i) {
    std::string path = folder + "/" + kFixtureFiles[i];
    // string_view makes this a comparison of characters, not of pointers. After a failure the
    // files already written stay in their new state.
    if (!WriteJson(path, files[i], std::string_view(kFixtureFiles[i]) == "users.json")) return path + ": cannot be written";
  }
  return "";
}

}  // namespace vq::family
