// Writes a company's monthly entry files ("CNLCmmyy.DAT", "CNLGmmyy.DAT") into
// its accounting folder ("CN") as record files of the foundation library,
// replacing what an earlier run wrote for that month.
#pragma once

#include <string>

#include "tools/gen_empresa/entry_book.h"

namespace vq::gen {

// "" on success, else what failed.
std::string WriteMonthFiles(const std::string& company, std::uint16_t month, const MonthEntries& entries);

}  // namespace vq::gen
