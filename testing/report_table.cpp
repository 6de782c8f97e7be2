/*
 * Looks up cells of a report document by the texts of a line and by a column. Both Cell overloads
 * turn their column argument into a predicate for Find, which uses Position for the wanted column
 * and for each key column. Problems come back as marker texts, so a comparison in a test shows
 * them.
 */
#include "testing/report_table.h"

#include <vector>

namespace vq::test {
namespace {

// A text without the blanks that indent or pad it.
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// With several matching columns the leftmost wins; -1 when none matches.
long ReportTable::Position(const Column& column) const {
  for (std::size_t i = 0; i < document_.columns.size(); ++i) {
    if (column(document_.columns[i])) return static_cast<long>(i);
  }
  return -1;
}

std::string ReportTable::Cell(const std::map<USHORT, std::string>& where, USHORT id) const {
  return Find(where, Column([id](const vq::report_writer::ReportColumn& c) { return c.id == id; }));
}

std::string ReportTable::Cell(const std::map<USHORT, std::string>& where, const std::string& caption) const {
  return Find(where, Column([&caption](const vq::report_writer::ReportColumn& c) { return c.caption == caption; }));
}

std::string ReportTable::Find(const std::map<USHORT, std::string>& where, const Column& column) const {
  const long wanted = Position(column);
  if (wanted < 0) return "<no column>";
  std::vector<std::pair<long, std::string>> keys;
  for (const auto& [id, text] : where) {
    // The init-capture copies the id, since C++17 lambdas cannot capture a structured binding
    // directly.
    const long p = Position([id = id](const vq::report_writer::ReportColumn& c) { return c.id == id; });
    if (p < 0) return "<no column>";
    keys.emplace_back(p, Trimmed(text));
  }
  // Holds the last text seen in each column. If one line shows "A" and the next leaves that cell
  // blank, the next still matches a key "A".
  std::vector<std::string> above(document_.columns.size());
  for (const auto& r : document_.rows) {
    if (r.kind != vq::report_writer::ReportRow::Kind::kLine) continue;
    for (std::size_t i = 0; i < r.cells.size() && i < above.size(); ++i)
      if (!Trimmed(r.cells[i]).empty()) above[i] = Trimmed(r.cells[i]);
    bool match = true;
    for (const auto& [p, text] : keys) match = match && above[p] == text;
    // Returns the line's own cell, blanks included, and not the text carried from above; a line
    // too short for the column gives "".
    if (match) return static_cast<std::size_t>(wanted) < r.cells.size() ? r.cells[wanted] : "";
  }
  return "<no line>";
}

}  // namespace vq::test
