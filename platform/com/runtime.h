// The process-wide state of the COM runtime: which threads initialised it,
// the security setting, the class table, the server endpoint, and the cached
// connections to server processes. Created on first use and never destroyed
// (objects and threads may outlive static destruction); the last
// CoUninitialize of the process revokes the class objects, stops the
// endpoint and closes the connections.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/com/class_table.h"
#include "platform/com/server_endpoint.h"
#include "platform/com/server_link.h"

namespace vq::com {

class Runtime {
 public:
  static Runtime& Get();

  HRESULT InitializeThread();
  void UninitializeThread();
  // Some thread of the process is initialised, or this is a call thread.
  bool Initialized();
  HRESULT InitializeSecurity();

  ClassTable& classes() { return classes_; }
  ServerEndpoint& endpoint() { return endpoint_; }

  // A connection to the server process pid, shared with other callers while it lasts.
  HRESULT Connect(const std::string& folder, pid_t pid, std::shared_ptr<ServerLink>* out, bool* gone);

 private:
  Runtime() : endpoint_(classes_) {}
  void Shutdown();

  std::mutex mutex_;
  int initialized_threads_ = 0;
  bool security_set_ = false;
  ClassTable classes_;
  ServerEndpoint endpoint_;
  std::map<pid_t, std::weak_ptr<ServerLink>> connections_;
};

}  // namespace vq::com
