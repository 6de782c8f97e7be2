#include "tools/render_report/render_command.h"

#include "family/report_writer/report_document.h"
#include "family/report_writer/report_names.h"
#include "family/report_writer/report_text.h"
#include "platform/file.h"

namespace vq::tools {

using namespace vq::report_writer;

int RunRenderReport(const std::vector<std::string>& args, std::string* out, std::string* err) {
  TextRenderOptions options;
  std::string file;
  for (const std::string& arg : args) {
    if (arg == "--ansi") {
      options.ansi_bold = true;
    } else if (file.empty() && !arg.empty() && arg[0] != '-') {
      file = arg;
    } else {
      file.clear();
      break;
    }
  }
  if (file.empty()) {
    *err = "uso: render_report [--ansi] ARQUIVO\n";
    return 2;
  }
  std::string path = file;
  std::string in_folder;
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES && IsBareFileName(file) &&
      ReportFolderPath(file, 1, &in_folder) == 0)
    path = in_folder;
  ReportDocument document;
  std::string reason;
  if (!ReadReportFile(path, &document, &reason)) {
    *err = "render_report: " + file + ": " + reason + "\n";
    return 1;
  }
  *out = RenderReportText(document, options);
  return 0;
}

}  // namespace vq::tools
