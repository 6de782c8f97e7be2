// The table of a report file as text: each column as wide as its caption and its
// widest cell (whole text lines left out), cells padded by the column's alignment
// (E left, D right, C centre) and joined by two blanks. The text renderer and the
// viewer's pages share it.
//
// Widths count characters (UTF-8 code points). Pure; any thread may call it.
#pragma once

#include <string>
#include <vector>

#include "family/report_writer/report_document.h"

namespace vq::report_writer {

std::size_t CharCount(const std::string& text);

struct TextTable {
  std::vector<std::string> captions;
  std::vector<std::size_t> widths;
  std::vector<char> alignments;
  std::size_t width = 1;  // of a full line, at least 1

  // The cells as one line, without blanks at its end.
  std::string Join(const std::vector<std::string>& cells) const;
};

TextTable MeasureTable(const ReportDocument& document);

}  // namespace vq::report_writer
