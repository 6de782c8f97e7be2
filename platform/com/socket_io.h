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
// One whole message; false on end of stream, error, or a body above kMaxMessageBytes.
bool ReceiveMessage(int fd, MessageHeader* header, std::vector<std::uint8_t>* body);

}  // namespace vq::com
