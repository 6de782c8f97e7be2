// A report file shown as plain text for a terminal: the heading, the column
// captions, the lines as a table (each column as wide as its caption and its widest
// cell, amounts to the right), whole text lines as they are, and the totals under a
// rule. A page break repeats the captions under a rule of '='.
//
// Widths count characters (UTF-8 code points). Pure; any thread may call it.
#pragma once

#include <string>

#include "family/report_writer/report_document.h"

namespace vq::report_writer {

struct TextRenderOptions {
  bool ansi_bold = false;  // bold lines between the terminal's bold escapes
};

std::string RenderReportText(const ReportDocument& document, const TextRenderOptions& options = {});

}  // namespace vq::report_writer
