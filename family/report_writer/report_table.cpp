/*
 * Lays report cells out as aligned plain text. MeasureTable walks the document once to fix the
 * column widths, and Join then pads each line's cells to them.
 */
#include "family/report_writer/report_table.h"

#include <algorithm>

namespace vq::report_writer {

namespace {

// MeasureTable counts this gap as 2; change both together.
constexpr const char* kGap = "  ";

std::string Pad(const std::string& text, std::size_t width, char alignment) {
  std::size_t length = CharCount(text);
  // Longer text is kept whole, never cut.
  if (length >= width) return text;
  std::size_t fill = width - length;
  if (alignment == 'D') return std::string(fill, ' ') + text;
  // An odd blank goes to the right: a fill of 3 puts 1 before and 2 after.
  if (alignment == 'C') return std::string(fill / 2, ' ') + text + std::string(fill - fill / 2, ' ');
  return text + std::string(fill, ' ');
}

}  // namespace

std::size_t CharCount(const std::string& text) {
  // Skips UTF-8 continuation bytes, so a two-byte letter counts once.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string TextTable::Join(const std::vector<std::string>& cells) const {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += kGap;
    line += Pad(cells[i], i < widths.size() ? widths[i] : 0, i < alignments.size() ? alignments[i] : 'E');
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

TextTable MeasureTable(const ReportDocument& document) {
  TextTable t;
  for (const ReportColumn& c : document.columns) {
    t.captions.push_back(c.caption);
    t.widths.push_back(std::max<std::size_t>(1, CharCount(c.caption)));
    t.alignments.push_back(c.alignment);
  }
  for (const ReportRow& row : document.rows) {
    if (row.kind == ReportRow::Kind::kText) continue;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      // A row with more cells than columns adds uncaptioned ones, keeping the three vectors
      // equally long.
      if (i >= t.widths.size()) {
        t.widths.push_back(0);
        t.alignments.push_back('E');
        t.captions.emplace_back();
      }
      t.widths[i] = std::max(t.widths[i], CharCount(row.cells[i]));
    }
  }
  std::size_t w = 0;
  for (std::size_t x : t.widths) w += x;
  // Widths 10 and 8 make 10 + 8 + 2 = 20.
  if (t.widths.size() > 1) w += (t.widths.size() - 1) * 2;
  t.width = std::max<std::size_t>(w, 1);
  return t;
}

}  // namespace vq::report_writer
