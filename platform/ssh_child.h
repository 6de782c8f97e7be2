// A long-lived ssh (a forwarding, a remote program serving requests), started
// by argument vector: its standard input and output are pipes of ours or
// /dev/null, what it writes to standard error is kept in memory for the
// message of a failure, and it is ended and reaped by its own id when the
// object goes.
// REQUIRES: the object is destroyed by the process that started the child.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vq::platform {

class SshChild {
 public:
  // ERROR_SUCCESS with *out, or the error that kept it from starting.
  static DWORD Start(const std::vector<std::string>& argv, bool pipes, std::unique_ptr<SshChild>* out);
  ~SshChild();
  SshChild(const SshChild&) = delete;
  SshChild& operator=(const SshChild&) = delete;

  pid_t pid() const { return pid_; }
  // Our ends of its standard input and output; -1 without pipes.
  int to_child() const { return to_child_; }
  int from_child() const { return from_child_; }
  // Whether it has ended (then *exit_code is its status), without waiting.
  bool Ended(DWORD* exit_code);
  // What it wrote to its standard error so far.
  std::string Errors() const;

 private:
  SshChild() = default;

  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  int errors_ = -1;  // a memory file
  bool reaped_ = false;
};

}  // namespace vq::platform
