/*
 * Ties one call to one log entry: the constructor asks for a planned fault, Return writes the
 * entry, and the destructor writes it if nothing else has.
 */
#include "family/stand_in_call.h"

#include "family/call_log.h"
#include "family/fault_plan.h"

namespace vq::family {

StandInCall::StandInCall(std::string component, int slot, std::string method, std::string arguments)
    : component_(std::move(component)), slot_(slot), method_(std::move(method)), arguments_(std::move(arguments)) {
  if (auto injected = FaultPlan::Instance().Take(component_, slot_, method_)) {
    faulted_ = true;
    // A fault is logged here at once, so a later Note no longer reaches the log.
    Return(*injected);
  }
}

StandInCall::~StandInCall() {
  if (!logged_) Return(E_UNEXPECTED);
}

HRESULT StandInCall::Return(HRESULT result) {
  result_ = result;
  // A second Return changes Result() but adds no entry.
  if (!logged_) {
    logged_ = true;
    CallLog::Instance().Add({component_, slot_, method_, arguments_, result, 0});
  }
  return result;
}

void StandInCall::Note(const std::string& text) {
  if (!arguments_.empty()) arguments_ += ' ';
  arguments_ += text;
}

}  // namespace vq::family
