// Result codes of the report writer. Every failure is a number above 1000 that has
// a text in the budget module's message file ("VQORMens.txt"), so that the client
// can show it as a message; 0 is success.
#pragma once

#include <array>

#include "platform/win_types.h"

namespace vq::report_writer {

// The output name given by the client is not a bare file name, or names a report model.
inline constexpr LONG kBadOutputName = 1101;
// The model name given by the client is not a bare file name.
inline constexpr LONG kBadModelName = 1102;
// The machine names no report folder.
inline constexpr LONG kNoReportFolder = 1103;
// The model file is not in the report folder (or cannot be read).
inline constexpr LONG kModelNotFound = 1104;
// The model file is not a report model.
inline constexpr LONG kBadModel = 1105;
// The report file could not be written.
inline constexpr LONG kWriteFailed = 1106;
// The report was generated without being opened.
inline constexpr LONG kNotOpen = 1107;

inline constexpr std::array<LONG, 7> kAllErrors = {kBadOutputName, kBadModelName, kNoReportFolder, kModelNotFound,
                                                   kBadModel,      kWriteFailed,  kNotOpen};

}  // namespace vq::report_writer
