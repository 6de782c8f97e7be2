// Report model files, as the report writer reads them for each report: any
// text is read, or refused with a reason, without reading outside it; a model
// written out again reads back with the same fields.
//
// Input: the file's bytes.
#include <cstdint>
#include <string>

#include "family/report_writer/report_model.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vq::fuzz::FuzzInput input(data, size);
  vq::report_writer::ReportModel model;
  std::string reason;
  if (!vq::report_writer::ParseReportModel(input.Rest(), &model, &reason)) {
    if (reason.empty()) vq::fuzz::Finding("a model refused without a reason");
    return 0;
  }
  vq::report_writer::ReportModel again;
  if (!vq::report_writer::ParseReportModel(vq::report_writer::FormatReportModel(model), &again, &reason))
    vq::fuzz::Finding("a model written out does not read back");
  if (again.fields.size() != model.fields.size()) vq::fuzz::Finding("a model written out has other fields");
  for (std::size_t i = 0; i < model.fields.size(); ++i)
    if (again.fields[i].id != model.fields[i].id) vq::fuzz::Finding("a model written out has other fields");
  return 0;
}
