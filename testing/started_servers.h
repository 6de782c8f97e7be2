// For tests: the server processes that COM calls of a test started, found and
// ended by their own ids, and small waits on processes.
// REQUIRES: the test has its own machine root (scoped_machine_root.h), so that
// the servers found are the ones started for it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <set>
#include <string>

namespace vq::test {

// Ends every server process that COM started under the current machine root
// (each listens on a socket "s<pid>" of the runtime's endpoint folder), and
// waits for each to be gone.
void EndStartedServers();

// The live children of this process whose program name is `name`.
std::set<pid_t> ChildProcessesNamed(const std::string& name);
// The server processes that COM started under the current machine root whose
// program name is `name` (whoever their parent is).
std::set<pid_t> StartedServersNamed(const std::string& name);

// A process's resident memory in bytes (VmRSS), 0 when it cannot be read.
std::size_t ResidentBytes(pid_t pid);
// How many descriptors the process holds open, -1 when they cannot be listed.
int OpenDescriptors(pid_t pid);

bool ProcessAlive(pid_t pid);
// Waits at most `ms` of real time for the process to end; true when it did.
bool WaitForProcessEnd(pid_t pid, int ms);
// Ends a process by its id (SIGKILL) and waits for it to be gone.
void EndProcess(pid_t pid);

// Ends the servers the test started when the scope ends, on every path.
class EndServersAtExit {
 public:
  EndServersAtExit() = default;
  ~EndServersAtExit() { EndStartedServers(); }
  EndServersAtExit(const EndServersAtExit&) = delete;
  EndServersAtExit& operator=(const EndServersAtExit&) = delete;
};

}  // namespace vq::test
