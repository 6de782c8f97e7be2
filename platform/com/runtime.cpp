/*
 * Tracks which threads have initialised COM and shares one set of process-wide state among them. A
 * thread-local counter handles nesting, and only its first and last steps touch the process count
 * under the mutex. Connect caches links by server pid as weak pointers, so callers own them and
 * the cache does not. When the process count falls to zero, Shutdown tears everything down.
 */
#include "platform/com/runtime.h"

#include <unistd.h>

#include "platform/com/com.h"
#include "platform/com/endpoint_folder.h"

namespace vq::com {

namespace {
thread_local int t_initialized = 0;
}

Runtime& Runtime::Get() {
  static Runtime* runtime = new Runtime;
  return *runtime;
}

// Nested calls return S_FALSE but still count: after two calls the thread has added 1 to the
// process count, and it takes two UninitializeThread calls to remove it.
HRESULT Runtime::InitializeThread() {
  if (t_initialized++ > 0) return S_FALSE;
  std::lock_guard<std::mutex> lock(mutex_);
  ++initialized_threads_;
  return S_OK;
}

void Runtime::UninitializeThread() {
  if (t_initialized == 0 || --t_initialized > 0) return;
  bool last;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    last = --initialized_threads_ == 0;
    if (last) security_set_ = false;
  }
  // Called after the lock is released, since Shutdown takes the same non-recursive mutex.
  if (last) Shutdown();
}

bool Runtime::Initialized() {
  // A call thread counts as initialised without having called InitializeThread.
  if (t_initialized > 0 || ServerEndpoint::OnCallThread()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  return initialized_threads_ > 0;
}

HRESULT Runtime::InitializeSecurity() {
  if (!Initialized()) return CO_E_NOTINITIALIZED;
  std::lock_guard<std::mutex> lock(mutex_);
  // Succeeds once; later calls are too late until the last thread uninitialises and clears the
  // flag.
  if (security_set_) return RPC_E_TOO_LATE;
  security_set_ = true;
  return S_OK;
}

HRESULT Runtime::Connect(const std::string& folder, pid_t pid, std::shared_ptr<ServerLink>* out,
                         bool* gone) {
  *gone = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = connections_.find(pid);
    if (it != connections_.end()) {
      std::shared_ptr<ServerLink> c = it->second.lock();
      // After a fork the child inherits this map, but its pid no longer matches the owner, so it
      // opens a link of its own.
      if (c && !c->broken() && c->owner() == ::getpid()) {
        *out = std::move(c);
        return S_OK;
      }
      connections_.erase(it);
    }
  }
  std::shared_ptr<ServerLink> c;
  // Opened without the mutex, so a slow connect does not block other threads. If two threads
  // connect to one pid, the later entry replaces the earlier.
  HRESULT hr = ServerLink::Open(SocketPath(folder, pid), &c, gone);
  if (FAILED(hr)) return hr;
  std::lock_guard<std::mutex> lock(mutex_);
  // Drop entries of connections nobody holds any more.
  for (auto it = connections_.begin(); it != connections_.end();) {
    it = it->second.expired() ? connections_.erase(it) : std::next(it);
  }
  connections_[pid] = c;
  *out = std::move(c);
  return S_OK;
}

void Runtime::Shutdown() {
  std::vector<CLSID> withdrawn;
  for (IUnknown* object : classes_.RevokeAll(&withdrawn)) object->Release();
  endpoint_.Stop();
  std::map<pid_t, std::weak_ptr<ServerLink>> connections;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken out of the map first, so that Close runs without the mutex.
    connections.swap(connections_);
  }
  for (auto& [pid, weak] : connections) {
    if (auto c = weak.lock()) c->Close();
  }
}

}  // namespace vq::com
