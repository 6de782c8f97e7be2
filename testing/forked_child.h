// For tests that fork: a child process that is ended on every path of the test,
// pipes whose ends are closed where they are not used, and a run of one body in
// several children released together.
//
// A child runs its body and leaves with _exit, so no test code of the parent
// runs twice; the parent's ForkedChild ends and reaps it by its own id when it
// goes out of scope, so a failed assertion never leaves a process behind or
// hangs the run on a child that waits for a word from the parent.
// REQUIRES: fork from a thread that holds no lock the child needs.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace vq::test {

// A pipe; each end is closed by the object or explicitly, once.
class Pipe {
 public:
  Pipe() {
    if (::pipe(fd_) != 0) fd_[0] = fd_[1] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool ok() const { return fd_[0] >= 0; }
  int read_end() const { return fd_[0]; }
  int write_end() const { return fd_[1]; }
  void CloseRead() { Close(0); }
  void CloseWrite() { Close(1); }
  // One byte each way; false when the other side is gone.
  bool Send(char c = 1) { return fd_[1] >= 0 && ::write(fd_[1], &c, 1) == 1; }
  bool Receive(char* c = nullptr) {
    char got = 0;
    bool ok = fd_[0] >= 0 && ::read(fd_[0], &got, 1) == 1;
    if (ok && c) *c = got;
    return ok;
  }

 private:
  void Close(int i) {
    if (fd_[i] >= 0) ::close(fd_[i]);
    fd_[i] = -1;
  }
  int fd_[2];
};

class ForkedChild {
 public:
  // Forks; the child runs `body` and leaves with its result as exit status
  // (99 when it throws). `in_child` runs first in the child, e.g. to close the
  // pipe ends the child does not use.
  explicit ForkedChild(const std::function<int()>& body, const std::function<void()>& in_child = {}) {
    pid_ = ::fork();
    if (pid_ == 0) {
      int result = 99;
      try {
        if (in_child) in_child();
        result = body();
      } catch (...) {
      }
      ::_exit(result);
    }
  }
  ~ForkedChild() { End(); }
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Waits for the child's end: its exit status, 128 + the signal that ended
  // it, or -1.
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    pid_t got = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (got <= 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Ends the child with SIGKILL (when it still runs) and reaps it.
  void End() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Runs `body` in `count` children at once, all released together, and says
// whether each succeeded (returned true). Every child is waited for by its id.
// REQUIRES: called from a single-threaded test.
inline std::vector<bool> RunInChildren(int count, const std::function<bool(int index)>& body) {
  Pipe gate;
  if (!gate.ok()) return std::vector<bool>(static_cast<std::size_t>(count), false);
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    pid_t pid = ::fork();
    if (pid == 0) {
      gate.CloseWrite();
      while (gate.Receive()) {
      }
      ::_exit(body(i) ? 0 : 1);
    }
    children.push_back(pid);
  }
  gate.CloseRead();
  gate.CloseWrite();  // releases every child at once
  std::vector<bool> ok;
  for (pid_t pid : children) {
    int status = 0;
    ok.push_back(pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  return ok;
}

}  // namespace vq::test
