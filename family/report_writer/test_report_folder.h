// For tests: a machine root of the test's own whose registry names a report folder
// ("C:\VQ\Relatorios\", created), and helpers to put model files into it and to see
// which files it holds.
//
// REQUIRES: one at a time per process (the machine root is process-wide).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "family/report_writer/report_model.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace vq::report_writer {

class TestReportFolder {
 public:
  static constexpr const char* kWindowsFolder = "C:\\VQ\\Relatorios";

  explicit TestReportFolder(bool create = true) {
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", kWindowsFolder);
    if (create) std::filesystem::create_directories(Host());
  }

  const vq::test::ScopedMachineRoot& Root() const { return root_; }
  std::filesystem::path Host() const { return root_.DriveC() / "VQ" / "Relatorios"; }

  // Writes a model of these fields (captions "Campo <id>") under the bare name.
  void PutModel(const std::string& name, const std::vector<USHORT>& fields, const std::string& title = "") const {
    ReportModel model;
    model.title = title;
    for (USHORT id : fields) model.fields.push_back({id, "Campo " + std::to_string(id)});
    WriteReportModel(std::string(kWindowsFolder) + "\\" + name, model);
  }

  // The names of the files in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Host(), ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  vq::test::ScopedMachineRoot root_;
};

}  // namespace vq::report_writer
