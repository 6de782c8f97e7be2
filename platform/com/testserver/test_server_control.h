// For the runtime's tests and benchmark: registering the test server
// (vq_comtest_server, beside the calling program) in the current machine
// root, the ids of the server processes started under it, and ending a
// process by its id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vq::comtest {

// The path of vq_comtest_server.
std::string TestServerPath();

// Runs the server with -RegServer or -UnregServer; its exit code.
DWORD RunTestServer(const std::string& switch_argument);

// Every server process started under the current machine root, in start order.
std::vector<pid_t> StartedServers();

// The process is gone, or a zombie (of this process or another).
bool ProcessHasEnded(pid_t pid);

// Kills the process and waits (at most 10 s) until it is gone, reaping it
// when it is this process's child.
void EndProcess(pid_t pid);

}  // namespace vq::comtest
