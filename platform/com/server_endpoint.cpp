/*
 * Accepts local clients and serves each connection on a pooled thread. AcceptLoop queues a
 * connection and wakes or starts a worker; Work takes it from the queue and runs Serve, which
 * greets the client, joins it to a session and then reads and answers requests until the
 * connection ends. One mutex guards the queue, the pool, the sessions and the published classes,
 * and it is not held while requests are handled. Stop uses socket shutdown to wake threads blocked
 * on input.
 */
#include "platform/com/server_endpoint.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/com/endpoint_folder.h"
#include "platform/com/socket_io.h"

namespace vq::com {

namespace {
// Set once by each worker and never cleared, since a worker does nothing else until it exits.
thread_local bool t_call_thread = false;
}

bool ServerEndpoint::OnCallThread() { return t_call_thread; }

HRESULT ServerEndpoint::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_) return S_OK;
  HRESULT hr = EndpointFolder(&folder_);
  if (FAILED(hr)) return hr;
  listen_fd_ = ListenAt(SocketPath(folder_, ::getpid()));
  if (listen_fd_ < 0) return E_FAIL;
  // Set only once the socket is listening, so after a failure Start can be tried again.
  running_ = true;
  stopping_ = false;
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return S_OK;
}

void ServerEndpoint::Stop() {
  std::vector<std::thread> workers;
  std::set<CLSID> published;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!running_) return;
    stopping_ = true;
    ::shutdown(listen_fd_, SHUT_RDWR);  // wakes the acceptor
    // Only shut down, not closed: the worker serving the connection wakes from its read and closes
    // it itself. Pending connections have no worker yet, so they are closed here.
    for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    for (int fd : pending_) ::close(fd);
    pending_.clear();
    // Moved out so the joins run without the mutex, which the workers need in order to finish.
    // AcceptLoop checks stopping_ under this mutex, so no worker is added afterwards.
    workers.swap(workers_);
    published.swap(published_);
  }
  work_.notify_all();
  acceptor_.join();
  for (std::thread& t : workers) {
    if (t.get_id() == std::this_thread::get_id()) {
      t.detach();
    } else {
      t.join();
    }
  }
  for (const CLSID& clsid : published) WithdrawClass(folder_, clsid);
  ::close(listen_fd_);
  ::unlink(SocketPath(folder_, ::getpid()).c_str());
  std::lock_guard<std::mutex> lock(mutex_);
  listen_fd_ = -1;
  // Workers counted themselves idle after their last connection. Without this reset, a later Start
  // would leave new connections waiting for threads that have ended.
  idle_workers_ = 0;
  sessions_.clear();
  running_ = false;
}

HRESULT ServerEndpoint::Publish(REFCLSID clsid) {
  HRESULT hr = Start();
  if (FAILED(hr)) return hr;
  std::lock_guard<std::mutex> lock(mutex_);
  // The class is recorded only once it is published, so Withdraw and Stop remove just what was put
  // in the folder.
  if (!PublishClass(folder_, clsid)) return E_ACCESSDENIED;
  published_.insert(clsid);
  return S_OK;
}

void ServerEndpoint::Withdraw(REFCLSID clsid) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A class that is not recorded is skipped, so withdrawing twice is harmless.
  if (published_.erase(clsid)) WithdrawClass(folder_, clsid);
}

IUnknown* ServerEndpoint::FindClassForClient(REFCLSID clsid) {
  bool withdrawn = false;
  IUnknown* object = classes_.FindForClient(clsid, &withdrawn);
  // The lookup may report the class withdrawn and still yield an object; the registration is then
  // removed and the object is returned all the same.
  if (withdrawn) Withdraw(clsid);
  return object;
}

void ServerEndpoint::AcceptLoop() {
  for (;;) {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
      if (fd >= 0) ::close(fd);
      return;
    }
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE || errno == ENFILE) continue;
      return;
    }
    if (!PeerIsSameUser(fd, nullptr)) {
      ::close(fd);  // another user: refused unread
      continue;
    }
    pending_.push_back(fd);
    if (idle_workers_ == 0) {
      workers_.emplace_back([this] { Work(); });
    } else {
      // The idle count is lowered here, not by the woken worker. With one idle thread and two
      // quick arrivals, the first takes the count to 0 and the second starts a new thread.
      --idle_workers_;
      work_.notify_one();
    }
  }
}

void ServerEndpoint::Work() {
  t_call_thread = true;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    int fd = pending_.front();
    pending_.pop_front();
    open_.insert(fd);
    lock.unlock();
    Serve(fd);
    lock.lock();
    // Removed and closed under the mutex, so Stop cannot shut down a descriptor number that has
    // since been reused.
    open_.erase(fd);
    ::close(fd);
    ++idle_workers_;
  }
}

// Expects a kHello as the first message and answers it with this process's pid. Returns null if
// the greeting is refused or the answer cannot be sent, and the connection then ends.
std::shared_ptr<ServerSession> ServerEndpoint::Greet(int fd, MessageReader& reader) {
  MessageHeader header;
  std::vector<std::uint8_t> body;
  if (!reader.Next(&header, &body) || header.kind != static_cast<std::uint16_t>(MessageKind::kHello)) return nullptr;
  WireReader in(body.data(), body.size());
  std::uint64_t session_id;
  std::uint32_t client;
  pid_t peer = 0;
  // The greeting must come from the process it names, or name none when it
  // comes through a relay of the same user (a forwarding from another
  // machine); either way the session is the connecting process's.
  if (!in.U64(&session_id) || !in.U32(&client) || !PeerIsSameUser(fd, &peer) ||
      (client != 0 && peer != static_cast<pid_t>(client))) {
    return nullptr;
  }
  std::shared_ptr<ServerSession> session;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::weak_ptr<ServerSession>& slot = sessions_[{peer, session_id}];
    // Empty both for a new key and for a session that has ended; either way a new one is made. Two
    // connections from pid 4200 with session id 7 share one session, while id 8 gets another.
    session = slot.lock();
    if (!session) {
      session = std::make_shared<ServerSession>(*this, peer);
      slot = session;
    }
  }
  WireWriter w;
  w.Begin(MessageKind::kReply, header.call_id);
  w.I32(S_OK);
  w.U32(static_cast<std::uint32_t>(::getpid()));
  std::vector<std::uint8_t>& bytes = w.Finish();
  return SendAll(fd, bytes.data(), bytes.size()) ? session : nullptr;
}

void ServerEndpoint::Serve(int fd) {
  MessageReader reader(fd);
  std::shared_ptr<ServerSession> session = Greet(fd, reader);
  if (!session) return;
  MessageHeader header;
  std::vector<std::uint8_t> body;
  WireWriter reply;
  while (reader.Next(&header, &body)) {
    // False means there is nothing to send back, and reading goes on with the next request.
    if (!session->Handle(header, body, &reply)) continue;
    std::vector<std::uint8_t>& bytes = reply.Finish();
    if (!SendAll(fd, bytes.data(), bytes.size())) break;
  }
  // The session ends with the client's last connection: what it held is released.
  session.reset();
  std::lock_guard<std::mutex> lock(mutex_);
  // The map holds weak pointers, so it does not keep sessions alive; this sweep removes the
  // entries of those that ended.
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    it = it->second.expired() ? sessions_.erase(it) : std::next(it);
  }
}

}  // namespace vq::com
