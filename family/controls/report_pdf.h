// A report's pages written as a PDF document: A4 landscape, one page per laid-out
// page, the lines in Courier (bold lines in Courier-Bold) with the WinAnsi
// encoding, which holds every Windows-1252 character of the report texts. The font
// size makes the widest line fit the page (9 points at most, 4 at least); the
// content streams are left uncompressed.
//
// Pure except for WriteReportPdf; any thread may call it.
#pragma once

#include <string>

#include "family/report_writer/report_document.h"

namespace vq::viewer {

// The PDF file's bytes.
std::string FormatReportPdf(const vq::report_writer::ReportDocument& document);
// Writes it under the host path (replacing a file there only once it is
// complete); false with the reason.
bool WriteReportPdf(const std::string& path, const vq::report_writer::ReportDocument& document,
                    std::string* reason);

// The file's bytes written whole under a temporary name and then moved into place.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* reason);

}  // namespace vq::viewer
