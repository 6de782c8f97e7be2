// One call into a stand-in: asks the fault plan whether the call must fail and
// writes it to the call log with its result. Every slot and library method of
// the stand-ins begins with one:
//
//   StandInCall call(component_, 8, "BuscaPermissoes", "user=1");
//   if (call.Faulted()) return call.Result();
//   ...
//   return call.Return(hr);
//
// A call that neither faulted nor returned through Return is logged with
// E_UNEXPECTED when it ends, so that a path that forgets it shows up.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vq::family {

class StandInCall {
 public:
  StandInCall(std::string component, int slot, std::string method, std::string arguments = "");
  ~StandInCall();
  StandInCall(const StandInCall&) = delete;
  StandInCall& operator=(const StandInCall&) = delete;

  bool Faulted() const { return faulted_; }
  HRESULT Result() const { return result_; }
  // Logs the result and hands it back.
  HRESULT Return(HRESULT result);
  // More argument text, known only later in the call (appended with a blank).
  void Note(const std::string& text);

 private:
  std::string component_;
  int slot_;
  std::string method_;
  std::string arguments_;
  HRESULT result_ = 0;
  bool faulted_ = false;
  bool logged_ = false;
};

}  // namespace vq::family
