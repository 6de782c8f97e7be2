// Names of report and model files as clients give them: bare file names, which the
// writer places in the family's report folder. Anything that could reach another
// folder is refused: a separator ('\' or '/'), a drive (':'), "..", a character
// the file system of the family's machines does not allow in a name (control
// characters and * ? " < > |), an empty name, or one too long for a path.
//
// Names are Windows-1252 bytes. Readers keep no state; any thread may call them.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace vq::report_writer {

// Whether a client's name is a bare file name.
bool IsBareFileName(std::string_view name);

// The path of a bare name in the report folder: 0 with `path` set, `bad_name` when
// the name is not bare or the path would not fit MAX_PATH, kNoReportFolder when the
// machine names no report folder.
LONG ReportFolderPath(std::string_view name, LONG bad_name, std::string* path);

}  // namespace vq::report_writer
