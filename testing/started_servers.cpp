/*
 * Finds, watches and ends processes through /proc and the runtime's endpoint folder. A server is
 * known by its socket name, which holds its process id; /proc then tells whether that id is alive
 * and under what program name. Zombies count as ended throughout, so a child that has exited but
 * is not yet reaped does not hold up a wait.
 */
#include "testing/started_servers.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/com/endpoint_folder.h"

namespace vq::test {

namespace {

// Fields of /proc/<pid>/stat: the program name, the state and the parent.
bool ReadStat(pid_t pid, std::string* name, char* state, long* parent) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The name may itself hold spaces and parentheses, so it runs from the first "(" to the last
  // ")". "7 (a) b) S 1" gives the name "a) b", state S and parent 1.
  std::size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return false;
  *name = line.substr(open + 1, close - open - 1);
  std::istringstream rest(line.substr(close + 1));
  rest >> *state >> *parent;
  return true;
}

}  // namespace

bool ProcessAlive(pid_t pid) {
  std::string name;
  char state = 0;
  long parent = 0;
  return ReadStat(pid, &name, &state, &parent) && state != 'Z';
}

bool WaitForProcessEnd(pid_t pid, int ms) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (ProcessAlive(pid)) {
    // A child of ours stays a zombie until reaped.
    ::waitpid(pid, nullptr, WNOHANG);
    // Looked at again after reaping, so that a child that has just gone counts as ended even when
    // the time is up.
    if (!ProcessAlive(pid)) break;
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void EndProcess(pid_t pid) {
  // kill takes 0 and negative ids as process groups, so those must not get through, and neither
  // must the test's own id.
  if (pid <= 0 || pid == ::getpid() || !ProcessAlive(pid)) return;
  ::kill(pid, SIGKILL);
  WaitForProcessEnd(pid, 10000);
}

std::set<pid_t> ChildProcessesNamed(const std::string& wanted) {
  std::set<pid_t> children;
  DIR* proc = ::opendir("/proc");
  if (!proc) return children;
  while (dirent* d = ::readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(d->d_name, &end, 10);
    // Skips entries of /proc that are not wholly a number, such as "self" or "meminfo".
    if (pid <= 0 || *end) continue;
    std::string name;
    char state = 0;
    long parent = 0;
    if (ReadStat(static_cast<pid_t>(pid), &name, &state, &parent) && name == wanted && parent == ::getpid() &&
        state != 'Z')
      children.insert(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return children;
}

namespace {

// The ids of the servers listening in the runtime's endpoint folder ("s<pid>").
std::set<pid_t> ListeningServers() {
  std::set<pid_t> servers;
  std::string folder;
  // With no endpoint folder to look in, the set is empty and callers find nothing to end.
  if (vq::com::EndpointFolder(&folder) != S_OK) return servers;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() < 2 || name[0] != 's') continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + 1, &end, 10);
    if (pid > 0 && !*end) servers.insert(static_cast<pid_t>(pid));
  }
  return servers;
}

}  // namespace

std::set<pid_t> StartedServersNamed(const std::string& wanted) {
  std::set<pid_t> servers;
  for (pid_t pid : ListeningServers()) {
    std::string name;
    char state = 0;
    long parent = 0;
    if (ReadStat(pid, &name, &state, &parent) && name == wanted && state != 'Z') servers.insert(pid);
  }
  return servers;
}

std::size_t ResidentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives this figure in kB: "VmRSS: 2048 kB" gives 2048 * 1024 = 2097152 bytes.
    // strtoull skips the blanks and stops at the unit.
    if (line.rfind("VmRSS:", 0) == 0) return static_cast<std::size_t>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
  }
  return 0;
}

int OpenDescriptors(pid_t pid) {
  std::error_code ec;
  std::filesystem::directory_iterator fds("/proc/" + std::to_string(pid) + "/fd", ec);
  if (ec) return -1;
  int count = 0;
  // When pid is the calling process, the count includes the descriptor that this listing itself
  // holds open.
  for (auto it = fds; it != std::filesystem::directory_iterator(); it.increment(ec)) ++count;
  return count;
}

void EndStartedServers() {
  // The ids are gathered in full before the first process is ended, so changes in the folder
  // meanwhile do not disturb the loop.
  for (pid_t pid : ListeningServers()) EndProcess(pid);
}

}  // namespace vq::test
