// A client's connection to one server process. Any number of threads may call
// at once: each sends its request whole, and whichever caller is waiting reads
// the replies and hands each to its caller, so a lone caller reads its own
// reply with no thread switch. When the server goes away every waiting and
// later call gets RPC_E_DISCONNECTED.
// REQUIRES: the request was begun with WireWriter::Begin; Call sets its call id.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/com/wire.h"

namespace vq::com {

class ClientConnection {
 public:
  // Connects and waits for the server's greeting. E_ACCESSDENIED when the
  // server runs under another user or refuses this one; *gone is set when no
  // server listens there (a stale registration).
  static HRESULT Open(const std::string& socket_path, std::shared_ptr<ClientConnection>* out, bool* gone);

  ~ClientConnection();
  ClientConnection(const ClientConnection&) = delete;
  ClientConnection& operator=(const ClientConnection&) = delete;

  // Sends the request and waits for its reply's body.
  HRESULT Call(WireWriter& request, std::vector<std::uint8_t>* reply);
  // Sends a message that gets no reply; failures are ignored.
  void Post(WireWriter& message);
  // Ends the connection: waiting calls return RPC_E_DISCONNECTED.
  void Close();

  bool broken() const { return broken_.load(); }
  pid_t server_pid() const { return server_pid_; }

 private:
  struct Waiter {
    std::condition_variable wake;
    std::vector<std::uint8_t> reply;
    bool done = false;
    bool failed = false;
  };

  ClientConnection(int fd, pid_t server_pid) : fd_(fd), server_pid_(server_pid) {}
  bool Send(WireWriter& message);
  void FailAllLocked();

  const int fd_;
  const pid_t server_pid_;
  std::atomic<bool> broken_{false};
  std::atomic<std::uint32_t> next_call_{1};
  std::mutex write_mutex_;
  std::mutex mutex_;  // guards waiters_ and reading_
  std::map<std::uint32_t, Waiter*> waiters_;
  bool reading_ = false;
};

}  // namespace vq::com
