// Where servers of this user meet their clients: a folder "com/<uid>" under
// the machine root, mode 0700 and owned by the user, holding
// - "s<pid>": the listening socket of a server process;
// - "<{CLSID}>.<pid>": present while that process offers the class (removed
//   when it suspends or revokes it, so a stopping server is never chosen);
// - "<{CLSID}>.lock": the start lock of the class (flock), held by the client
//   that starts a server for it until the server has registered.
// Liveness is checked by connecting: a registration whose socket refuses and
// whose process is gone is stale and is removed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vq::com {

// The folder, created or checked (a folder of another owner, or one others may
// enter, gives E_ACCESSDENIED; one too long for a socket address,
// ERROR_FILENAME_EXCED_RANGE as an HRESULT; *path is set on success).
HRESULT EndpointFolder(std::string* path);

std::string SocketPath(const std::string& folder, pid_t pid);

// Marks or unmarks the class as offered by this process.
bool PublishClass(const std::string& folder, REFCLSID clsid);
void WithdrawClass(const std::string& folder, REFCLSID clsid);

// The processes that offer the class, newest registration first.
std::vector<pid_t> ClassServers(const std::string& folder, REFCLSID clsid);
// Removes the registrations of a process that is gone.
void RemoveStaleServer(const std::string& folder, pid_t pid);

// The start lock of one class, held from a successful Acquire until destruction.
class StartLock {
 public:
  StartLock() = default;
  ~StartLock();
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

  // Waits (by the time source) until the lock is taken or deadline_tick passes.
  bool Acquire(const std::string& folder, REFCLSID clsid, ULONGLONG deadline_tick);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace vq::com
