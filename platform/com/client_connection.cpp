/*
 * Connects to a server's socket, accepts it only after a same-user check and a greeting, then lets
 * many calls share it by call id. Call puts a Waiter from its own stack into waiters_, sends, and
 * then either sleeps or takes the reader role marked by reading_. The reader gives up mutex_ while
 * receiving, routes each body by id, and hands the role on once its own reply is in. Sends have a
 * separate mutex, so a blocked send does not hold up the delivery of replies.
 */
#include "platform/com/client_connection.h"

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

void SetReceiveTimeout(int fd, int seconds) {
  timeval tv{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

}  // namespace

HRESULT ClientConnection::Open(const std::string& socket_path, std::shared_ptr<ClientConnection>* out,
                               bool* gone) {
  *gone = false;
  int fd = ConnectTo(socket_path);
  if (fd < 0) {
    *gone = errno == ECONNREFUSED || errno == ENOENT;
    return RPC_S_SERVER_UNAVAILABLE_HR;
  }
  pid_t pid = 0;
  if (!PeerIsSameUser(fd, &pid)) {
    ::close(fd);
    return E_ACCESSDENIED;
  }
  // The server greets a connection it accepts; one it refuses is closed unread.
  SetReceiveTimeout(fd, kGreetingSeconds);
  MessageHeader header;
  std::vector<std::uint8_t> body;
  bool greeted = ReceiveMessage(fd, &header, &body) && header.kind == static_cast<std::uint16_t>(MessageKind::kReply);
  // A zero timeval means no limit: a call may take far longer than a greeting.
  SetReceiveTimeout(fd, 0);
  if (!greeted) {
    ::close(fd);
    return E_ACCESSDENIED;
  }
  out->reset(new ClientConnection(fd, pid));
  return S_OK;
}

// Other paths only shut the socket down, so the descriptor number cannot be reused while a thread
// is still sending or receiving on it.
ClientConnection::~ClientConnection() { ::close(fd_); }

bool ClientConnection::Send(WireWriter& message) {
  std::vector<std::uint8_t>& bytes = message.Finish();
  std::lock_guard<std::mutex> lock(write_mutex_);
  return SendAll(fd_, bytes.data(), bytes.size());
}

void ClientConnection::Post(WireWriter& message) {
  if (!broken_) Send(message);
}

void ClientConnection::Close() {
  ::shutdown(fd_, SHUT_RDWR);
  std::lock_guard<std::mutex> lock(mutex_);
  FailAllLocked();
}

void ClientConnection::FailAllLocked() {
  broken_ = true;
  for (auto& [id, w] : waiters_) {
    w->done = w->failed = true;
    w->wake.notify_one();
  }
  waiters_.clear();
}

HRESULT ClientConnection::Call(WireWriter& request, std::vector<std::uint8_t>* reply) {
  std::uint32_t id = next_call_++;
  std::vector<std::uint8_t>& bytes = request.Finish();
  std::memcpy(bytes.data() + offsetof(MessageHeader, call_id), &id, sizeof id);
  Waiter me;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Checked under the same lock as the insertion: either this call sees broken_, or
    // FailAllLocked sees its waiter. Inserting before the send matters too, as another thread may
    // read the reply at once.
    if (broken_) return RPC_E_DISCONNECTED;
    waiters_[id] = &me;
  }
  bool sent;
  {
    std::lock_guard<std::mutex> lock(write_mutex_);
    sent = SendAll(fd_, bytes.data(), bytes.size());
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (!sent) {
    ::shutdown(fd_, SHUT_RDWR);
    FailAllLocked();
  }
  while (!me.done) {
    if (reading_) {
      // A wake-up means either that this call is done or that the reader role is free; the loop
      // checks which.
      me.wake.wait(lock);
      continue;
    }
    reading_ = true;
    lock.unlock();
    MessageHeader header;
    std::vector<std::uint8_t> body;
    bool ok = ReceiveMessage(fd_, &header, &body);
    lock.lock();
    reading_ = false;
    if (!ok) {
      ::shutdown(fd_, SHUT_RDWR);
      FailAllLocked();
      break;
    }
    auto it = waiters_.find(header.call_id);
    if (it == waiters_.end()) continue;  // a reply nobody waits for any more
    Waiter* w = it->second;
    waiters_.erase(it);
    w->reply = std::move(body);
    w->done = true;
    // Notified under mutex_, so the waiter cannot return and destroy its condition variable during
    // the call.
    if (w != &me) w->wake.notify_one();
  }
  // Someone else still waits: one of them reads from now on.
  if (!reading_ && !waiters_.empty()) waiters_.begin()->second->wake.notify_one();
  if (me.failed) return RPC_E_DISCONNECTED;
  *reply = std::move(me.reply);
  return S_OK;
}

}  // namespace vq::com
