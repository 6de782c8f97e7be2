// For tests: runs a function in several child processes at once (fork), all
// released together, and collects whether each succeeded. The parent waits
// for every child by its own id.
//
// REQUIRES: called from a single-threaded test; `body` returns true on
// success and must not return into the test framework (the child ends with
// _exit right after it).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace vq::platform {

inline std::vector<bool> RunInChildren(int count, const std::function<bool(int index)>& body) {
  int gate[2];
  if (::pipe(gate) != 0) return std::vector<bool>(static_cast<std::size_t>(count), false);
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char c;
      while (::read(gate[0], &c, 1) > 0) {
      }
      ::_exit(body(i) ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // releases every child at once
  std::vector<bool> ok;
  for (pid_t pid : children) {
    int status = 0;
    ok.push_back(pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  return ok;
}

}  // namespace vq::platform
