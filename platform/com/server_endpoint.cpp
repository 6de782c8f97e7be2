#include "platform/com/server_endpoint.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/com/endpoint_folder.h"
#include "platform/com/socket_io.h"

namespace vq::com {

namespace {

constexpr int kFirstThreads = 2;
constexpr int kMaxThreads = 256;

thread_local bool t_call_thread = false;

}  // namespace

bool ServerEndpoint::OnCallThread() { return t_call_thread; }

bool ServerEndpoint::Arm(int fd, void* tag, bool add) {
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
  ev.data.ptr = tag;
  return ::epoll_ctl(epoll_fd_, add ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &ev) == 0;
}

HRESULT ServerEndpoint::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_) return S_OK;
  HRESULT hr = EndpointFolder(&folder_);
  if (FAILED(hr)) return hr;
  listen_fd_ = ListenAt(SocketPath(folder_, ::getpid()));
  epoll_fd_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event wake{};
  wake.events = EPOLLIN;  // level-triggered and never read: wakes every thread once set
  wake.data.ptr = &wake_fd_;
  if (listen_fd_ < 0 || epoll_fd_ < 0 || wake_fd_ < 0 || !Arm(listen_fd_, &listen_fd_, true) ||
      ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &wake) != 0) {
    for (int* fd : {&listen_fd_, &epoll_fd_, &wake_fd_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
    return E_FAIL;
  }
  stopping_ = false;
  running_ = true;
  for (int i = 0; i < kFirstThreads; ++i) {
    ++idle_;
    threads_.emplace_back([this] { Run(); });
  }
  return S_OK;
}

void ServerEndpoint::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!running_) return;
    stopping_ = true;
    std::uint64_t one = 1;
    if (::write(wake_fd_, &one, sizeof one) < 0) {
      // The eventfd cannot be full after one write; nothing else can fail here.
    }
    threads.swap(threads_);
  }
  for (std::thread& t : threads) {
    if (t.get_id() == std::this_thread::get_id()) {
      t.detach();
    } else {
      t.join();
    }
  }
  std::unordered_map<ServerConnection*, std::shared_ptr<ServerConnection>> connections;
  std::set<CLSID> published;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    connections.swap(connections_);
    published.swap(published_);
    running_ = false;
  }
  for (auto& [raw, connection] : connections) connection->Drop();
  for (const CLSID& clsid : published) WithdrawClass(folder_, clsid);
  ::close(listen_fd_);
  ::unlink(SocketPath(folder_, ::getpid()).c_str());
  ::close(epoll_fd_);
  ::close(wake_fd_);
  listen_fd_ = epoll_fd_ = wake_fd_ = -1;
  idle_ = 0;
}

HRESULT ServerEndpoint::Publish(REFCLSID clsid) {
  HRESULT hr = Start();
  if (FAILED(hr)) return hr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!PublishClass(folder_, clsid)) return E_ACCESSDENIED;
  published_.insert(clsid);
  return S_OK;
}

void ServerEndpoint::Withdraw(REFCLSID clsid) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (published_.erase(clsid)) WithdrawClass(folder_, clsid);
}

IUnknown* ServerEndpoint::FindClassForClient(REFCLSID clsid) {
  bool withdrawn = false;
  IUnknown* object = classes_.FindForClient(clsid, &withdrawn);
  if (withdrawn) Withdraw(clsid);
  return object;
}

void ServerEndpoint::Run() {
  t_call_thread = true;
  for (;;) {
    epoll_event ev{};
    int n = ::epoll_wait(epoll_fd_, &ev, 1, -1);
    if (stopping_) return;
    if (n <= 0) continue;  // EINTR
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--idle_ == 0 && static_cast<int>(threads_.size()) < kMaxThreads) {
        ++idle_;
        threads_.emplace_back([this] { Run(); });
      }
    }
    if (ev.data.ptr == &listen_fd_) {
      AcceptAll();
    } else if (ev.data.ptr != &wake_fd_) {
      Serve(static_cast<ServerConnection*>(ev.data.ptr));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ++idle_;
  }
}

void ServerEndpoint::AcceptAll() {
  for (;;) {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      break;  // EAGAIN: no one else is waiting
    }
    if (!PeerIsSameUser(fd, nullptr)) {
      ::close(fd);  // another user: refused unread
      continue;
    }
    auto connection = std::make_shared<ServerConnection>(*this, fd);
    if (!connection->Greet()) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace(connection.get(), connection);
    Arm(fd, connection.get(), true);
  }
  Arm(listen_fd_, &listen_fd_, false);
}

void ServerEndpoint::Serve(ServerConnection* raw) {
  std::shared_ptr<ServerConnection> connection;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = connections_.find(raw);
    if (it == connections_.end()) return;
    connection = it->second;
  }
  MessageHeader header;
  std::vector<std::uint8_t> body;
  if (!ReceiveMessage(connection->fd(), &header, &body)) {
    DropConnection(connection);
    return;
  }
  Arm(connection->fd(), raw, false);
  connection->Handle(header, body);
}

void ServerEndpoint::DropConnection(const std::shared_ptr<ServerConnection>& connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connections_.erase(connection.get())) return;
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, connection->fd(), nullptr);
  }
  connection->Drop();
}

}  // namespace vq::com
