// gen_empresa: writes and registers the companies of the demo and the benchmarks.
//
//   gen_empresa sample NAME [FOLDER]   the sample company (two branches, 24 months,
//                                      its budget written through VEKSRV)
//   gen_empresa large NAME [FOLDER]    the large company (5,024 accounts, 1,000,000
//                                      entries over 60 months, its budget of some
//                                      4,900 lines a kind written through VEKSRV)
//   gen_empresa check NAME             reads the company's fixture and says what is
//                                      wrong with it, if anything
//
// FOLDER is the company's Windows folder, by default C:\VQ\Empresas\NAME; each
// module gets its own folder under it; the company's entry files and budget are
// written afresh. The machine is the one VQ_ROOT names; VEKSRV and the family's
// stand-in servers must be registered there for the budget.
// The exit code is 0 on success.
#include <cstdio>
#include <cstring>
#include <string>

#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "tools/gen_empresa/budget_writer.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_budget.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/gen_empresa/sample_company.h"

namespace {

using vq::platform::Utf8FromCp1252;

int Usage() {
  std::fprintf(stderr, "usage: gen_empresa sample|large NAME [FOLDER]\n       gen_empresa check NAME\n");
  return 2;
}

void PrintSummary(const vq::family::CompanyFixture& f, const std::string& name, const std::string& root) {
  std::size_t settlements = 0;
  for (const vq::family::Title& t : f.titles) settlements += t.settlements.size();
  std::printf("Company %s: %s\n", Utf8FromCp1252(name).c_str(), Utf8FromCp1252(f.info.legal_name).c_str());
  std::printf("  registered under HKLM\\SOFTWARE\\VQ Davevuzi\\Empresas\\%s, folders %s\\{ZB,CN,FN,OR}\\\n",
              Utf8FromCp1252(name).c_str(), Utf8FromCp1252(root).c_str());
  std::printf("  fixture in %s\n", vq::family::CompanyCatalog::ModuleFolder(name, "ZB").c_str());
  std::printf("  %zu accounting accounts, %zu managerial accounts, %zu branches, %zu users\n",
              f.accounting.accounts.size(), f.managerial.accounts.size(), f.branches.size(), f.users.size());
  std::printf("  %zu titles with %zu settlements, %zu treasury entries, %zu opening balances, %zu alternative plans\n",
              f.titles.size(), settlements, f.treasury.size(), f.opening_balances.size(), f.plans.size());
}

// Writes the months; prints the totals or the first failure (which does not
// stop the company's registration).
template <class ForEachMonth>
void WriteEntries(const std::string& name, ForEachMonth for_each_month) {
  std::size_t months = 0, entries = 0, apportionments = 0;
  std::string error = vq::gen::ClearEntryFiles(name);
  for_each_month([&](std::uint16_t month, const vq::gen::MonthEntries& m) {
    if (!error.empty()) return;
    error = vq::gen::WriteMonthFiles(name, month, m);
    if (!error.empty()) return;
    ++months;
    entries += m.entries.size();
    apportionments += m.apportionments.size();
  });
  if (!error.empty()) {
    std::printf("  entry files: %s\n", error.c_str());
  } else {
    std::printf("  %zu months of entry files in %s: %zu entries, %zu apportionments\n", months,
                vq::family::CompanyCatalog::ModuleFolder(name, "CN").c_str(), entries, apportionments);
  }
}

// The budget lines by competence and by cash, through a VEKSRV the COM runtime
// starts; prints what it wrote or why it could not.
using BudgetPlan = std::vector<vq::gen::BudgetLine> (*)(const vq::family::CompanyFixture&, BYTE kind);

void WriteBudgets(const std::string& name, const vq::family::CompanyFixture& fixture, BudgetPlan plan_of,
                  int months) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  std::string error = vq::gen::ClearBudgetFiles(name);
  std::size_t lines[2] = {0, 0};
  for (BYTE kind : {BYTE{0}, BYTE{1}}) {
    if (!error.empty()) break;
    std::vector<vq::gen::BudgetLine> plan = plan_of(fixture, kind);
    error = vq::gen::WriteBudget(name, 1, kind, plan);
    lines[kind] = plan.size();
  }
  CoUninitialize();
  if (!error.empty()) {
    std::printf("  budget lines: %s (is VEKSRV registered? run VEKSRV -RegServer)\n", error.c_str());
  } else {
    std::printf("  %zu budget lines by competence and %zu by cash, %d months each, written through VEKSRV in %s\n",
                lines[0], lines[1], months, vq::family::CompanyCatalog::ModuleFolder(name, "OR").c_str());
  }
}

int Generate(const std::string& kind, const std::string& name, const std::string& root) {
  vq::family::CompanyFixture fixture;
  vq::gen::EntryBook sample_entries;
  if (kind == "sample") {
    vq::gen::GeneratedCompany c = vq::gen::SampleCompany(name);
    fixture = std::move(c.fixture);
    sample_entries = std::move(c.entries);
  } else {
    fixture = vq::gen::LargeCompany(name);
  }
  std::string error = vq::family::RegisterCompany(name, root, fixture);
  if (!error.empty()) {
    std::fprintf(stderr, "gen_empresa: %s\n", error.c_str());
    return 1;
  }
  PrintSummary(fixture, name, root);
  if (kind == "sample") {
    WriteEntries(name, [&](auto each) {
      for (const auto& [month, m] : sample_entries.months()) each(month, m);
    });
  } else {
    WriteEntries(name, [&](auto each) { vq::gen::LargeCompanyEntries(fixture, each); });
  }
  if (kind == "sample") {
    WriteBudgets(name, fixture, vq::gen::SampleBudget, vq::gen::kSampleMonths);
  } else {
    WriteBudgets(name, fixture, vq::gen::LargeBudget, vq::gen::kLargeMonths);
  }
  return 0;
}

int Check(const std::string& name) {
  std::shared_ptr<const vq::family::CompanyFixture> fixture;
  std::string error;
  if (FAILED(vq::family::CompanyCatalog::Instance().Find(name, &fixture, &error))) {
    std::fprintf(stderr, "gen_empresa: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: the fixture in %s reads without errors\n", name.c_str(), fixture->folder.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string kind = argv[1];
  std::string name = vq::platform::Cp1252FromUtf8(argv[2]);
  if (kind == "check") return argc == 3 ? Check(name) : Usage();
  if ((kind != "sample" && kind != "large") || argc > 4) return Usage();
  std::string root = argc == 4 ? vq::platform::Cp1252FromUtf8(argv[3]) : "C:\\VQ\\Empresas\\" + name;
  return Generate(kind, name, root);
}
