/*
 * Builds the CSV text of a report in memory, captions first and then the rows in their order, and
 * hands it to the whole-file writer that the PDF output also uses.
 */
#include "family/controls/report_csv.h"

#include "family/controls/report_pdf.h"

namespace vq::viewer {

namespace {

using vq::report_writer::ReportRow;

// A text without any of these characters comes back unchanged; otherwise a"b becomes "a""b".
std::string Field(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

void AppendRow(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out.push_back(';');
    out += Field(cells[i]);
  }
  out += "\r\n";
}

}  // namespace

std::string FormatReportCsv(const vq::report_writer::ReportDocument& document) {
  std::string out = "\xEF\xBB\xBF";
  std::vector<std::string> captions;
  for (const auto& c : document.columns) captions.push_back(c.caption);
  AppendRow(out, captions);
  for (const ReportRow& row : document.rows) {
    if (row.kind == ReportRow::Kind::kTotal) {
      // The document is const, so the label goes into a copy. A total whose first cell has text
      // keeps it, and one without cells gives an empty line.
      std::vector<std::string> cells = row.cells;
      if (!cells.empty() && cells[0].empty()) cells[0] = "Total";
      AppendRow(out, cells);
    } else {
      AppendRow(out, row.cells);
    }
  }
  return out;
}

bool WriteReportCsv(const std::string& path, const vq::report_writer::ReportDocument& document,
                    std::string* reason) {
  return WriteWholeFile(path, FormatReportCsv(document), reason);
}

}  // namespace vq::viewer
