// The family's server classes in one table: their class ids, names and
// creators. The stand-in server program builds its object map from it, and
// tests register every class in this process's class table with
// InProcessFamilyServers, so that their callers' creations (class context 23)
// find them without a server process.
#pragma once

#include <vector>

#include "platform/com/atl_module.h"

namespace vq::family {

struct FamilyClass {
  const CLSID* clsid;
  const char* name;
  HRESULT (*create)(IUnknown* outer, REFIID riid, void** ppv);
  HRESULT (*update_registry)(BOOL reg);
};

// In the order of the classes' registry script numbers (1, 2, ...).
const std::vector<FamilyClass>& FamilyClasses();

// The object map of the stand-in server program (ends with a null entry).
_ATL_OBJMAP_ENTRY* FamilyObjectMap();

// Registers every class in the in-process class table while it lives.
// REQUIRES: COM initialised in the process.
class InProcessFamilyServers {
 public:
  InProcessFamilyServers();
  ~InProcessFamilyServers();
  InProcessFamilyServers(const InProcessFamilyServers&) = delete;
  InProcessFamilyServers& operator=(const InProcessFamilyServers&) = delete;

  // The first failing registration, or 0.
  HRESULT result() const { return result_; }

 private:
  std::vector<DWORD> cookies_;
  HRESULT result_ = S_OK;
};

}  // namespace vq::family
