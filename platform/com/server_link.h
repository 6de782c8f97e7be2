// A client process's link to one server process: a session (the server keeps
// the client's objects and locks under it for as long as any connection of
// the link is open) over a few connections. Each call takes a connection of
// its own for its round trip, so calls from several threads run at once on
// the server; idle connections are kept for later calls. When the server goes
// away, the call that notices it and every later call get RPC_E_DISCONNECTED.
// REQUIRES: a link is used by the process that opened it (a forked child opens
// its own).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/com/wire.h"

namespace vq::com {

class ServerLink {
 public:
  // Connects and is greeted. E_ACCESSDENIED when the server runs under another
  // user or refuses this one; *gone is set when no server listens there (a
  // stale registration).
  static HRESULT Open(const std::string& socket_path, std::shared_ptr<ServerLink>* out, bool* gone);
  // The same through a relay of this user (a forwarding to another machine's
  // server): the greeting names no process, since the server sees the relay's,
  // and `transport` (what carries the relay) is kept for as long as the link.
  static HRESULT OpenRelayed(const std::string& socket_path, std::shared_ptr<void> transport,
                             std::shared_ptr<ServerLink>* out);

  ~ServerLink();
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  // Sends the request and waits for its reply's body.
  HRESULT Call(WireWriter& request, std::vector<std::uint8_t>* reply);
  // Sends a message that gets no reply; failures are ignored.
  void Post(WireWriter& message);
  // Ends every connection: calls in progress and later ones get RPC_E_DISCONNECTED.
  void Close();

  bool broken() const { return broken_.load(); }
  pid_t owner() const { return owner_; }

 private:
  ServerLink(std::string path, std::uint64_t session, bool relayed)
      : path_(std::move(path)), session_(session), relayed_(relayed) {}
  // A new connection of this session, greeted; -1 on failure.
  int Connect(HRESULT* hr, bool* gone);
  // An idle connection or a new one; -1 when the link is broken.
  int Take();
  void Give(int fd);
  void Fail(int fd);

  const std::string path_;
  const std::uint64_t session_;
  const bool relayed_;
  std::shared_ptr<void> transport_;
  const pid_t owner_ = ::getpid();
  std::atomic<bool> broken_{false};
  std::mutex mutex_;
  std::vector<int> idle_;
  std::set<int> busy_;
};

}  // namespace vq::com
