#include "family/fault_plan.h"

#include <mutex>

namespace vq::family {
namespace {
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

FaultPlan& FaultPlan::Instance() {
  static FaultPlan plan;
  return plan;
}

void FaultPlan::FailSlot(const std::string& component, int slot, HRESULT result, int times) {
  std::lock_guard<std::mutex> lock(Mutex());
  rules_.push_back({component, slot, "", result, times});
}

void FaultPlan::FailMethod(const std::string& component, const std::string& method, HRESULT result, int times) {
  std::lock_guard<std::mutex> lock(Mutex());
  rules_.push_back({component, -1, method, result, times});
}

void FaultPlan::Clear() {
  std::lock_guard<std::mutex> lock(Mutex());
  rules_.clear();
}

std::optional<HRESULT> FaultPlan::Take(const std::string& component, int slot, const std::string& method) {
  {
    std::lock_guard<std::mutex> lock(Mutex());
    for (FaultRule& rule : rules_) {
      if (!rule.Matches(component, slot, method)) continue;
      // Only a positive count goes down: 2 becomes 1, then 0. A negative one stays as it is.
      if (rule.times > 0) --rule.times;
      return rule.result;
    }
  }
  // Reached only when no rule above matched. These rules are not counted down.
  for (const FaultRule& rule : CurrentSettings().faults)
    if (rule.Matches(component, slot, method)) return rule.result;
  return std::nullopt;
}

}  // namespace vq::family
