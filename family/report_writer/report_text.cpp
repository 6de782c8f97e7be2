#include "family/report_writer/report_text.h"

#include <algorithm>

namespace vq::report_writer {

namespace {

constexpr const char* kGap = "  ";

std::size_t CharCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& text, std::size_t width, char alignment) {
  std::size_t length = CharCount(text);
  if (length >= width) return text;
  std::size_t fill = width - length;
  if (alignment == 'D') return std::string(fill, ' ') + text;
  if (alignment == 'C') return std::string(fill / 2, ' ') + text + std::string(fill - fill / 2, ' ');
  return text + std::string(fill, ' ');
}

// The table's cells joined, without blanks at the end.
std::string JoinRow(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths,
                    const std::vector<char>& alignments) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += kGap;
    line += Pad(cells[i], i < widths.size() ? widths[i] : 0, i < alignments.size() ? alignments[i] : 'E');
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

std::string RenderReportText(const ReportDocument& document, const TextRenderOptions& options) {
  const ReportHeading& h = document.heading;
  std::vector<std::string> captions;
  std::vector<std::size_t> widths;
  std::vector<char> alignments;
  for (const ReportColumn& c : document.columns) {
    captions.push_back(c.caption);
    widths.push_back(std::max<std::size_t>(1, CharCount(c.caption)));
    alignments.push_back(c.alignment);
  }
  for (const ReportRow& row : document.rows) {
    if (row.kind == ReportRow::Kind::kText) continue;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      if (i >= widths.size()) {
        widths.push_back(0);
        alignments.push_back('E');
        captions.emplace_back();
      }
      widths[i] = std::max(widths[i], CharCount(row.cells[i]));
    }
  }
  std::size_t table_width = 0;
  for (std::size_t w : widths) table_width += w;
  if (widths.size() > 1) table_width += (widths.size() - 1) * 2;

  std::string out;
  out += (h.legal_name.empty() ? h.company : h.legal_name) + "\n";
  out += (h.title.empty() ? "Relatório " + h.layout : h.title) + "\n";
  if (h.has_period) out += "Período: " + h.first_month_text + " a " + h.last_month_text + "\n";
  out += "Empresa: " + h.company + "   Usuário: " + std::to_string(h.user) + "   Leiaute: " + h.layout + "\n";
  out += "\n";
  std::string rule(std::max<std::size_t>(table_width, 1), '-');
  auto captions_block = [&] { return JoinRow(captions, widths, alignments) + "\n" + rule + "\n"; };
  out += captions_block();

  bool first = true;
  for (const ReportRow& row : document.rows) {
    if (row.page_break && !first) out += std::string(rule.size(), '=') + "\n" + captions_block();
    first = false;
    std::string line;
    switch (row.kind) {
      case ReportRow::Kind::kText:
        line = row.cells.empty() ? "" : row.cells[0];
        break;
      case ReportRow::Kind::kLine:
        line = JoinRow(row.cells, widths, alignments);
        break;
      case ReportRow::Kind::kTotal: {
        std::vector<std::string> cells = row.cells;
        if (!cells.empty() && cells[0].empty()) cells[0] = "Total";
        out += rule + "\n";
        line = JoinRow(cells, widths, alignments);
        break;
      }
    }
    if (row.bold && options.ansi_bold) line = "\x1b[1m" + line + "\x1b[0m";
    out += line + "\n";
  }
  return out;
}

}  // namespace vq::report_writer
