/*
 * Uses file names in one per-user folder as the record of which process serves which class.
 * EndpointFolder comes first, since its result is the folder the other calls take; ClassServers
 * then lists candidate processes and SocketPath gives the socket name for one. Servers add and
 * remove their own entries, while StartLock uses a separate lock file per class.
 */
#include "platform/com/endpoint_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/guid.h"
#include "platform/machine_root.h"
#include "platform/sync.h"

namespace vq::com {

namespace {

std::string RegistrationName(REFCLSID clsid, pid_t pid) {
  return platform::GuidToString(clsid) + "." + std::to_string(pid);
}

}  // namespace

HRESULT EndpointFolder(std::string* path) {
  std::string parent = platform::MachineRoot() + "/com";
  ::mkdir(parent.c_str(), 0755);
  std::string folder = parent + "/" + std::to_string(::geteuid());
  // An existing folder goes on to the checks below. A parent that could not be created shows up
  // here, as this mkdir then fails.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return E_ACCESSDENIED;
  struct stat st {};
  // lstat does not follow links, so a symbolic link in the folder's place fails S_ISDIR.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0) {
    return E_ACCESSDENIED;
  }
  // A socket path must fit the socket address ("s" and up to ten digits of a process id).
  if (folder.size() + 12 >= sizeof(sockaddr_un{}.sun_path)) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  *path = folder;
  // With Linux's 108-byte sun_path the longest folder to get here has 95 characters: 95 + 12
  // leaves one byte for the terminating zero.
  return S_OK;
}

std::string SocketPath(const std::string& folder, pid_t pid) { return folder + "/s" + std::to_string(pid); }

bool PublishClass(const std::string& folder, REFCLSID clsid) {
  std::string path = folder + "/" + RegistrationName(clsid, ::getpid());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void WithdrawClass(const std::string& folder, REFCLSID clsid) {
  ::unlink((folder + "/" + RegistrationName(clsid, ::getpid())).c_str());
}

std::vector<pid_t> ClassServers(const std::string& folder, REFCLSID clsid) {
  std::string prefix = platform::GuidToString(clsid) + ".";
  std::vector<std::pair<long long, pid_t>> found;  // (registration time in ns, pid)
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = name.substr(prefix.size());
    // The class's lock file shares the prefix, but its tail "lock" is not a number.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat st {};
    // An entry withdrawn since readdir returned it is skipped.
    if (::stat((folder + "/" + name).c_str(), &st) != 0) continue;
    found.emplace_back(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                       static_cast<pid_t>(std::strtol(digits.c_str(), nullptr, 10)));
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<pid_t> pids;
  for (const auto& f : found) pids.push_back(f.second);
  return pids;
}

void RemoveStaleServer(const std::string& folder, pid_t pid) {
  // Signal 0 only tests existence; EPERM still means a living process, so ESRCH alone allows
  // removal.
  if (::kill(pid, 0) == 0 || errno != ESRCH) return;  // still there: not stale
  std::string suffix = "." + std::to_string(pid);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    // The dot in the suffix keeps pid 12 from matching an entry of pid 112.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        name[0] == '{') {
      ::unlink((folder + "/" + name).c_str());
    }
  }
  ::closedir(dir);
  ::unlink(SocketPath(folder, pid).c_str());
}

StartLock::~StartLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

bool StartLock::Acquire(const std::string& folder, REFCLSID clsid, ULONGLONG deadline_tick) {
  std::string path = folder + "/" + platform::GuidToString(clsid) + ".lock";
  // A flock belongs to the open file, and each call opens its own, so two StartLocks exclude each
  // other even within one process.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return true;
    }
    // The lock is tried before the clock is read, so a deadline already past still gets one
    // attempt.
    if ((errno != EWOULDBLOCK && errno != EINTR) || GetTickCount64() >= deadline_tick) {
      ::close(fd);
      return false;
    }
    Sleep(5);
  }
}

}  // namespace vq::com
