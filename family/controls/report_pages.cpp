/*
 * Breaks a report into pages of text lines. The table is measured once over the whole document, so
 * the columns line up from page to page. The rows are first dealt out into page bodies; the pages
 * are put together only afterwards, because each heading names the total number of pages.
 */
#include "family/controls/report_pages.h"

#include "family/report_writer/report_table.h"

#include <algorithm>

namespace vq::viewer {

namespace {

using vq::report_writer::ReportDocument;
using vq::report_writer::CharCount;
using vq::report_writer::ReportRow;
using vq::report_writer::TextTable;

// Gives three lines, or four with a period; an empty legal name falls back to the company and an
// empty title to the layout. LayOutPages makes the first line bold and adds the page number to the
// last, so their places matter.
std::vector<std::string> HeadingLines(const ReportDocument& document) {
  const auto& h = document.heading;
  std::vector<std::string> lines;
  lines.push_back(h.legal_name.empty() ? h.company : h.legal_name);
  lines.push_back(h.title.empty() ? "Relatório " + h.layout : h.title);
  if (h.has_period) lines.push_back("Período: " + h.first_month_text + " a " + h.last_month_text);
  lines.push_back("Empresa: " + h.company + "   Usuário: " + std::to_string(h.user) + "   Leiaute: " + h.layout);
  return lines;
}

}  // namespace

std::vector<ReportPage> LayOutPages(const ReportDocument& document, const PageLayout& layout) {
  const TextTable table = vq::report_writer::MeasureTable(document);
  const std::vector<std::string> heading = HeadingLines(document);
  const std::string rule(table.width, '-');
  // Heading, a blank line, captions and rule; at least one body line per page.
  const std::size_t fixed = heading.size() + 3;
  // With 20 lines per page and a three-line heading, 6 are fixed and 14 remain. The comparison
  // also keeps the unsigned subtraction from wrapping on very short pages.
  const std::size_t body = layout.lines_per_page > fixed ? layout.lines_per_page - fixed : 1;

  std::vector<std::vector<PageLine>> bodies(1);
  // Opens a new body when the needed lines do not fit. An empty body is kept even if it is too
  // small, so no page comes out blank.
  auto room = [&](std::size_t needed) {
    if (bodies.back().size() + needed > body && !bodies.back().empty()) bodies.emplace_back();
  };
  for (const ReportRow& row : document.rows) {
    if (row.page_break && !bodies.back().empty()) bodies.emplace_back();
    switch (row.kind) {
      case ReportRow::Kind::kText:
        room(1);
        bodies.back().push_back({row.cells.empty() ? "" : row.cells[0], row.bold});
        break;
      case ReportRow::Kind::kLine:
        room(1);
        bodies.back().push_back({table.Join(row.cells), row.bold});
        break;
      case ReportRow::Kind::kTotal: {
        // The rule and the total ask for room together, so a page break cannot part them.
        room(2);
        std::vector<std::string> cells = row.cells;
        if (!cells.empty() && cells[0].empty()) cells[0] = "Total";
        bodies.back().push_back({rule, false});
        bodies.back().push_back({table.Join(cells), true});
        break;
      }
    }
  }

  std::vector<ReportPage> pages;
  // There is at least one body from the start, so a document without rows still gives one page
  // with heading and captions.
  const std::size_t count = bodies.size();
  for (std::size_t i = 0; i < count; ++i) {
    ReportPage page;
    for (std::size_t k = 0; k < heading.size(); ++k) {
      std::string text = heading[k];
      if (k == heading.size() - 1)
        text += "   Página " + std::to_string(i + 1) + " de " + std::to_string(count);
      page.lines.push_back({text, k == 0});
    }
    page.lines.push_back({"", false});
    page.lines.push_back({table.Join(table.captions), true});
    page.lines.push_back({rule, false});
    for (auto& line : bodies[i]) page.lines.push_back(std::move(line));
    pages.push_back(std::move(page));
  }
  return pages;
}

std::size_t WidestLine(const std::vector<ReportPage>& pages) {
  std::size_t widest = 0;
  for (const auto& p : pages)
    for (const auto& l : p.lines) widest = std::max(widest, CharCount(l.text));
  return widest;
}

}  // namespace vq::viewer
