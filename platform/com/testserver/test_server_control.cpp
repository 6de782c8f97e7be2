#include "platform/com/testserver/test_server_control.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/com/atl_module.h"
#include "platform/machine_root.h"
#include "platform/process.h"

namespace vq::comtest {

namespace {

bool IsGoneOrZombie(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

}  // namespace

std::string TestServerPath() { return vq::com::ProgramFolder() + "vq_comtest_server"; }

DWORD RunTestServer(const std::string& switch_argument) {
  std::string output;
  DWORD code = 0;
  DWORD error = platform::RunAndCapture({TestServerPath(), switch_argument}, 60000, &output, &code);
  return error == ERROR_SUCCESS ? code : error;
}

std::vector<pid_t> StartedServers() {
  std::vector<pid_t> pids;
  std::ifstream log(platform::MachinePath("comtest-starts.log"));
  long pid;
  while (log >> pid) pids.push_back(static_cast<pid_t>(pid));
  return pids;
}

void EndProcess(pid_t pid) {
  if (pid <= 0 || pid == ::getpid()) return;
  ::kill(pid, SIGKILL);
  for (int i = 0; i < 1000; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    if (IsGoneOrZombie(pid)) {
      // A zombie of another parent is gone for every purpose of the tests.
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace vq::comtest
