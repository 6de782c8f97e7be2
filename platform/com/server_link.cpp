/*
 * Runs a client's requests over a small pool of greeted connections that share one session id.
 * Call and Post borrow a descriptor with Take and hand it back through Give, or through Fail when
 * the exchange broke. Descriptors move between idle_ and busy_ under mutex_, while connecting,
 * sending and receiving happen outside it. Once broken_ is set it stays set, so a new link has to
 * be opened.
 */
#include "platform/com/server_link.h"

#include <sys/random.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/com/com_errors.h"
#include "platform/com/socket_io.h"

namespace vq::com {

namespace {

// How long a server may take to greet a new connection (it does so at once
// unless it is hung).
constexpr int kGreetingSeconds = 10;
// Idle connections kept beyond the one every link keeps open.
constexpr std::size_t kIdleConnections = 4;

void SetReceiveTimeout(int fd, int seconds) {
  timeval tv{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

std::uint64_t NewSessionId() {
  std::uint64_t id = 0;
  if (::getrandom(&id, sizeof id, 0) != sizeof id) id = static_cast<std::uint64_t>(::getpid()) << 32;
  // Zero becomes 1, so a session id is never 0.
  return id ? id : 1;
}

}  // namespace

HRESULT ServerLink::OpenRelayed(const std::string& socket_path, std::shared_ptr<void> transport,
                                std::shared_ptr<ServerLink>* out) {
  std::shared_ptr<ServerLink> link(new ServerLink(socket_path, NewSessionId(), true));
  link->transport_ = std::move(transport);
  HRESULT hr;
  bool gone;
  int fd = link->Connect(&hr, &gone);
  if (fd < 0) return hr;
  link->idle_.push_back(fd);
  *out = std::move(link);
  return S_OK;
}

HRESULT ServerLink::Open(const std::string& socket_path, std::shared_ptr<ServerLink>* out, bool* gone) {
  std::shared_ptr<ServerLink> link(new ServerLink(socket_path, NewSessionId(), false));
  HRESULT hr;
  int fd = link->Connect(&hr, gone);
  if (fd < 0) return hr;
  link->idle_.push_back(fd);
  *out = std::move(link);
  return S_OK;
}

ServerLink::~ServerLink() {
  for (int fd : idle_) ::close(fd);
}

int ServerLink::Connect(HRESULT* hr, bool* gone) {
  *gone = false;
  int fd = ConnectTo(path_);
  if (fd < 0) {
    *gone = errno == ECONNREFUSED || errno == ENOENT;
    *hr = RPC_S_SERVER_UNAVAILABLE_HR;
    return -1;
  }
  if (!PeerIsSameUser(fd, nullptr)) {
    ::close(fd);
    *hr = E_ACCESSDENIED;
    return -1;
  }
  WireWriter hello;
  hello.Begin(MessageKind::kHello, 0);
  hello.U64(session_);
  hello.U32(relayed_ ? 0u : static_cast<std::uint32_t>(owner_));  // 0: the peer is a relay
  std::vector<std::uint8_t>& bytes = hello.Finish();
  // A server greets a connection it accepts; one it refuses is closed unread.
  SetReceiveTimeout(fd, kGreetingSeconds);
  MessageHeader header;
  std::vector<std::uint8_t> body;
  std::int32_t result = E_ACCESSDENIED;
  // The greeting's body is exactly 8 bytes: a 4-byte result and a 4-byte number that is not used
  // here.
  bool greeted = SendAll(fd, bytes.data(), bytes.size()) && ReceiveReply(fd, &header, &body) &&
                 body.size() == sizeof result + sizeof(std::uint32_t);
  if (greeted) std::memcpy(&result, body.data(), sizeof result);
  // 0 lifts the limit again: a call may run for long, and a receive that timed out would make Call
  // fail the whole link.
  SetReceiveTimeout(fd, 0);
  if (!greeted || FAILED(result)) {
    ::close(fd);
    *hr = E_ACCESSDENIED;
    return -1;
  }
  *hr = S_OK;
  return fd;
}

int ServerLink::Take() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (broken_) return -1;
    if (!idle_.empty()) {
      int fd = idle_.back();
      idle_.pop_back();
      busy_.insert(fd);
      return fd;
    }
  }
  HRESULT hr;
  bool gone;
  int fd = Connect(&hr, &gone);
  std::lock_guard<std::mutex> lock(mutex_);
  if (fd < 0) {
    broken_ = true;
    return -1;
  }
  busy_.insert(fd);
  return fd;
}

void ServerLink::Give(int fd) {
  std::lock_guard<std::mutex> lock(mutex_);
  busy_.erase(fd);
  // Tested before the push: with 4 idle a fifth is kept, with 5 this one is closed.
  if (broken_ || idle_.size() > kIdleConnections) {
    ::close(fd);
    return;
  }
  idle_.push_back(fd);
}

void ServerLink::Fail(int fd) {
  std::lock_guard<std::mutex> lock(mutex_);
  busy_.erase(fd);
  ::close(fd);
  broken_ = true;
  // Shut down rather than closed: another thread still uses the descriptor, and a closed number
  // could be reused under it. That thread's transfer ends, and it closes the descriptor itself.
  for (int other : busy_) ::shutdown(other, SHUT_RDWR);
}

void ServerLink::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  broken_ = true;
  for (int fd : busy_) ::shutdown(fd, SHUT_RDWR);
  for (int fd : idle_) ::close(fd);
  idle_.clear();
}

HRESULT ServerLink::Call(WireWriter& request, std::vector<std::uint8_t>* reply) {
  int fd = Take();
  if (fd < 0) return RPC_E_DISCONNECTED;
  std::vector<std::uint8_t>& bytes = request.Finish();
  MessageHeader header;
  // S_OK means only that a reply came; the server's own result is inside it. A failure is not
  // retried, since the server may have carried out the request already.
  if (!SendAll(fd, bytes.data(), bytes.size()) || !ReceiveReply(fd, &header, reply) ||
      header.kind != static_cast<std::uint16_t>(MessageKind::kReply)) {
    Fail(fd);
    return RPC_E_DISCONNECTED;
  }
  Give(fd);
  return S_OK;
}

void ServerLink::Post(WireWriter& message) {
  int fd = Take();
  if (fd < 0) return;
  std::vector<std::uint8_t>& bytes = message.Finish();
  // No reply is awaited, so the connection is free at once. The message must be of a kind the
  // server does not answer, or the next Call here would read that answer as its own.
  if (SendAll(fd, bytes.data(), bytes.size())) {
    Give(fd);
  } else {
    Fail(fd);
  }
}

}  // namespace vq::com
