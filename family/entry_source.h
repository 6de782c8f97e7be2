// Where the accounting module's entries of a month come from for the stand-ins
// that total them (the realised-balance server): the company's monthly "CNLC"
// files, or a test's own entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "family/entry_file_records.h"
#include "platform/win_types.h"

namespace vq::family {

class EntrySource {
 public:
  virtual ~EntrySource() = default;
  // The month's entries in file order (none when the month has no file); a
  // failing read gives its HRESULT.
  virtual HRESULT ReadMonth(const std::string& company, WORD month, std::vector<AccountingEntryRecord>* entries) = 0;
};

// The source the servers use unless given another: the monthly files of the
// company's accounting folder ("CN").
std::shared_ptr<EntrySource> DefaultEntrySource();

}  // namespace vq::family
