#include "family/report_writer/report_names.h"

#include "family/report_writer/report_writer_errors.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/file.h"

namespace vq::report_writer {

namespace {

// The longest name a file system of the family's machines takes for one component.
constexpr std::size_t kLongestName = 255;

bool IsRefusedCharacter(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  if (name.find("..") != std::string_view::npos) return false;
  if (name == ".") return false;
  for (char c : name)
    if (IsRefusedCharacter(static_cast<unsigned char>(c))) return false;
  // Only blanks and dots would name nothing on the family's machines.
  return name.find_first_not_of(" .") != std::string_view::npos;
}

LONG ReportFolderPath(std::string_view name, LONG bad_name, std::string* path) {
  if (!IsBareFileName(name)) return bad_name;
  std::string folder = GetPastaRelatorios();
  if (folder.empty()) return kNoReportFolder;
  std::string full = folder + std::string(name);
  if (full.size() >= MAX_PATH) return bad_name;
  *path = std::move(full);
  return 0;
}

}  // namespace vq::report_writer
