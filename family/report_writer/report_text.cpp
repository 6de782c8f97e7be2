/*
 * Turns a report document into one string: the heading lines, the captions over a rule, then the
 * rows in their order. MeasureTable runs once over the whole document before any table line is
 * written, and that one table lays out captions, lines and totals, so the columns stay aligned
 * across page breaks. Nothing is kept between calls.
 */
#include "family/report_writer/report_text.h"

#include "family/report_writer/report_table.h"

#include <algorithm>

namespace vq::report_writer {


std::string RenderReportText(const ReportDocument& document, const TextRenderOptions& options) {
  const ReportHeading& h = document.heading;
  const TextTable table = MeasureTable(document);
  const std::size_t table_width = table.width;
  std::string out;
  out += (h.legal_name.empty() ? h.company : h.legal_name) + "\n";
  out += (h.title.empty() ? "Relatório " + h.layout : h.title) + "\n";
  if (h.has_period) out += "Período: " + h.first_month_text + " a " + h.last_month_text + "\n";
  out += "Empresa: " + h.company + "   Usuário: " + std::to_string(h.user) + "   Leiaute: " + h.layout + "\n";
  out += "\n";
  std::string rule(table_width, '-');
  auto captions_block = [&] { return table.Join(table.captions) + "\n" + rule + "\n"; };
  out += captions_block();

  bool first = true;
  for (const ReportRow& row : document.rows) {
    // A break on the first row is ignored, because the captions stand directly above it already.
    if (row.page_break && !first) out += std::string(rule.size(), '=') + "\n" + captions_block();
    first = false;
    std::string line;
    switch (row.kind) {
      case ReportRow::Kind::kText:
        line = row.cells.empty() ? "" : row.cells[0];
        break;
      case ReportRow::Kind::kLine:
        line = table.Join(row.cells);
        break;
      case ReportRow::Kind::kTotal: {
        std::vector<std::string> cells = row.cells;
        // The label fills only an empty first cell; a total that brings its own text keeps it.
        if (!cells.empty() && cells[0].empty()) cells[0] = "Total";
        out += rule + "\n";
        line = table.Join(cells);
        break;
      }
    }
    // The escapes go on after Join has padded the cells, so they take no part in the column
    // widths.
    if (row.bold && options.ansi_bold) line = "\x1b[1m" + line + "\x1b[0m";
    out += line + "\n";
  }
  return out;
}

}  // namespace vq::report_writer
