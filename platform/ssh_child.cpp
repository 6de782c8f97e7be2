/*
 * Starts a child with posix_spawnp, keeps its ends of the pipes and a memory file for standard
 * error, and makes sure the child is reaped once. Start fills the object step by step, so an early
 * return lets the destructor release whatever was already stored in it. Ended and the destructor
 * share reaped_: after a successful waitpid the id may belong to another process and must not be
 * signalled.
 */
#include "platform/ssh_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/errno_map.h"

extern char** environ;

namespace vq::platform {
namespace {

// How long an ended-politely child may take before it is killed.
constexpr auto kEndGrace = std::chrono::seconds(2);

// A child killed by a signal gets 128 plus its number, as shells report it: SIGKILL (9) gives 137.
DWORD StatusOf(int status) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<DWORD>(WTERMSIG(status));
  return 1;
}

}  // namespace

DWORD SshChild::Start(const std::vector<std::string>& argv, bool pipes, std::unique_ptr<SshChild>* out) {
  if (argv.empty()) return ERROR_INVALID_PARAMETER;
  std::unique_ptr<SshChild> child(new SshChild);
  int in[2] = {-1, -1}, from[2] = {-1, -1};
  // Unlike a pipe, a memory file needs no reader, so a child that writes many errors does not
  // block on a full buffer.
  child->errors_ = ::memfd_create("ssh-errors", MFD_CLOEXEC);
  if (child->errors_ < 0) return Win32ErrorFromErrno(errno);
  if (pipes && (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(from, O_CLOEXEC) != 0)) {
    const DWORD e = Win32ErrorFromErrno(errno);
    for (int fd : {in[0], in[1], from[0], from[1]})
      if (fd >= 0) ::close(fd);
    return e;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (pipes) {
    // dup2 leaves close-on-exec off on the copies, so descriptors 0 to 2 survive the exec while
    // the originals close.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, child->errors_, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // An ignored signal and a blocked mask are both inherited through exec, so SIGPIPE is put back
  // to its default and the mask is emptied for the child.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int rc = ::posix_spawnp(&child->pid_, argv[0].c_str(), &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends are closed whether or not the spawn worked. While we held from[1], reading
  // from_child_ would never reach end of file.
  if (pipes) {
    ::close(in[0]);
    ::close(from[1]);
    child->to_child_ = in[1];
    child->from_child_ = from[0];
  }
  // posix_spawnp returns its error instead of setting errno. The id goes back to -1 so that the
  // destructor signals nothing.
  if (rc != 0) {
    child->pid_ = -1;
    return Win32ErrorFromErrno(rc);
  }
  *out = std::move(child);
  return ERROR_SUCCESS;
}

// Closing the pipes first gives a child that reads its input an end of file. SIGTERM follows, then
// SIGKILL once kEndGrace has passed.
SshChild::~SshChild() {
  if (to_child_ >= 0) ::close(to_child_);
  if (from_child_ >= 0) ::close(from_child_);
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + kEndGrace;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= until) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (errors_ >= 0) ::close(errors_);
}

bool SshChild::Ended(DWORD* exit_code) {
  if (reaped_) return true;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r != pid_) return false;
  reaped_ = true;
  if (exit_code) *exit_code = StatusOf(status);
  return true;
}

std::string SshChild::Errors() const {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    // The child's descriptor 2 shares its file offset with errors_, so a plain read would move the
    // place where the child writes next; pread leaves it alone.
    const ssize_t n = ::pread(errors_, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
    // The limit is tested after appending, so the text can reach 65536 + 4096 = 69632 bytes.
    if (text.size() > 65536) break;
  }
  return text;
}

}  // namespace vq::platform
