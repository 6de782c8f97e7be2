// The report file: what the writer writes in GeraRelatorio and what the viewer and
// the text renderer read. A line-oriented UTF-8 text; each line is one record whose
// fields are separated by TABs, escaped as line_records.h says. In order:
//
//   VQRELATORIO 1                      the format and its version (first line)
//   EMPRESA   <company>                the company the report belongs to
//   RAZAO     <legal name>             the company's legal name given with the report
//   MODULO    <module>                 e.g. OR
//   LEIAUTE   <layout code>            e.g. OPR, ORH, CON, HOR, GER, SOR
//   MODELO    <model file name>
//   TITULO    <title of the model>
//   USUARIO   <user number>
//   SECAO     <session number>
//   ANO4      0 | 1                    1: months printed with four-digit years
//   PERIODO   <first> <last> <kind> <first text> <last text>
//                                      month numbers and their MM/YYYY texts; only
//                                      when the report gave a period
//   COLUNA    <id> <kind> <width> <decimals> <alignment> <dynamic> <caption>
//                                      one per column, in column order; alignment
//                                      E left, D right, C centre; dynamic S or N
//   LINHA     <marks> <cell>...        one report line; cell i under column i
//   TEXTO     <marks> <text>           a whole line of text
//   TOTAL     <cell>...                the sums of the money columns (empty cells
//                                      elsewhere), after the last line
//   FIM       <number of LINHA records>
//
// Marks: empty, or P (the line starts a page) and N (a bold line), in that order.
// Cells hold the texts as they are shown: amounts as 1.234,56 (at least two
// decimals), months as MM/YY or MM/YYYY. A file without its FIM record, or whose
// count differs, is incomplete.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace vq::report_writer {

// Kinds of a column, as the report engine describes them.
inline constexpr USHORT kKindText = 1;
inline constexpr USHORT kKindInteger = 2;
inline constexpr USHORT kKindMoney = 5;
inline constexpr USHORT kKindMonth = 6;
inline constexpr USHORT kKindPercent = 32;

struct ReportColumn {
  USHORT id = 0;
  USHORT kind = kKindText;
  USHORT width = 0;
  BYTE decimals = 0;
  char alignment = 'E';
  bool dynamic = false;
  std::string caption;
};

struct ReportRow {
  enum class Kind { kLine, kText, kTotal };
  Kind kind = Kind::kLine;
  bool page_break = false;
  bool bold = false;
  std::vector<std::string> cells;  // a text row has one
};

struct ReportHeading {
  std::string company;
  std::string legal_name;
  std::string module;
  std::string layout;
  std::string model;
  std::string title;
  USHORT user = 0;
  LONG session = 0;
  bool four_digit_years = false;
  bool has_period = false;
  USHORT first_month = 0;
  USHORT last_month = 0;
  BYTE period_kind = 0;
  std::string first_month_text;
  std::string last_month_text;
};

// Texts are UTF-8.
struct ReportDocument {
  ReportHeading heading;
  std::vector<ReportColumn> columns;
  std::vector<ReportRow> rows;

  // Number of rows of kind kLine.
  std::size_t LineCount() const;
};

std::string FormatReportFile(const ReportDocument& document);

// The same file in parts, for a writer that formats its rows as it goes:
// the records before the first row; a row's record, begun with its kind and
// marks, each cell appended, ended by EndReportRow; the final record.
std::string FormatReportHead(const ReportHeading& heading, const std::vector<ReportColumn>& columns);
void BeginReportRow(std::string& text, ReportRow::Kind kind, bool page_break, bool bold);
void AppendReportCell(std::string& text, std::string_view cell);
inline void EndReportRow(std::string& text) { text += '\n'; }
std::string FormatReportEnd(std::size_t line_count);
// False, with the reason, for a text that is not a complete report file.
bool ParseReportFile(std::string_view text, ReportDocument* document, std::string* reason);

// Largest report file read.
inline constexpr std::size_t kMaxReportFile = 512u * 1024 * 1024;

// Writes the file: 0, or kWriteFailed with no file left under the name.
LONG WriteReportFile(const std::string& path, const ReportDocument& document);
// Reads it; false, with the reason, when it cannot be read or is not complete.
bool ReadReportFile(const std::string& path, ReportDocument* document, std::string* reason);

}  // namespace vq::report_writer
