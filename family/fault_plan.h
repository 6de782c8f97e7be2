// Failures a test asks the stand-ins of this process to answer: a component's
// slot (or library method) answers a given HRESULT instead of working, for a
// number of calls or for every call. Rules of the stand-in settings file
// (stand_in_settings.h) apply as well, to every process of the machine root.
// Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "family/stand_in_settings.h"

namespace vq::family {

class FaultPlan {
 public:
  static FaultPlan& Instance();

  // times: how many calls fail (then the slot works again); -1 every call.
  void FailSlot(const std::string& component, int slot, HRESULT result, int times = -1);
  void FailMethod(const std::string& component, const std::string& method, HRESULT result, int times = -1);
  void Clear();

  // The injected result of this call, if any (and one call less to fail).
  std::optional<HRESULT> Take(const std::string& component, int slot, const std::string& method);

 private:
  FaultPlan() = default;
  std::vector<FaultRule> rules_;
};

}  // namespace vq::family
