// The render_report command: shows a report file of the family's report writer as
// plain text.
//
//   render_report [--ansi] FILE
//
// FILE is a path; a bare name that is not found there is looked for in the
// family's report folder. A name typed in UTF-8 also finds the file the writer
// named in Windows-1252 (a report whose name has accented letters). --ansi shows bold lines in the terminal's bold.
// Exit codes: 0 shown, 1 the file cannot be read or is not a complete report, 2 a
// wrong command line.
#pragma once

#include <string>
#include <vector>

namespace vq::tools {

int RunRenderReport(const std::vector<std::string>& args, std::string* out, std::string* err);

}  // namespace vq::tools
