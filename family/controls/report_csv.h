// A report as CSV for spreadsheets of Brazilian settings: UTF-8 with a byte-order
// mark, fields separated by ';' (the decimal comma stays inside the amounts), a
// field quoted when it holds ';', '"' or a line break, quotes doubled. The first
// row holds the captions; each report line, text line and the totals follow in
// order (a text line as one field, the totals with "Total" in the first field when
// it is empty).
#pragma once

#include <string>

#include "family/report_writer/report_document.h"

namespace vq::viewer {

std::string FormatReportCsv(const vq::report_writer::ReportDocument& document);
bool WriteReportCsv(const std::string& path, const vq::report_writer::ReportDocument& document,
                    std::string* reason);

}  // namespace vq::viewer
