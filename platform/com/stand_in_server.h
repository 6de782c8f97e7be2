// Pieces shared by the small server programs that stand in for outside servers
// (the runtime's test server, the family's stand-in server): a module that
// tells when it has been idle long enough, the command-line switch test, and
// the start note that lets tests end a started server by its id.
#pragma once

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/com/atl_module.h"

namespace vq::com {

class IdleModule : public CComModule {
 public:
  LONG Lock() override {
    std::lock_guard<std::mutex> lock(mutex_);
    served_ = true;
    return CComModule::Lock();
  }
  LONG Unlock() override {
    LONG left = CComModule::Unlock();
    if (left == 0) idle_.notify_all();
    return left;
  }
  // Returns once the count stayed 0 for idle_ms after something was served.
  void WaitUntilIdle(long idle_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      idle_.wait(lock, [&] { return served_ && GetLockCount() == 0; });
      if (!idle_.wait_for(lock, std::chrono::milliseconds(idle_ms), [&] { return GetLockCount() != 0; })) return;
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  bool served_ = false;
};

// "-Name" or "/Name", without regard to case.
inline bool IsServerSwitch(const char* arg, const char* name) {
  return (arg[0] == '-' || arg[0] == '/') && strcasecmp(arg + 1, name) == 0;
}

// Sends the program's output to `log_path` and appends its process id to
// `starts_path`.
inline void NoteServerStart(const std::string& log_path, const std::string& starts_path) {
  int out = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::close(out);
  }
  int fd = ::open(starts_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    std::string line = std::to_string(::getpid()) + "\n";
    if (::write(fd, line.data(), line.size()) < 0) std::perror(starts_path.c_str());
    ::close(fd);
  }
}

}  // namespace vq::com
