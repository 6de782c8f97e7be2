// A report file laid out in pages of fixed-width text lines, for printing, print
// preview and PDF: every page starts with the heading (legal name, title, period,
// company, user, page n of m) and the column captions under a rule; a line marked
// as starting a page, or a full page, begins a new one; the totals close the last
// page under a rule. Columns are as wide as their caption and their widest cell,
// amounts aligned as the column says.
//
// Texts are UTF-8; widths count characters. Pure; any thread may call it.
#pragma once

#include <string>
#include <vector>

#include "family/report_writer/report_document.h"

namespace vq::viewer {

struct PageLine {
  std::string text;
  bool bold = false;
};

struct ReportPage {
  std::vector<PageLine> lines;
};

struct PageLayout {
  std::size_t lines_per_page = 56;  // heading included
};

std::vector<ReportPage> LayOutPages(const vq::report_writer::ReportDocument& document,
                                    const PageLayout& layout = {});

// The widest line of the pages, in characters.
std::size_t WidestLine(const std::vector<ReportPage>& pages);

}  // namespace vq::viewer
