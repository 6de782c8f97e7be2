/*
 * Runs the test server with a switch, reads back the process ids it logs at each start, and ends
 * processes by id. Ending a process leans on the same check that callers can use, which joins a
 * signal probe with the state letter in /proc, so a zombie counts as ended even when it is not
 * this process's child.
 */
#include "platform/com/testserver/test_server_control.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/com/atl_module.h"
#include "platform/machine_root.h"
#include "platform/process.h"

namespace vq::comtest {

namespace {

// /proc is read with plain reads: a process may end between the open and the read.
std::string ProcStat(pid_t pid) {
  std::string path = "/proc/" + std::to_string(pid) + "/stat";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[512];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

std::string TestServerPath() { return vq::com::ProgramFolder() + "vq_comtest_server"; }

DWORD RunTestServer(const std::string& switch_argument) {
  std::string output;
  DWORD code = 0;
  DWORD error = platform::RunAndCapture({TestServerPath(), switch_argument}, 60000, &output, &code);
  // A failure to run the server yields the platform error in place of the exit code, so 0 means
  // that it ran and also succeeded.
  return error == ERROR_SUCCESS ? code : error;
}

std::vector<pid_t> StartedServers() {
  std::vector<pid_t> pids;
  // A log that does not exist yet gives an empty list, since the first extraction fails.
  std::ifstream log(platform::MachinePath("comtest-starts.log"));
  long pid;
  while (log >> pid) pids.push_back(static_cast<pid_t>(pid));
  return pids;
}

bool ProcessHasEnded(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::string text = ProcStat(pid);
  // The name field may itself hold ')', so the last one is taken; in "7 (a) b) Z 1" the state is
  // two characters after it.
  std::size_t close = text.rfind(')');
  return text.empty() || (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z');
}

void EndProcess(pid_t pid) {
  // Zero and negative ids would signal whole process groups.
  if (pid <= 0 || pid == ::getpid()) return;
  ::kill(pid, SIGKILL);
  for (int i = 0; i < 1000; ++i) {
    int status = 0;
    // For a process that is not a child waitpid fails, and the next check decides.
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    if (ProcessHasEnded(pid)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace vq::comtest
