// Report models: which fields a report shows, in which order, under which captions.
// A model is a UTF-8 text file in the family's report folder:
//
//   VQMODELO 1                      first line: the format and its version
//   # a comment                     comments and blank lines are ignored
//   TITULO Orçamentos - Vertical    optional: the report's title
//   CAMPO 101 Conta                 one field: its id (1 to 65535), then its caption
//   CAMPO 104                       (the caption may be left out)
//
// Keywords are read without regard to case and may be separated from what follows
// by blanks or TABs; a caption or title runs to the end of its line. Fields keep the
// order of their lines; the same id may appear once only.
//
// In memory the texts are Windows-1252, like every text of the report engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace vq::report_writer {

// Most fields a model may choose, longest caption and title kept (longer ones cut),
// and the largest model file read.
inline constexpr std::size_t kMaxModelFields = 200;
inline constexpr std::size_t kMaxCaption = 80;
inline constexpr std::size_t kMaxTitle = 120;
inline constexpr std::size_t kMaxModelFile = 64 * 1024;

struct ReportModelField {
  USHORT id = 0;
  std::string caption;  // Windows-1252
};

struct ReportModel {
  std::string title;  // Windows-1252
  std::vector<ReportModelField> fields;

  // Whether the model chooses the field.
  bool HasField(USHORT id) const;
  // The field's caption, "" when the model has none or does not choose it.
  std::string CaptionOf(USHORT id) const;
};

// The model of a model file's text; false (with the reason, in Portuguese) when the
// text is not a model.
bool ParseReportModel(std::string_view text, ReportModel* model, std::string* reason);
// The file text of a model.
std::string FormatReportModel(const ReportModel& model);

// Reads the model file: 0, kModelNotFound (missing, unreadable or too large) or
// kBadModel.
LONG ReadReportModel(const std::string& path, ReportModel* model);
// Whether the file is a report model, of this format's version or another: its first
// word that is not a comment is the format's keyword. A report never replaces one.
bool IsReportModelFile(const std::string& path);
// Writes a model file (tests, sample companies): 0 or kWriteFailed.
LONG WriteReportModel(const std::string& path, const ReportModel& model);

}  // namespace vq::report_writer
