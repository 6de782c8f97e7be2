// A report file read as a reader reads the printed table: a line is found by
// the texts it shows under some columns, indenting blanks aside (a column left
// empty on a line reads as the text of the line above, as in a listing that
// names a key on its first line only), and a cell by its column's field id or
// caption.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "family/report_writer/report_document.h"

namespace vq::test {

class ReportTable {
 public:
  explicit ReportTable(const vq::report_writer::ReportDocument& document) : document_(document) {}

  // The cell under the column of field `id`, or of the caption (UTF-8), of the
  // first line showing every text of `where`; "<no line>" or "<no column>" when
  // there is none.
  std::string Cell(const std::map<USHORT, std::string>& where, USHORT id) const;
  std::string Cell(const std::map<USHORT, std::string>& where, const std::string& caption) const;

 private:
  using Column = std::function<bool(const vq::report_writer::ReportColumn&)>;
  std::string Find(const std::map<USHORT, std::string>& where, const Column& column) const;
  long Position(const Column& column) const;

  const vq::report_writer::ReportDocument& document_;
};

}  // namespace vq::test
