// Unix-socket plumbing of the runtime: listening and connecting by path,
// whole-buffer sends and receives that survive signals and never raise
// SIGPIPE, whole messages, and the peer's user check. Every descriptor is
// close-on-exec, so a program started by the runtime inherits none.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/wire.h"

namespace vq::com {

// A listening socket at path (an old file there is replaced), or -1.
int ListenAt(const std::string& path);
// A connected socket, or -1 with errno set (ECONNREFUSED, ENOENT: nobody there).
int ConnectTo(const std::string& path);
// The peer runs under this process's effective user id; *pid gets its id.
bool PeerIsSameUser(int fd, pid_t* pid);

bool SendAll(int fd, const void* data, std::size_t size);
bool ReceiveAll(int fd, void* data, std::size_t size);
// The one message the peer sends in answer (nothing may follow it), read with
// one receive when it is small. False on end of stream, error, extra bytes, or
// a body above kMaxMessageBytes.
bool ReceiveReply(int fd, MessageHeader* header, std::vector<std::uint8_t>* body);

// Reads the messages of one socket in order, with one receive for as many
// small messages as have arrived; bytes of a following message wait for the
// next call. One reader per socket.
class MessageReader {
 public:
  explicit MessageReader(int fd) : fd_(fd), buffer_(kBufferBytes) {}
  // False on end of stream, error, or a body above kMaxMessageBytes.
  bool Next(MessageHeader* header, std::vector<std::uint8_t>* body);

 private:
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  const int fd_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

}  // namespace vq::com
