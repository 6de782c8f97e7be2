// Report files of the family's report writer, as the viewer and render_report
// read them: any text is read, or refused with a reason, without reading
// outside it; a file that reads is shown as text, and written out again it
// reads back.
//
// Input: the file's bytes.
#include <cstdint>
#include <string>

#include "family/report_writer/report_document.h"
#include "family/report_writer/report_text.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vq::fuzz::FuzzInput input(data, size);
  vq::report_writer::ReportDocument document;
  std::string reason;
  if (!vq::report_writer::ParseReportFile(input.Rest(), &document, &reason)) {
    if (reason.empty()) vq::fuzz::Finding("a report file refused without a reason");
    return 0;
  }
  vq::report_writer::RenderReportText(document);
  vq::report_writer::TextRenderOptions bold;
  bold.ansi_bold = true;
  vq::report_writer::RenderReportText(document, bold);
  vq::report_writer::ReportDocument again;
  if (!vq::report_writer::ParseReportFile(vq::report_writer::FormatReportFile(document), &again, &reason))
    vq::fuzz::Finding("a report written out does not read back");
  if (again.rows.size() != document.rows.size() || again.columns.size() != document.columns.size())
    vq::fuzz::Finding("a report written out reads back as another");
  return 0;
}
