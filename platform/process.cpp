/*
 * Starts child processes with posix_spawn, tracks how they end, and answers Win32-style questions
 * about this process's path, environment and memory. A start resolves the program name to a host
 * file, fills a SpawnRequest and hands it to Spawn under the environment lock. CreateProcessA then
 * passes the child to a detached reaper thread, which waits for it, records the exit code in a
 * ChildState and wakes the waiters. The handles share that state, which is changed under
 * WaitLock() once the reaper runs. RunAndCapture uses neither handle nor reaper: it reads a pipe
 * until end of file or its deadline and reaps the child itself.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/file.h"
#include "platform/path_map.h"
#include "platform/sync.h"

extern char** environ;

namespace vq::platform {

namespace {

// What the reaper thread and the handles share; read under WaitLock().
struct ChildState {
  pid_t pid = 0;
  int pidfd = -1;  // signals go here, so a reaped and reused id is never hit
  bool exited = false;
  DWORD exit_code = STILL_ACTIVE;
  // Set by TerminateProcess while it holds WaitLock(), so ExitCodeOf can tell that kill from a
  // signal sent by someone else.
  bool terminated = false;
  DWORD terminate_code = 0;
};

// Holds a shared reference to the state. Closing the handles ends neither the child nor the
// reaper, which has a reference of its own.
class ProcessObject : public WaitableObject {
 public:
  explicit ProcessObject(std::shared_ptr<ChildState> state) : state_(std::move(state)) {}
  // Takes no lock itself, so the caller must already hold WaitLock().
  bool IsSignalled() const override { return state_->exited; }
  const std::shared_ptr<ChildState>& state() const { return state_; }

 private:
  std::shared_ptr<ChildState> state_;
};

// A normal exit wins over the terminate code: a child that called exit(3) just before the kill
// reports 3. One killed by TerminateProcess with code 7 reports 7, and one ended by a SIGKILL (9)
// from elsewhere reports 128 + 9 = 137.
DWORD ExitCodeOf(int status, bool terminated, DWORD terminate_code) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  if (terminated) return terminate_code;
  if (WIFSIGNALED(status)) return 128 + static_cast<DWORD>(WTERMSIG(status));
  return static_cast<DWORD>(status);
}

// Body of the detached thread. It takes the shared_ptr by value, so the state lives until the
// child is reaped even if the handles are long closed.
void Reap(std::shared_ptr<ChildState> state) {
  int status = 0;
  // A signal can interrupt the wait; leaving the loop then would publish an exit that has not
  // happened.
  while (::waitpid(state->pid, &status, 0) < 0 && errno == EINTR) {
  }
  {
    // The exit flag, the code and the closing of pidfd form one locked step. TerminateProcess
    // holds the same lock, so it sees either an open descriptor or an exited child, not a closed
    // descriptor number that may since name something else.
    std::lock_guard lock(WaitLock());
    state->exited = true;
    state->exit_code = ExitCodeOf(status, state->terminated, state->terminate_code);
    if (state->pidfd >= 0) ::close(state->pidfd);
    state->pidfd = -1;
  }
  // Comes after the state is set, so a woken waiter finds IsSignalled() true.
  NotifyWaiters();
}

// Accepts a regular file, with symbolic links followed. Permission bits are not looked at, so a
// file that may not be run is found here and fails in posix_spawn.
bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// More than four characters are required, so ".exe" alone does not count and cutting the ending
// off leaves at least one character.
bool EndsWithExe(std::string_view name) {
  return name.size() > 4 && EqualsNoCase(name.substr(name.size() - 4), ".exe");
}

std::string ProgramFolder() {
  std::string program = ModuleFilePath(nullptr);
  auto slash = program.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

// The host file of a program name, as CreateProcessA finds it.
DWORD ResolveProgram(std::string_view program, std::string* host) {
  if (program.empty()) return ERROR_FILE_NOT_FOUND;
  // A separator or a drive colon makes the name a path: it is mapped and checked where it points,
  // with no search through folders.
  if (program.find_first_of("\\/:") != std::string_view::npos) {
    std::string mapped;
    if (DWORD error = MapPath(program, &mapped); error != ERROR_SUCCESS) return error;
    // The name as written comes first. Only when it is no regular file is the ".exe" dropped, so
    // "C:\x\tool.exe" can start a host file "tool".
    if (!IsExecutableFile(mapped) && EndsWithExe(program)) {
      std::string bare;
      if (MapPath(program.substr(0, program.size() - 4), &bare) == ERROR_SUCCESS &&
          IsExecutableFile(bare))
        mapped = bare;
    }
    if (!IsExecutableFile(mapped)) {
      // Tells a missing file from a missing folder by looking at the parent. For "/tool" the text
      // before the slash is empty, so the parent has to be given as "/".
      struct stat st {};
      auto slash = mapped.find_last_of('/');
      std::string parent = slash == 0 ? "/" : mapped.substr(0, slash);
      return ::stat(parent.c_str(), &st) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    *host = mapped;
    return ERROR_SUCCESS;
  }
  std::vector<std::string> folders{ProgramFolder(), "."};
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest(path);
    while (!rest.empty()) {
      auto colon = rest.find(':');
      std::string_view folder = rest.substr(0, colon);
      // An empty PATH entry, as in "/bin::/usr/bin", is skipped; by Unix custom it means the
      // current folder, which is in the list already.
      if (!folder.empty()) folders.emplace_back(folder);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  std::vector<std::string_view> names{program};
  if (EndsWithExe(program)) names.push_back(program.substr(0, program.size() - 4));
  // Folders form the outer loop, so "tool" in an earlier folder wins over "tool.exe" in a later
  // one. Within one folder the full name is tried first.
  for (const std::string& folder : folders) {
    for (std::string_view name : names) {
      std::string found = FindNameInFolder(folder, name);
      if (!found.empty() && IsExecutableFile(folder + "/" + found)) {
        *host = folder + "/" + found;
        return ERROR_SUCCESS;
      }
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

// Arguments as the NULL-terminated array posix_spawn takes; the strings are owned by `args`.
std::vector<char*> ArgvOf(std::vector<std::string>& args) {
  // The pointers aim into the strings of `args`, so the vector must stay unchanged until
  // posix_spawn has returned.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

struct SpawnRequest {
  std::string program;  // host path
  std::vector<std::string> args;
  std::vector<std::string> environment;  // empty: ours
  // This flag, not an empty list, makes Spawn replace the environment. A caller's block without
  // entries therefore gives the child an empty environment.
  bool replace_environment = false;
  std::string folder;  // empty: ours
  // Indexed by the child's descriptor (0 input, 1 output, 2 error); -1 means not given.
  int stdio[3] = {-1, -1, -1};
  bool null_stdin = false;
  bool detached = false;  // streams not given are the null device, not ours
};

// Returns a Win32 error code. The request must already hold a resolved host path, as no search is
// made here.
DWORD Spawn(SpawnRequest& request, pid_t* pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (request.null_stdin) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The child performs the file actions in the order they are added. The copies to 0, 1 and 2 must
  // come before the closing of everything from 3 up, which would otherwise close their sources.
  for (int target = 0; target < 3; ++target) {
    if (request.stdio[target] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, request.stdio[target], target);
    } else if (request.detached && !(target == 0 && request.null_stdin)) {
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  // Nothing else of ours: descriptors opened without close-on-exec (by a library,
  // or inherited ourselves) must not keep a pipe or a socket of ours open.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!request.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  // Signal mask and ignored signals survive an exec. Without this reset the child would start with
  // the calling thread's blocked signals and, where SIGPIPE is ignored here, would not end when
  // its reader goes away.
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv = ArgvOf(request.args);
  std::vector<char*> envp = ArgvOf(request.environment);
  // posix_spawn returns its error number instead of setting errno, so `rc` is what gets translated
  // below.
  int rc = ::posix_spawn(pid, request.program.c_str(), &actions, &attributes, argv.data(),
                         request.replace_environment ? envp.data() : environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The caller has already found the program, so a missing path is put down to the folder change.
  if (rc == ENOENT && !request.folder.empty()) return ERROR_DIRECTORY;
  return rc == 0 ? ERROR_SUCCESS : Win32ErrorFromErrno(rc);
}

// Held around Spawn and the variable functions below, because setenv and unsetenv can change or
// move the `environ` array while posix_spawn copies it. The mutex is never destroyed, so it can
// still be locked during program exit.
std::mutex& EnvironmentMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

}  // namespace

DWORD RunAndCapture(const std::vector<std::string>& argv, DWORD timeout_ms, std::string* output,
                    DWORD* exit_code) {
  if (argv.empty()) return ERROR_INVALID_PARAMETER;
  SpawnRequest request;
  if (DWORD error = ResolveProgram(argv[0], &request.program); error != ERROR_SUCCESS) return error;
  request.args = argv;
  int pipe_fds[2];
  // Close-on-exec keeps the pipe out of programs started meanwhile by other threads; the copies
  // Spawn makes on 1 and 2 do not carry the flag.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return Win32ErrorFromErrno(errno);
  request.null_stdin = true;
  request.stdio[1] = pipe_fds[1];
  request.stdio[2] = pipe_fds[1];
  pid_t pid = 0;
  DWORD error;
  {
    std::lock_guard lock(EnvironmentMutex());
    error = Spawn(request, &pid);
  }
  ::close(pipe_fds[1]);
  if (error != ERROR_SUCCESS) {
    ::close(pipe_fds[0]);
    return error;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool timed_out = false;
  std::string captured;
  char buffer[4096];
  for (;;) {
    int wait_ms = -1;
    if (timeout_ms != INFINITE) {
      // The time left is worked out anew in each round, so output that trickles in or interrupted
      // polls do not extend the limit.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        timed_out = true;
        break;
      }
      // One poll waits at most 1000000 ms, which fits an int. With a limit of 2500000 ms the poll
      // returns 0 twice, the loop goes round, and the third poll waits for the rest.
      wait_ms = static_cast<int>(std::min<long long>(left.count(), 1000000));
    }
    pollfd poll_fd{pipe_fds[0], POLLIN, 0};
    int ready = ::poll(&poll_fd, 1, wait_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;
    ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Zero is end of file, which comes once no write end is open any more. That is why our own
    // write end is closed right after Spawn; with it open this loop would not see the end.
    if (n <= 0) break;
    captured.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  if (timed_out) ::kill(pid, SIGKILL);  // not reaped yet, so the id is still ours
  int status = 0;
  // Needed after a kill as well, or the child would stay a zombie.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Replaces the caller's string on a timeout too, while *exit_code is then left as it was.
  if (output) *output = std::move(captured);
  if (timed_out) return WAIT_TIMEOUT;
  if (exit_code) *exit_code = ExitCodeOf(status, false, 0);
  return ERROR_SUCCESS;
}

}  // namespace vq::platform

using vq::platform::ChildState;
using vq::platform::ProcessObject;

// The unnamed parameters have no effect. When both names are given, application_name chooses the
// file to run and command_line supplies the whole argument list, argv[0] included.
BOOL CreateProcessA(LPCSTR application_name, LPSTR command_line, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD creation_flags, LPVOID environment,
                    LPCSTR current_directory, LPSTARTUPINFOA startup_info,
                    LPPROCESS_INFORMATION process_information) {
  if (!process_information || (!application_name && !command_line)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  vq::platform::SpawnRequest request;
  request.detached = (creation_flags & DETACHED_PROCESS) != 0;
  request.args = command_line ? vq::platform::SplitCommandLine(command_line)
                              : std::vector<std::string>{application_name};
  if (request.args.empty()) request.args.push_back(application_name ? application_name : "");
  if (DWORD error = vq::platform::ResolveProgram(application_name ? application_name : request.args[0],
                                                 &request.program);
      error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  if (current_directory) {
    if (DWORD error = vq::platform::MapPath(current_directory, &request.folder); error != ERROR_SUCCESS) {
      SetLastError(error);
      return FALSE;
    }
  }
  if (environment) {
    request.replace_environment = true;
    // Each step passes one entry and its NUL: in "A=1\0B=2\0\0" the pointer moves 4 bytes, then 4
    // more, and stops at the NUL that stands where an entry would begin.
    for (const char* entry = static_cast<const char*>(environment); *entry; entry += std::strlen(entry) + 1)
      request.environment.emplace_back(entry);
  }
  if (startup_info && (startup_info->dwFlags & STARTF_USESTDHANDLES)) {
    HANDLE streams[3] = {startup_info->hStdInput, startup_info->hStdOutput, startup_info->hStdError};
    for (int i = 0; i < 3; ++i) {
      // A null or invalid handle leaves -1, so Spawn treats that stream as not given.
      if (streams[i] && streams[i] != INVALID_HANDLE_VALUE)
        request.stdio[i] = vq::platform::FileDescriptorOfHandle(streams[i]);
    }
  }
  pid_t pid = 0;
  DWORD error;
  {
    std::lock_guard lock(vq::platform::EnvironmentMutex());
    error = vq::platform::Spawn(request, &pid);
  }
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  auto state = std::make_shared<ChildState>();
  state->pid = pid;
#ifdef SYS_pidfd_open
  // Opened before the reaper exists: a child that has already ended is still an unreaped zombie
  // and keeps its id. On failure the value is -1 and TerminateProcess signals the process id
  // instead.
  state->pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
  std::thread(vq::platform::Reap, state).detach();
  auto object = std::make_shared<ProcessObject>(state);
  // Two handles to one object; the caller closes both, as WinExec does.
  process_information->hProcess = vq::platform::RegisterHandle(object);
  process_information->hThread = vq::platform::RegisterHandle(object);
  process_information->dwProcessId = static_cast<DWORD>(pid);
  process_information->dwThreadId = static_cast<DWORD>(pid);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code) {
  auto object = vq::platform::LookupHandleAs<ProcessObject>(process);
  if (!object) return FALSE;
  if (!exit_code) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Flag and code are read as a pair. A normal exit gives 0 to 255, so an ended child shows 259
  // (STILL_ACTIVE) only if TerminateProcess was given that code.
  std::lock_guard lock(vq::platform::WaitLock());
  *exit_code = object->state()->exited ? object->state()->exit_code : STILL_ACTIVE;
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exit_code) {
  auto object = vq::platform::LookupHandleAs<ProcessObject>(process);
  if (!object) return FALSE;
  std::lock_guard lock(vq::platform::WaitLock());
  ChildState& state = *object->state();
  if (state.exited) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Recorded before the signal goes out; the reaper reads both under this lock once the child is
  // gone.
  state.terminated = true;
  state.terminate_code = exit_code;
  int rc;
#ifdef SYS_pidfd_send_signal
  if (state.pidfd >= 0) {
    rc = static_cast<int>(::syscall(SYS_pidfd_send_signal, state.pidfd, SIGKILL, nullptr, 0));
  } else {
    rc = ::kill(state.pid, SIGKILL);
  }
#else
  rc = ::kill(state.pid, SIGKILL);
#endif
  // ESRCH means the child is gone but the reaper has not yet taken the lock, and counts as
  // success. On other failures the mark is taken back, so a later end is not reported with this
  // code.
  if (rc != 0 && errno != ESRCH) {
    state.terminated = false;
    SetLastError(vq::platform::Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

UINT WinExec(LPCSTR command_line, UINT) {
  if (!command_line) return 0;
  std::string line(command_line);
  PROCESS_INFORMATION info{};
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return error;
    if (error == ERROR_BAD_EXE_FORMAT) return ERROR_BAD_FORMAT;
    return 0;
  }
  // Nothing waits on the child here; the reaper still collects it after both handles are closed.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return 33;
}

// The same value as on Windows. GetProcessMemoryInfo compares against it and does not look it up.
HANDLE GetCurrentProcess() { return INVALID_HANDLE_VALUE; }

BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD size) {
  if (process != GetCurrentProcess() || !counters || size < sizeof(PROCESS_MEMORY_COUNTERS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Clears the quota fields, which are not filled in below and stay 0.
  std::memset(counters, 0, sizeof *counters);
  counters->cb = sizeof *counters;
  std::ifstream status("/proc/self/status");
  std::string key;
  SIZE_T anonymous = 0, swapped = 0;
  // Reads the first word of a line, takes the number for the four wanted keys, then skips the rest
  // of the line. The numbers are in KiB, so "VmRSS: 2048 kB" becomes 2097152 bytes.
  while (status >> key) {
    SIZE_T kib = 0;
    if (key == "VmRSS:" && status >> kib) counters->WorkingSetSize = kib * 1024;
    else if (key == "VmHWM:" && status >> kib) counters->PeakWorkingSetSize = kib * 1024;
    else if (key == "RssAnon:" && status >> kib) anonymous = kib * 1024;
    else if (key == "VmSwap:" && status >> kib) swapped = kib * 1024;
    status.ignore(1 << 20, '\n');
  }
  counters->PagefileUsage = anonymous + swapped;
  // The peak is the highest sum seen by calls of this function; a rise and fall between two calls
  // is not noticed.
  static std::mutex peak_mutex;
  static SIZE_T peak = 0;
  {
    std::lock_guard lock(peak_mutex);
    peak = std::max(peak, counters->PagefileUsage);
    counters->PeakPagefileUsage = peak;
  }
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) == 0)
    counters->PageFaultCount = static_cast<DWORD>(usage.ru_minflt + usage.ru_majflt);
  return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR file_name, DWORD size) {
  std::string path = vq::platform::ModuleFilePath(module);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!file_name || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Equality counts as too small because of the NUL. With size 5, four characters and a NUL are
  // written and 5 is returned.
  if (path.size() >= size) {
    std::memcpy(file_name, path.data(), size - 1);
    file_name[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(file_name, path.c_str(), path.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  std::string value;
  {
    std::lock_guard lock(vq::platform::EnvironmentMutex());
    const char* found = name ? std::getenv(name) : nullptr;
    if (!found) {
      SetLastError(ERROR_ENVVAR_NOT_FOUND);
      return 0;
    }
    // Copied while the lock is held, because a later setenv or unsetenv may invalidate the pointer
    // from getenv.
    value = found;
  }
  // For the value "abc" a size of 3 gives 4, the room needed, and leaves the buffer alone; a size
  // of 4 copies it and gives 3.
  if (!buffer || size <= value.size()) return static_cast<DWORD>(value.size() + 1);
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  return static_cast<DWORD>(value.size());
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  if (!name || !*name || std::strchr(name, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(vq::platform::EnvironmentMutex());
  // The 1 makes setenv overwrite an existing value. Removing a variable that is not set succeeds.
  int rc = value ? ::setenv(name, value, 1) : ::unsetenv(name);
  if (rc != 0) {
    SetLastError(vq::platform::Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
