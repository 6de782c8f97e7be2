/*
 * Turns a report document into the text of a report file and back. The text is a series of tagged
 * records: the format line, the heading, the columns, the rows and a closing FIM with the number
 * of detail lines. The row functions append to one growing string, so a caller can write rows
 * straight from its own storage without building a ReportDocument; FormatReportFile puts the same
 * pieces together for a whole document. ParseReportFile accepts only records it knows, and a
 * change in the fields written must be matched there.
 */
#include "family/report_writer/report_document.h"

#include <algorithm>
#include <charconv>

#include "family/report_writer/line_records.h"
#include "family/report_writer/report_writer_errors.h"
#include "family/report_writer/text_file.h"

namespace vq::report_writer {

namespace {

constexpr const char* kFormat = "VQRELATORIO";
constexpr const char* kVersion = "1";

// Accepts only a text that is a number from end to end and fits T: "12x", an empty text or an
// overflow fails. The value is stored only on success.
template <typename T>
bool ReadNumber(const std::string& text, T* value) {
  T read{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  *value = read;
  return true;
}

// An empty text means no marks. Order does not matter, and any letter other than P and N makes the
// record invalid.
bool ReadMarks(const std::string& marks, ReportRow* row) {
  for (char c : marks) {
    if (c == 'P') {
      row->page_break = true;
    } else if (c == 'N') {
      row->bold = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::size_t ReportDocument::LineCount() const {
  return static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [](const ReportRow& r) { return r.kind == ReportRow::Kind::kLine; }));
}

std::string FormatReportHead(const ReportHeading& h, const std::vector<ReportColumn>& columns) {
  std::string text = FormatRecord({kFormat, kVersion});
  text += FormatRecord({"EMPRESA", h.company});
  text += FormatRecord({"RAZAO", h.legal_name});
  text += FormatRecord({"MODULO", h.module});
  text += FormatRecord({"LEIAUTE", h.layout});
  text += FormatRecord({"MODELO", h.model});
  text += FormatRecord({"TITULO", h.title});
  text += FormatRecord({"USUARIO", std::to_string(h.user)});
  text += FormatRecord({"SECAO", std::to_string(h.session)});
  text += FormatRecord({"ANO4", h.four_digit_years ? "1" : "0"});
  // The record is left out when there is no period, and its absence is what tells the reader so.
  if (h.has_period)
    text += FormatRecord({"PERIODO", std::to_string(h.first_month), std::to_string(h.last_month),
                          std::to_string(h.period_kind), h.first_month_text, h.last_month_text});
  for (const ReportColumn& c : columns)
    text += FormatRecord({"COLUNA", std::to_string(c.id), std::to_string(c.kind), std::to_string(c.width),
                          std::to_string(c.decimals), std::string(1, c.alignment), c.dynamic ? "S" : "N",
                          c.caption});
  return text;
}

// Leaves the row open: cells follow through AppendReportCell, then EndReportRow. The marks field
// is written even when empty, so cells always start at the third field, as in LINHA, PN, 1.1.01. A
// total has no such field and its cells start at the second.
void BeginReportRow(std::string& text, ReportRow::Kind kind, bool page_break, bool bold) {
  switch (kind) {
    case ReportRow::Kind::kLine: text += "LINHA\t"; break;
    case ReportRow::Kind::kText: text += "TEXTO\t"; break;
    case ReportRow::Kind::kTotal: text += "TOTAL"; return;  // no marks
  }
  if (page_break) text += 'P';
  if (bold) text += 'N';
}

void AppendReportCell(std::string& text, std::string_view cell) {
  // The tab goes before the cell, not after it, so a row ends without a stray empty field.
  text += '\t';
  AppendEscaped(text, cell);
}

std::string FormatReportEnd(std::size_t line_count) { return FormatRecord({"FIM", std::to_string(line_count)}); }

std::string FormatReportFile(const ReportDocument& document) {
  std::string text = FormatReportHead(document.heading, document.columns);
  for (const ReportRow& row : document.rows) {
    BeginReportRow(text, row.kind, row.page_break, row.bold);
    for (const std::string& cell : row.cells) AppendReportCell(text, cell);
    EndReportRow(text);
  }
  text += FormatReportEnd(document.LineCount());
  return text;
}

// Everything is read into a local document that is moved out at the very end, so on failure the
// caller's document is unchanged and only reason is set.
bool ParseReportFile(std::string_view text, ReportDocument* document, std::string* reason) {
  ReportDocument read;
  ReportHeading& h = read.heading;
  std::vector<std::string_view> lines = SplitLines(text);
  // Both tag and version must match exactly; a file of another version is refused as a whole.
  if (lines.empty() || ParseRecord(lines[0]) != std::vector<std::string>{kFormat, kVersion}) {
    *reason = "não é um arquivo de relatório (VQRELATORIO 1)";
    return false;
  }
  bool ended = false;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string> f = ParseRecord(lines[n]);
    const std::string& tag = f[0];
    // Adds 1 because n counts from 0 while the message numbers lines from 1.
    auto bad = [&] {
      *reason = "registro inválido na linha " + std::to_string(n + 1);
      return false;
    };
    // FIM must be the last record, so whatever follows it is an error.
    if (ended) return bad();
    auto text_of = [&](std::string* field) {
      if (f.size() != 2) return false;
      *field = f[1];
      return true;
    };
    bool ok = true;
    if (tag == "EMPRESA") {
      ok = text_of(&h.company);
    } else if (tag == "RAZAO") {
      ok = text_of(&h.legal_name);
    } else if (tag == "MODULO") {
      ok = text_of(&h.module);
    } else if (tag == "LEIAUTE") {
      ok = text_of(&h.layout);
    } else if (tag == "MODELO") {
      ok = text_of(&h.model);
    } else if (tag == "TITULO") {
      ok = text_of(&h.title);
    } else if (tag == "USUARIO") {
      ok = f.size() == 2 && ReadNumber(f[1], &h.user);
    } else if (tag == "SECAO") {
      ok = f.size() == 2 && ReadNumber(f[1], &h.session);
    } else if (tag == "ANO4") {
      ok = f.size() == 2 && (f[1] == "0" || f[1] == "1");
      h.four_digit_years = ok && f[1] == "1";
    } else if (tag == "PERIODO") {
      ok = f.size() == 6 && ReadNumber(f[1], &h.first_month) && ReadNumber(f[2], &h.last_month) &&
           ReadNumber(f[3], &h.period_kind);
      if (ok) {
        h.has_period = true;
        h.first_month_text = f[4];
        h.last_month_text = f[5];
      }
    } else if (tag == "COLUNA") {
      ReportColumn c;
      // Eight fields are the tag plus the seven that FormatReportHead writes, in the same order.
      ok = f.size() == 8 && ReadNumber(f[1], &c.id) && ReadNumber(f[2], &c.kind) && ReadNumber(f[3], &c.width) &&
           ReadNumber(f[4], &c.decimals) && f[5].size() == 1 && (f[6] == "S" || f[6] == "N");
      if (ok) {
        c.alignment = f[5][0];
        c.dynamic = f[6] == "S";
        c.caption = f[7];
        read.columns.push_back(std::move(c));
      }
    } else if (tag == "LINHA" || tag == "TEXTO") {
      ReportRow row;
      row.kind = tag == "LINHA" ? ReportRow::Kind::kLine : ReportRow::Kind::kText;
      // A line may have no cells, but a text row has exactly one. At least two fields are required
      // before anything else, which keeps begin() + 2 within the record below.
      ok = f.size() >= 2 && ReadMarks(f[1], &row) && (row.kind == ReportRow::Kind::kLine || f.size() == 3);
      if (ok) {
        row.cells.assign(f.begin() + 2, f.end());
        read.rows.push_back(std::move(row));
      }
    } else if (tag == "TOTAL") {
      ReportRow row;
      row.kind = ReportRow::Kind::kTotal;
      row.cells.assign(f.begin() + 1, f.end());
      read.rows.push_back(std::move(row));
    } else if (tag == "FIM") {
      std::size_t count = 0;
      // Compares the count with the lines read so far, which exposes a file that lost or gained
      // some. Text and total rows are not counted: two lines, a text and a total end in FIM 2.
      ok = f.size() == 2 && ReadNumber(f[1], &count) && count == read.LineCount();
      ended = ok;
    } else {
      ok = false;
    }
    if (!ok) return bad();
  }
  // A file cut off between two records has only valid ones, and the missing FIM is what gives it
  // away.
  if (!ended) {
    *reason = "arquivo de relatório incompleto (sem FIM)";
    return false;
  }
  *document = std::move(read);
  return true;
}

LONG WriteReportFile(const std::string& path, const ReportDocument& document) {
  return WriteWholeFile(path, FormatReportFile(document)) ? 0 : kWriteFailed;
}

bool ReadReportFile(const std::string& path, ReportDocument* document, std::string* reason) {
  std::string bytes;
  // The size limit is passed to the read itself, so a file refused there never reaches the parser.
  if (!ReadWholeFile(path, &bytes, kMaxReportFile)) {
    *reason = "não foi possível ler o arquivo";
    return false;
  }
  return ParseReportFile(bytes, document, reason);
}

}  // namespace vq::report_writer
