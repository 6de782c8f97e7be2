// Writes a company's monthly entry files ("CNLCmmyy.DAT", "CNLGmmyy.DAT") into
// its accounting folder ("CN") as record files of the foundation library.
#pragma once

#include <string>

#include "tools/gen_empresa/entry_book.h"

namespace vq::gen {

// Removes the monthly files an earlier run wrote, and the folder's control
// file that lists them, so that the months can be written afresh. "" or what
// failed.
std::string ClearEntryFiles(const std::string& company);

// Writes the month's two files; "" on success, else what failed.
// REQUIRES: the month's files do not exist (ClearEntryFiles).
std::string WriteMonthFiles(const std::string& company, std::uint16_t month, const MonthEntries& entries);

}  // namespace vq::gen
