/*
 * Moves bytes and whole messages over Unix stream sockets, where one send may arrive in pieces and
 * several may arrive together. The transfer loops therefore count what really went through and
 * repeat a call that a signal interrupted. ReceiveReply expects a single message, while
 * MessageReader keeps surplus bytes for its next call. Both check the header's size before they
 * store a body, and finish a long one with ReceiveBody.
 */
#include "platform/com/socket_io.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vq::com {

namespace {

bool FillAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  // The terminating zero needs room as well: with Linux's 108-byte sun_path, 107 characters fit
  // and 108 are refused.
  if (path.size() >= sizeof addr->sun_path) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

int ListenAt(const std::string& path) {
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 128) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

int ConnectTo(const std::string& path) {
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int r;
  do {
    r = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    // Kept across close, because ServerLink::Connect reads errno to tell an absent server from
    // other failures.
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

bool PeerIsSameUser(int fd, pid_t* pid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  // The kernel fills these in; nothing the peer sends enters into them. The pid is stored even
  // when the user differs.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  if (pid) *pid = cred.pid;
  return cred.uid == ::geteuid();
}

bool SendAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    // With MSG_NOSIGNAL a closed peer shows as an error here. Of 10000 bytes a send may take 6000;
    // the next round then sends the other 4000.
    ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReceiveAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    ssize_t n = ::recv(fd, p, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// One receive of at most size bytes; 0 on end of stream or error.
std::size_t ReceiveSome(int fd, std::uint8_t* data, std::size_t size) {
  for (;;) {
    ssize_t n = ::recv(fd, data, size, 0);
    if (n >= 0) return static_cast<std::size_t>(n);
    // A receive timeout also ends here, with EAGAIN, which is how a server that does not greet is
    // given up.
    if (errno != EINTR) return 0;
  }
}

// Receives the rest of a body of `size` bytes whose first `have` bytes are in
// *body already, growing the body only as the bytes arrive.
bool ReceiveBody(int fd, std::size_t have, std::size_t size, std::vector<std::uint8_t>* body) {
  constexpr std::size_t kStep = 1u << 20;
  while (have < size) {
    const std::size_t part = std::min(kStep, size - have);
    // Steps of 1 MiB: a body of 2.5 MiB with nothing received yet is resized to 1, 2 and then 2.5
    // MiB, so a large size in a header alone does not claim that much at once.
    body->resize(have + part);
    if (!ReceiveAll(fd, body->data() + have, part)) return false;
    have += part;
  }
  return true;
}

}  // namespace

bool ReceiveReply(int fd, MessageHeader* header, std::vector<std::uint8_t>* body) {
  std::uint8_t first[4096];
  std::size_t got = 0;
  while (got < sizeof *header) {
    std::size_t n = ReceiveSome(fd, first + got, sizeof first - got);
    if (n == 0) return false;
    got += n;
  }
  std::memcpy(header, first, sizeof *header);
  if (!BodySizeAllowed(*header)) return false;
  std::size_t total = sizeof *header + header->size;
  if (got > total) return false;
  // For a small reply this already equals header->size, and ReceiveBody returns without another
  // receive.
  std::size_t have = got - sizeof *header;
  body->assign(first + sizeof *header, first + got);
  return ReceiveBody(fd, have, header->size, body);
}

bool MessageReader::Next(MessageHeader* header, std::vector<std::uint8_t>* body) {
  for (;;) {
    std::size_t have = end_ - start_;
    if (have >= sizeof *header) {
      std::memcpy(header, buffer_.data() + start_, sizeof *header);
      if (!BodySizeAllowed(*header)) return false;
      std::size_t total = sizeof *header + header->size;
      if (have >= total) {
        body->assign(buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + sizeof *header),
                     buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + total));
        start_ += total;
        if (start_ == end_) start_ = end_ = 0;
        return true;
      }
      if (total > buffer_.size()) {
        // Larger than the buffer: the rest goes straight into the body.
        std::size_t part = have - sizeof *header;
        const auto at = buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + sizeof *header);
        body->assign(at, at + static_cast<std::ptrdiff_t>(part));
        // Nothing of a later message is lost: have is below total here, so the buffered bytes all
        // belonged to this one.
        start_ = end_ = 0;
        return ReceiveBody(fd_, part, header->size, body);
      }
    }
    if (start_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + start_, have);
      start_ = 0;
      end_ = have;
    }
    // There is room left: the pending message fits the buffer, is incomplete and starts at the
    // front. With no room, a receive of 0 bytes would look like the end of the stream.
    std::size_t n = ReceiveSome(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n == 0) return false;
    end_ += n;
  }
}

}  // namespace vq::com
