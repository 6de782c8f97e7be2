// report_snapshot: writes every report, budget line and realised balance that
// the sample company and the large company give into a folder, so that the
// outputs of two builds can be compared byte for byte:
//
//   report_snapshot FOLDER [sample] [large]     (both when none is named)
//   diff -r FOLDER_OF_ONE_BUILD FOLDER_OF_THE_OTHER
//
// Each company is written afresh into a temporary machine root of the
// program's own (removed at the end); the family's servers are served
// in-process. The exit code is 0 when every company was written.
#include <cstdio>
#include <memory>
#include <string>

#include "family/family_class_table.h"
#include "foundation/dates/mes_ano.h"
#include "platform/com/com.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/budget_plan.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_budget.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/gen_empresa/sample_company.h"
#include "tools/report_snapshot/snapshot_company.h"

namespace {

using vq::snapshot::CompanyData;

std::string Sample(const std::string& folder) {
  CompanyData c;
  c.name = "AMOSTRA";
  vq::gen::GeneratedCompany gerada = vq::gen::SampleCompany(c.name);
  c.fixture = std::move(gerada.fixture);
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) c.budget[tipo] = vq::gen::SampleBudget(c.fixture, tipo);
  c.first_month = MesAnoComoMA(1, vq::gen::kSampleFirstYear);
  c.months = vq::gen::kSampleMonths;
  std::string erro = vq::snapshot::WriteCompany(c, [&] {
    for (const auto& [mes, m] : gerada.entries.months())
      if (std::string e = vq::gen::WriteMonthFiles(c.name, mes, m); !e.empty()) return e;
    return std::string();
  });
  return erro.empty() ? vq::snapshot::WriteSnapshot(c, folder) : erro;
}

std::string Large(const std::string& folder) {
  CompanyData c;
  c.name = "GRANDE";
  c.fixture = vq::gen::LargeCompany(c.name);
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) c.budget[tipo] = vq::gen::LargeBudget(c.fixture, tipo);
  c.first_month = MesAnoComoMA(1, vq::gen::kLargeFirstYear);
  c.months = vq::gen::kLargeMonths;
  std::string erro = vq::snapshot::WriteCompany(c, [&] {
    std::string e;
    vq::gen::LargeCompanyEntries(c.fixture, [&](std::uint16_t mes, const vq::gen::MonthEntries& m) {
      if (e.empty()) e = vq::gen::WriteMonthFiles(c.name, mes, m);
    });
    return e;
  });
  return erro.empty() ? vq::snapshot::WriteSnapshot(c, folder) : erro;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: report_snapshot FOLDER [sample] [large]\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool sample = argc == 2, large = argc == 2;
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "sample") {
      sample = true;
    } else if (name == "large") {
      large = true;
    } else {
      std::fprintf(stderr, "report_snapshot: no company %s\n", argv[i]);
      return 2;
    }
  }
  int status = 0;
  auto write = [&](const char* name, std::string (*company)(const std::string&)) {
    vq::test::ScopedMachineRoot root;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::string error;
    {
      vq::family::InProcessFamilyServers servers;
      error = servers.result() == S_OK ? company(folder) : "the family's servers could not be registered";
    }
    CoUninitialize();
    std::printf("%s: %s\n", name, error.empty() ? "written" : error.c_str());
    if (!error.empty()) status = 1;
  };
  if (sample) write("sample", Sample);
  if (large) write("large", Large);
  return status;
}
