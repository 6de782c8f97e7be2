#include "family/entry_source.h"

namespace vq::family {
namespace {

// The monthly files are record files of the foundation library; until its
// record-file classes are in place the months cannot be read.
class MonthFiles : public EntrySource {
 public:
  HRESULT ReadMonth(const std::string&, WORD, std::vector<AccountingEntryRecord>* entries) override {
    entries->clear();
    return E_NOTIMPL;
  }
};

}  // namespace

std::shared_ptr<EntrySource> DefaultEntrySource() {
  static const std::shared_ptr<EntrySource> files = std::make_shared<MonthFiles>();
  return files;
}

}  // namespace vq::family
