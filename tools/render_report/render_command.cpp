#include "tools/render_report/render_command.h"

#include "family/report_writer/report_document.h"
#include "family/report_writer/report_names.h"
#include "family/report_writer/report_text.h"
#include "platform/file.h"
#include "platform/text_encoding.h"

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
  // The terminal gives UTF-8; the writer names its files in Windows-1252. Each
  // spelling is looked for as a path, then as a bare name in the report folder.
  std::string path = file;
  const std::string system_text = vq::platform::Cp1252FromUtf8(file);
  for (const std::string& name : {file, system_text}) {
    std::string in_folder;
    if (GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
      path = name;
      break;
    }
    if (IsBareFileName(name) && ReportFolderPath(name, 1, &in_folder) == 0 &&
        GetFileAttributesA(in_folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
      path = in_folder;
      break;
    }
  }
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
