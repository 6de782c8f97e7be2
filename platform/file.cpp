/*
 * Implements Win32 file handles over Linux descriptors: opening, reading, writing, seeking, sizing
 * and byte-range locking. CreateFileA resolves the path, opens or creates the file, acquires its
 * share modes, empties it if asked, and registers a FileObject that owns the descriptor. The other
 * handle calls look that object up and hold a shared pointer to it while they work, so the
 * descriptor stays open until they return. System failures are translated into Win32 codes and
 * left as the last error. Seeks and range locks are kept below kShareLockBase.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/errno_map.h"
#include "platform/file_internal.h"
#include "platform/path_map.h"
#include "platform/share_modes.h"

namespace vq::platform {

namespace {

constexpr DWORD ERROR_NOT_LOCKED = 158;

// One lock as LockFileEx was asked for it. The system merges the ranges of a descriptor, so the
// separate requests have to be remembered here.
struct LockedRange {
  ULONGLONG start;
  ULONGLONG length;
  bool exclusive;
};

// Owns the descriptor and closes it when the last shared pointer goes, so a call still running in
// another thread keeps it open after the handle is closed.
class FileObject : public KernelObject {
 public:
  FileObject(int fd, DWORD access) : fd_(fd), access_(access) {}
  ~FileObject() override { ::close(fd_); }
  int fd() const { return fd_; }
  bool CanRead() const { return access_ & (GENERIC_READ | GENERIC_ALL); }
  bool CanWrite() const { return access_ & (GENERIC_WRITE | GENERIC_ALL); }
  std::vector<LockedRange>& locks() { return locks_; }

 private:
  const int fd_;
  // The access asked for, which can be narrower than the descriptor's: a handle with GENERIC_WRITE
  // alone is opened O_RDWR, and CanRead is what refuses its reads.
  const DWORD access_;
  std::vector<LockedRange> locks_;
};

std::shared_ptr<FileObject> FileOf(HANDLE handle) { return LookupHandleAs<FileObject>(handle); }

ULONGLONG OverlappedOffset(const OVERLAPPED* overlapped) {
  // OffsetHigh 1 with Offset 16 gives 4294967312.
  return (static_cast<ULONGLONG>(overlapped->OffsetHigh) << 32) | overlapped->Offset;
}

bool SetRangeLock(int fd, ULONGLONG start, ULONGLONG length, short type, bool wait) {
  // The zeroed fields matter: open file description locks require l_pid to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(start);
  lock.l_len = static_cast<off_t>(length);
  int rc;
  do {
    // These locks belong to the open file description rather than the process, so two handles of
    // one process conflict with each other, and closing one does not drop the locks of the other.
    rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
  } while (rc != 0 && errno == EINTR && wait);
  return rc == 0;
}

// Returns FALSE so that a caller can set the error and leave in one statement.
BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Creates the file at `path` so that it appears under its name with its share
// modes already held: made unnamed in its folder, marked, then linked into
// place. Otherwise another open could find it between its creation and its
// marking, and both would be admitted (the newcomer would then write into a
// file its creator is about to fill or truncate).
enum class Creation { kCreated, kExists, kUnsupported, kFailed };

Creation CreateMarked(const std::string& path, int flags, mode_t mode, DWORD access, DWORD share,
                      int* fd_out, DWORD* error) {
  const std::string::size_type slash = path.find_last_of('/');
  // A hard link cannot cross file systems, so the unnamed file is made in the target's own folder.
  // "a" gives ".", "/a" gives "/" and "/x/a" gives "/x".
  const std::string folder =
      slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  // O_TMPFILE needs write access even when the caller only reads. O_EXCL is filtered out because,
  // together with O_TMPFILE, it would forbid linking the file later.
  const int unnamed_flags = O_TMPFILE | O_RDWR | (flags & (O_CLOEXEC | O_DSYNC));
  int fd;
  do {
    fd = ::open(folder.c_str(), unnamed_flags, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Answers to expect where O_TMPFILE is not supported; CreateFileA then falls back on a plain
    // open.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Creation::kUnsupported;
    *error = ErrorForPath(errno, path);
    return Creation::kFailed;
  }
  if (!AcquireShareModes(fd, access, share)) {  // nobody else can see it yet
    ::close(fd);
    *error = ERROR_SHARING_VIOLATION;
    return Creation::kFailed;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // linkat never replaces an existing name, so of two creators racing for one path, one succeeds
  // and the other gets EEXIST. AT_SYMLINK_FOLLOW leads from the /proc entry to the unnamed file
  // itself.
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    // Saved because close may change errno.
    const int link_error = errno;
    ::close(fd);
    if (link_error == EEXIST) return Creation::kExists;
    // Without /proc it is the link's source that is missing, not the target's folder.
    if (link_error == ENOENT && ::access("/proc/self/fd", F_OK) != 0) return Creation::kUnsupported;
    *error = ErrorForPath(link_error, path);
    return Creation::kFailed;
  }
  *fd_out = fd;
  return Creation::kCreated;
}

}  // namespace

// ENOENT does not say which part of a path is missing, so the parent is checked. For "/r/a/b.txt"
// the answer is ERROR_PATH_NOT_FOUND when "/r/a" is not a folder, and ERROR_FILE_NOT_FOUND when it
// is.
DWORD MissingPathError(const std::string& host_path) {
  std::string::size_type slash = host_path.find_last_of('/');
  if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
  std::string parent = slash == 0 ? std::string("/") : host_path.substr(0, slash);
  struct stat st {};
  if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

DWORD ErrorForPath(int error_number, const std::string& host_path) {
  if (error_number == ENOENT) return MissingPathError(host_path);
  return Win32ErrorFromErrno(error_number);
}

// True when nobody has a write bit: 0444 counts as read-only, 0644 does not. The caller's own
// rights play no part.
bool IsReadOnlyMode(unsigned mode) { return (mode & 0222) == 0; }

int FileDescriptorOfHandle(HANDLE file) {
  // A handle to another kind of object gives -1, just as an unknown one does.
  auto object = std::dynamic_pointer_cast<FileObject>(LookupHandle(file));
  return object ? object->fd() : -1;
}

// Fills an unnamed file and links it into place only when complete, so other openers find either
// no file or the whole contents. The fallback through CreateFileA cannot promise that: there the
// file has its name while it is being filled.
BOOL CreateFileWithContents(LPCSTR file_name, const void* data, DWORD size) {
  std::string path;
  if (!file_name) return Fail(ERROR_PATH_NOT_FOUND);
  if (DWORD error = MapPath(file_name, &path); error != ERROR_SUCCESS) return Fail(error);
  if (!data && size) return Fail(ERROR_INVALID_PARAMETER);
  struct stat st {};
  // Refuses early, before any data is written; if the name appears later, linkat still catches it.
  if (::stat(path.c_str(), &st) == 0) return Fail(ERROR_FILE_EXISTS);
  const std::string::size_type slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  int fd;
  do {
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Fail(ErrorForPath(errno, path));
    // Sharing only reads keeps other writers out until the contents are written.
    HANDLE file = CreateFileA(file_name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, data, size, &written, nullptr);
    // Kept because closing and unlinking may change the last error.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) {
      ::unlink(path.c_str());
      return Fail(error);
    }
    return TRUE;
  }
  const auto* bytes = static_cast<const char*>(data);
  // With size 0 the loop is skipped, so null data makes an empty file.
  for (DWORD done = 0; done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that moves nothing counts as a full disk; retrying it could loop forever.
    if (n <= 0) {
      const DWORD error = n < 0 ? Win32ErrorFromErrno(errno) : ERROR_DISK_FULL;
      ::close(fd);
      return Fail(error);
    }
    done += static_cast<DWORD>(n);
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
  const int link_error = errno;
  ::close(fd);
  if (linked != 0) return Fail(link_error == EEXIST ? ERROR_FILE_EXISTS : ErrorForPath(link_error, path));
  return TRUE;
}

}  // namespace vq::platform

using vq::platform::ErrorForPath;
using vq::platform::Fail;
using vq::platform::FileOf;

namespace vq::platform {
namespace {

// An open of an existing file by the path as written, when it exists spelt so
// (the usual case): the descriptor and its status, or -1 for the full mapping
// to decide. Saves the mapping's look-up and the status query by path.
int OpenExact(LPCSTR file_name, int flags, mode_t mode, struct stat* st) {
  std::string exact;
  if (!ExactHostPath(file_name, &exact)) return -1;
  int fd;
  do {
    fd = ::open(exact.c_str(), flags, mode);
  } while (fd < 0 && errno == EINTR);
  // Asking the descriptor describes the very file that was opened, even if the path has since come
  // to name another.
  if (fd >= 0 && ::fstat(fd, st) != 0) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}

}  // namespace
}  // namespace vq::platform

// Works in stages whose order matters: a quick open by exact path, else mapping and a look at what
// exists, marked creation, checks on an existing file, a plain open, share modes, and truncation
// last. The security attributes and the final handle are ignored. Success sets the last error too:
// ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS found a file, otherwise ERROR_SUCCESS.
HANDLE CreateFileA(LPCSTR file_name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                   DWORD disposition, DWORD flags_and_attributes, HANDLE) {
  if (!file_name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const bool writes = access & (GENERIC_WRITE | GENERIC_ALL);
  // O_TRUNC is never added here, because the open itself would then empty the file before its
  // share modes are checked.
  int flags = O_CLOEXEC | (writes ? O_RDWR : O_RDONLY);
  DWORD bad_disposition = ERROR_SUCCESS;  // reported after the path's own errors
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING: break;
    case TRUNCATE_EXISTING:
      if (!writes) bad_disposition = ERROR_INVALID_PARAMETER;
      break;
    default: bad_disposition = ERROR_INVALID_PARAMETER; break;
  }
  if (flags_and_attributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;

  // Matters only for a file being created. The creating descriptor can still write to a 0444 file;
  // later opens for writing are refused.
  const mode_t mode = (flags_and_attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  struct stat st {};
  bool existed = false;
  bool marked = false;
  // What exists is opened first and looked at after; a file that may have to
  // be created is looked for first.
  int fd = bad_disposition != ERROR_SUCCESS || (flags & O_CREAT)
               ? -1
               : vq::platform::OpenExact(file_name, flags, mode, &st);
  std::string path;
  if (fd >= 0) {
    existed = true;
  } else {
    DWORD error = vq::platform::MapPath(file_name, &path);
    if (error == ERROR_SUCCESS) error = bad_disposition;
    if (error != ERROR_SUCCESS) {
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
    existed = ::stat(path.c_str(), &st) == 0;
  }
  // Fails the open, giving back a descriptor already taken.
  auto fail = [&fd](DWORD error) {
    // fd is captured by reference because CreateMarked may set it after this lambda is made.
    if (fd >= 0) ::close(fd);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  };
  if (!existed && (flags & O_CREAT)) {
    DWORD error = ERROR_SUCCESS;
    switch (vq::platform::CreateMarked(path, flags, mode, access, share, &fd, &error)) {
      case vq::platform::Creation::kCreated: marked = true; break;
      case vq::platform::Creation::kExists:
        // Another opener created it meanwhile: opened as the file it now is.
        if (disposition == CREATE_NEW) return fail(ERROR_FILE_EXISTS);
        // The checks below need the status of the file that won. If it has vanished again, the
        // plain open creates it through O_CREAT.
        existed = ::stat(path.c_str(), &st) == 0;
        break;
      // Leaves fd at -1, so the plain open below creates the file and its share modes are acquired
      // afterwards.
      case vq::platform::Creation::kUnsupported: break;
      case vq::platform::Creation::kFailed: return fail(error);
    }
  }
  if (existed && !marked) {
    // Linux lets a folder be opened for reading, so it has to be refused explicitly.
    if (S_ISDIR(st.st_mode)) return fail(disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
    const bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    // Decided by the mode bits because open would let a privileged user write anyway, and because
    // truncation may be asked for without write access. CREATE_NEW is left to the exclusive open,
    // which reports ERROR_FILE_EXISTS.
    if ((writes || truncates) && vq::platform::IsReadOnlyMode(st.st_mode) &&
        disposition != CREATE_NEW) {
      return fail(ERROR_ACCESS_DENIED);
    }
  }
  // Skipped when an earlier step already supplied the descriptor; otherwise repeats only after an
  // interrupted open.
  while (!marked && fd < 0) {
    fd = ::open(path.c_str(), flags, mode);
    if (fd < 0 && errno != EINTR) {
      SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorForPath(errno, path));
      return INVALID_HANDLE_VALUE;
    }
  }
  if (!marked && !vq::platform::AcquireShareModes(fd, access, share)) {
    ::close(fd);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  // Emptied only once the share modes admit us: a file that another opener
  // keeps from writers is never cut.
  if (existed && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) &&
      ::ftruncate(fd, 0) != 0) {
    DWORD error = vq::platform::Win32ErrorFromErrno(errno);
    ::close(fd);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  // From here on the FileObject owns the descriptor, so no later step may close it directly.
  HANDLE handle =
      vq::platform::RegisterHandle(std::make_shared<vq::platform::FileObject>(fd, access));
  // Set last, since the steps before may have left another code.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
                   ? ERROR_ALREADY_EXISTS
                   : ERROR_SUCCESS);
  return handle;
}

namespace vq::platform {
namespace {

// Moves all `size` bytes through `io` (read/write at the file position, or
// pread/pwrite at the overlapped offset), stopping early only at the end of
// the file; *done counts what moved.
template <class Io>
BOOL TransferAll(int fd, char* bytes, DWORD size, LPDWORD done_out, LPOVERLAPPED overlapped,
                 DWORD io_fault, Io io) {
  std::size_t done = 0;
  BOOL ok = TRUE;
  while (done < size) {
    // Each round moves on by what is done: offset 100 with 30 bytes moved continues at 130. The
    // value -1 tells `io` to use the file position instead.
    const off_t offset = overlapped ? static_cast<off_t>(OverlappedOffset(overlapped) + done) : -1;
    ssize_t n = io(fd, bytes + done, size - done, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = Fail(errno == EIO ? io_fault : Win32ErrorFromErrno(errno));
      break;
    }
    // At the end of the file a read still succeeds, with a count below `size` and possibly 0.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Also reported after a failure, so the caller learns how much moved before the error.
  if (done_out) *done_out = static_cast<DWORD>(done);
  return ok;
}

// The file of a read or write, or null with the last error set.
std::shared_ptr<FileObject> FileForIo(HANDLE handle, LPDWORD done, bool writes, const void* buffer,
                                      DWORD size) {
  // Cleared before any check, so a refused call does not leave an old count behind.
  if (done) *done = 0;
  auto file = FileOf(handle);
  if (!file) return nullptr;
  if (!(writes ? file->CanWrite() : file->CanRead())) {
    Fail(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (!buffer && size) {
    Fail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return file;
}

// LockFileEx and UnlockFileEx unpack this by position, so the fields must stay in the order file,
// start, length.
struct RangeRequest {
  std::shared_ptr<FileObject> file;
  ULONGLONG start = 0;
  ULONGLONG length = 0;
};

// The file and byte range of a lock call; file null (last error set) when bad.
RangeRequest RangeOf(HANDLE handle, DWORD length_low, DWORD length_high, LPOVERLAPPED overlapped) {
  RangeRequest request;
  auto file = FileOf(handle);
  if (!file) return request;
  if (!overlapped) {
    Fail(ERROR_INVALID_PARAMETER);
    return request;
  }
  request.start = OverlappedOffset(overlapped);
  request.length = (static_cast<ULONGLONG>(length_high) << 32) | length_low;
  // Set last, because a null file is what marks the request as bad.
  request.file = std::move(file);
  return request;
}

}  // namespace
}  // namespace vq::platform

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
  auto file = vq::platform::FileForIo(handle, read, false, buffer, size);
  if (!file) return FALSE;
  return vq::platform::TransferAll(
      file->fd(), static_cast<char*>(buffer), size, read, overlapped, ERROR_READ_FAULT,
      [](int fd, char* at, std::size_t count, off_t offset) {
        return offset < 0 ? ::read(fd, at, count) : ::pread(fd, at, count, offset);
      });
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD size, LPDWORD written,
               LPOVERLAPPED overlapped) {
  auto file = vq::platform::FileForIo(handle, written, true, buffer, size);
  if (!file) return FALSE;
  // The buffer loses its const only to fit the signature shared with reading; write and pwrite do
  // not change it.
  return vq::platform::TransferAll(
      file->fd(), static_cast<char*>(const_cast<void*>(buffer)), size, written, overlapped,
      ERROR_WRITE_FAULT, [](int fd, char* at, std::size_t count, off_t offset) {
        return offset < 0 ? ::write(fd, at, count) : ::pwrite(fd, at, count, offset);
      });
}

// Works out the target itself rather than passing the method on to lseek, so a bad target is
// refused before the position moves. From position 100, a distance of -150 gives -50 and
// ERROR_NEGATIVE_SEEK, and the position stays at 100.
BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER new_position,
                      DWORD method) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  LONGLONG base;
  switch (method) {
    case FILE_BEGIN: base = 0; break;
    case FILE_CURRENT: base = ::lseek(file->fd(), 0, SEEK_CUR); break;
    // Takes the size from fstat because seeking to the end would already move the position.
    case FILE_END: {
      struct stat st {};
      if (::fstat(file->fd(), &st) != 0) return Fail(vq::platform::Win32ErrorFromErrno(errno));
      base = st.st_size;
      break;
    }
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
  // Only the lseek for FILE_CURRENT can lead here, and errno is still its own.
  if (base < 0) return Fail(vq::platform::Win32ErrorFromErrno(errno));
  LONGLONG target;
  if (__builtin_add_overflow(base, distance.QuadPart, &target) || target < 0)
    return Fail(ERROR_NEGATIVE_SEEK);
  if (target >= vq::platform::kShareLockBase) return Fail(ERROR_INVALID_PARAMETER);
  if (::lseek(file->fd(), static_cast<off_t>(target), SEEK_SET) < 0)
    return Fail(vq::platform::Win32ErrorFromErrno(errno));
  if (new_position) new_position->QuadPart = target;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distance_high, DWORD method) {
  LARGE_INTEGER move{};
  // Without a high part the distance is a signed 32-bit number. With one, the halves are joined as
  // plain bits: low -1 with high -1 is -1, but low -1 with high 0 is 4294967295.
  move.QuadPart = distance_high ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distance_high)) << 32) |
                                                        static_cast<DWORD>(distance))
                                : distance;
  LARGE_INTEGER position{};
  if (!SetFilePointerEx(handle, move, &position, method)) return INVALID_SET_FILE_POINTER;
  if (distance_high) *distance_high = position.HighPart;
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER; the last error, cleared
  // on success, tells the two apart.
  return position.LowPart;
}

BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!size) return Fail(ERROR_INVALID_PARAMETER);
  struct stat st {};
  if (::fstat(file->fd(), &st) != 0) return Fail(vq::platform::Win32ErrorFromErrno(errno));
  size->QuadPart = st.st_size;
  return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD size_high) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
  if (size_high) *size_high = static_cast<DWORD>(size.HighPart);
  // Lets a caller tell a size whose low half equals INVALID_FILE_SIZE from a failure.
  SetLastError(ERROR_SUCCESS);
  return size.LowPart;
}

BOOL SetEndOfFile(HANDLE handle) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
  // A seek by 0 only reads the position. The file is then cut there or, if shorter, extended with
  // zeros.
  off_t position = ::lseek(file->fd(), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(file->fd(), position) != 0)
    return Fail(vq::platform::Win32ErrorFromErrno(errno));
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  auto file = FileOf(handle);
  if (!file) return FALSE;
  if (::fsync(file->fd()) != 0) return Fail(vq::platform::Win32ErrorFromErrno(errno));
  return TRUE;
}

BOOL LockFileEx(HANDLE handle, DWORD flags, DWORD, DWORD length_low, DWORD length_high,
                LPOVERLAPPED overlapped) {
  auto [file, start, length] = vq::platform::RangeOf(handle, length_low, length_high, overlapped);
  if (!file) return FALSE;
  const auto limit = static_cast<ULONGLONG>(vq::platform::kShareLockBase);
  // Comparing with limit - start avoids an overflow in start + length, and testing start first
  // keeps the subtraction from wrapping. Length 0 is refused because fcntl would take it to mean
  // up to the end of the file.
  if (length == 0 || start >= limit || length > limit - start) return Fail(ERROR_INVALID_PARAMETER);
  const bool exclusive = flags & LOCKFILE_EXCLUSIVE_LOCK;
  // fcntl would answer EBADF for a write lock on a read-only descriptor, which would be reported
  // as an invalid handle.
  if (exclusive && !file->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
  // A handle never waits for itself: ranges it holds already conflict at once.
  for (const auto& held : file->locks()) {
    // Ends are exclusive, so 0 to 10 and 10 to 20 do not overlap. This has to be checked here
    // because the system lets one descriptor replace its own locks without any conflict. Two
    // shared locks may overlap.
    const bool overlaps = start < held.start + held.length && held.start < start + length;
    if (overlaps && (exclusive || held.exclusive)) return Fail(ERROR_LOCK_VIOLATION);
  }
  if (!vq::platform::SetRangeLock(file->fd(), start, length, exclusive ? F_WRLCK : F_RDLCK,
                                  !(flags & LOCKFILE_FAIL_IMMEDIATELY))) {
    // Either errno value may report a lock held by someone else.
    return Fail(errno == EAGAIN || errno == EACCES ? ERROR_LOCK_VIOLATION
                                                   : vq::platform::Win32ErrorFromErrno(errno));
  }
  // Recorded only once the system has granted the lock.
  file->locks().push_back({start, length, exclusive});
  return TRUE;
}

BOOL UnlockFileEx(HANDLE handle, DWORD, DWORD length_low, DWORD length_high,
                  LPOVERLAPPED overlapped) {
  auto [file, start, length] = vq::platform::RangeOf(handle, length_low, length_high, overlapped);
  if (!file) return FALSE;
  auto& locks = file->locks();
  for (auto it = locks.begin(); it != locks.end(); ++it) {
    // Only the exact range of an earlier lock can be released; a part of it, or two joined
    // together, ends in ERROR_NOT_LOCKED.
    if (it->start != start || it->length != length) continue;
    locks.erase(it);
    // With shared locks on bytes 0 to 99 and 50 to 149, releasing the first also frees 50 to 99,
    // which the loop below then locks again for the second.
    vq::platform::SetRangeLock(file->fd(), start, length, F_UNLCK, false);
    // The system merges a handle's ranges; give back what other locks of this
    // handle still cover.
    for (const auto& other : locks) {
      vq::platform::SetRangeLock(file->fd(), other.start, other.length,
                                 other.exclusive ? F_WRLCK : F_RDLCK, false);
    }
    return TRUE;
  }
  return Fail(vq::platform::ERROR_NOT_LOCKED);
}
