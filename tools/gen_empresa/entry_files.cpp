#include "tools/gen_empresa/entry_files.h"

namespace vq::gen {

// The monthly files are record files of the foundation library, whose
// record-file classes this build does not have yet.
std::string WriteMonthFiles(const std::string&, std::uint16_t, const MonthEntries&) {
  return "the record-file classes of the foundation library are not in this build; no entry files written";
}

}  // namespace vq::gen
