/*
 * Records each open's access and sharing choices as read locks on marker bytes of the file itself,
 * so the kernel keeps the state and drops it when the open goes away. AcquireShareModes takes its
 * own markers first and then probes for conflicting ones, so of two racing processes at least one
 * sees the other. IsDeleteDenied only probes.
 */
#include "platform/share_modes.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

#include "platform/file.h"

namespace vq::platform {

namespace {

// The values are byte offsets from kShareLockBase: kDenyWrite locks the single byte at base + 3.
enum Marker : long long { kOpenRead = 0, kOpenWrite, kDenyRead, kDenyWrite, kDenyDelete };

bool SetMarker(int fd, Marker marker, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kShareLockBase + marker;
  lock.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open holds the marker.
bool Held(int fd, Marker marker) {
  struct flock lock {};
  // A write lock conflicts with the read locks used as markers, so the probe finds any holder.
  // Locks of fd's own open never conflict with it, which keeps an open from refusing itself.
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kShareLockBase + marker;
  lock.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

// Opens of this process go through one at a time, so that they never refuse
// each other by racing; other processes are caught by taking before checking.
std::mutex& OpenMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

}  // namespace

bool AcquireShareModes(int fd, DWORD access, DWORD share) {
  const bool reads = access & (GENERIC_READ | GENERIC_ALL);
  const bool writes = access & (GENERIC_WRITE | GENERIC_ALL);
  const bool deny_read = !(share & FILE_SHARE_READ);
  const bool deny_write = !(share & FILE_SHARE_WRITE);
  const bool deny_delete = !(share & FILE_SHARE_DELETE);

  std::lock_guard guard(OpenMutex());
  bool ok = (!reads || SetMarker(fd, kOpenRead, F_RDLCK)) &&
            (!writes || SetMarker(fd, kOpenWrite, F_RDLCK)) &&
            (!deny_read || SetMarker(fd, kDenyRead, F_RDLCK)) &&
            (!deny_write || SetMarker(fd, kDenyWrite, F_RDLCK)) &&
            (!deny_delete || SetMarker(fd, kDenyDelete, F_RDLCK));
  // For example, a reader that shares only reading conflicts with an earlier writer through
  // kDenyWrite against kOpenWrite.
  ok = ok && !(reads && Held(fd, kDenyRead)) && !(writes && Held(fd, kDenyWrite)) &&
       !(deny_read && Held(fd, kOpenRead)) && !(deny_write && Held(fd, kOpenWrite));
  if (!ok) {
    struct flock all {};
    all.l_type = F_UNLCK;
    all.l_whence = SEEK_SET;
    all.l_start = kShareLockBase;
    // Eight bytes cover all five markers, so a partly taken set is released too.
    all.l_len = 8;
    ::fcntl(fd, F_OFD_SETLK, &all);
  }
  return ok;
}

bool IsDeleteDenied(const std::string& host_path) {
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  bool denied = Held(fd, kDenyDelete);
  ::close(fd);
  return denied;
}

}  // namespace vq::platform
