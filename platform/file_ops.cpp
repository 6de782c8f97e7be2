// Whole-file and folder operations of file.h: delete, move, copy, folders,
// attributes, the current and the temporary folder.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/errno_map.h"
#include "platform/file.h"
#include "platform/file_internal.h"
#include "platform/machine.h"
#include "platform/machine_root.h"
#include "platform/path_map.h"
#include "platform/share_modes.h"

namespace {

using vq::platform::ErrorForPath;

// The argument is worked out before SetLastError runs, so a caller can pass an expression that
// reads errno straight after the failed call.
BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Maps a path; on failure sets the last error and returns false.
bool Map(LPCSTR name, std::string* host) {
  if (!name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (DWORD error = vq::platform::MapPath(name, host); error != ERROR_SUCCESS) {
    SetLastError(error);
    return false;
  }
  return true;
}

// Gives a folder that a "/" and a name can be appended to: "/a/b" gives "/a", "/a" gives "/", and
// a bare "b" gives ".".
std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Keeps the caller's spelling and accepts both separators: "C:\dir\Name.TXT\" gives "Name.TXT". A
// drive prefix is cut only when no separator is left, so "C:name" gives "name".
std::string LastComponent(std::string_view path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  auto slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.size() >= 2 && name[1] == ':' && slash == std::string_view::npos) name.remove_prefix(2);
  return std::string(name);
}

// Both files are opened through CreateFileA so that share modes hold during the copy: others may
// only read the source, and nobody may open the target. On failure the last error is set, which
// MoveFileA passes on.
BOOL CopyContents(LPCSTR existing_name, LPCSTR new_name, BOOL fail_if_exists) {
  HANDLE source = CreateFileA(existing_name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
  if (source == INVALID_HANDLE_VALUE) return FALSE;
  const int in = vq::platform::FileDescriptorOfHandle(source);
  struct stat st {};
  ::fstat(in, &st);
  HANDLE target = CreateFileA(new_name, GENERIC_WRITE, 0, nullptr,
                              fail_if_exists ? CREATE_NEW : CREATE_ALWAYS, 0, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    // Kept aside because CloseHandle may set a last error of its own.
    DWORD error = GetLastError();
    CloseHandle(source);
    return Fail(error);
  }
  const int out = vq::platform::FileDescriptorOfHandle(target);
  char buffer[65536];
  DWORD error = ERROR_SUCCESS;
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno == EIO ? ERROR_READ_FAULT : vq::platform::Win32ErrorFromErrno(errno);
      break;
    }
    if (n == 0) break;
    DWORD written = 0;
    if (!WriteFile(target, buffer, static_cast<DWORD>(n), &written, nullptr)) {
      error = GetLastError();
      break;
    }
  }
  // The mode changes only after the last write and on the open descriptor, so no path is looked up
  // again. Mask 0555 drops the write bits; a writable source leaves the target's mode as it was.
  if (error == ERROR_SUCCESS && vq::platform::IsReadOnlyMode(st.st_mode)) ::fchmod(out, st.st_mode & 0555);
  CloseHandle(target);
  CloseHandle(source);
  if (error != ERROR_SUCCESS) {
    // A half-written copy is worth nothing and would pass for the file.
    std::string host;
    if (vq::platform::MapPath(new_name, &host) == ERROR_SUCCESS) ::unlink(host.c_str());
    return Fail(error);
  }
  return TRUE;
}

}  // namespace

BOOL DeleteFileA(LPCSTR file_name) {
  std::string path;
  if (!Map(file_name, &path)) return FALSE;
  struct stat st {};
  // lstat looks at a symbolic link itself, as unlink does, so a link whose target is gone can
  // still be deleted.
  if (::lstat(path.c_str(), &st) != 0) return Fail(ErrorForPath(errno, path));
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  // unlink asks for write permission on the folder, not on the file, so the read-only rule has to
  // be enforced here.
  if (S_ISREG(st.st_mode) && vq::platform::IsReadOnlyMode(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (S_ISREG(st.st_mode) && vq::platform::IsDeleteDenied(path)) return Fail(ERROR_SHARING_VIOLATION);
  if (::unlink(path.c_str()) != 0) return Fail(ErrorForPath(errno, path));
  return TRUE;
}

BOOL MoveFileA(LPCSTR existing_name, LPCSTR new_name) {
  std::string from, to;
  if (!Map(existing_name, &from) || !Map(new_name, &to)) return FALSE;
  struct stat source {};
  if (::lstat(from.c_str(), &source) != 0) return Fail(ErrorForPath(errno, from));
  if (S_ISREG(source.st_mode) && vq::platform::IsDeleteDenied(from)) return Fail(ERROR_SHARING_VIOLATION);
  struct stat target {};
  if (::lstat(to.c_str(), &target) == 0) {
    if (target.st_dev != source.st_dev || target.st_ino != source.st_ino)
      return Fail(ERROR_ALREADY_EXISTS);
    // The same file under another spelling: a change of case only.
    to = ParentOf(to) + "/" + LastComponent(new_name);
    // With from "/d/a.txt" and new name "A.TXT", the lookup without case found "/d/a.txt" and `to`
    // is now "/d/A.TXT", so the rename goes ahead. With equal spelling there is nothing to do, and
    // the no-replace rename would fail with EEXIST.
    if (to == from) return TRUE;
  }
  // The kernel checks for the target and renames in one step, so a target that appears after the
  // lstat above is not replaced either.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  int error = errno;
  if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
    // File systems without the no-replace rename: a link never replaces.
    if (S_ISDIR(source.st_mode)) {
      // Folders cannot be hard linked, and rename would replace an empty target folder, hence the
      // check.
      if (::lstat(to.c_str(), &target) == 0) return Fail(ERROR_ALREADY_EXISTS);
      if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
      return Fail(ErrorForPath(errno, to));
    }
    if (::link(from.c_str(), to.c_str()) != 0) {
      return Fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : ErrorForPath(errno, to));
    }
    // For a moment the file has both names. If the old one cannot be removed, the new one is taken
    // away again, with errno saved first because that second unlink may change it.
    if (::unlink(from.c_str()) != 0) {
      error = errno;
      ::unlink(to.c_str());
      return Fail(ErrorForPath(error, from));
    }
    return TRUE;
  }
  if (error == EXDEV && S_ISREG(source.st_mode)) {
    if (!CopyContents(existing_name, new_name, TRUE)) return FALSE;
    // CopyContents has closed its source handle by now; that handle did not share delete, so while
    // open it would make this call fail with a sharing violation. If deleting fails, the copy is
    // removed and the source stays.
    if (!DeleteFileA(existing_name)) {
      DWORD failure = GetLastError();
      ::unlink(to.c_str());
      return Fail(failure);
    }
    return TRUE;
  }
  if (error == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  // If the source is still there, the error is judged by the target path, for example when the
  // target's folder is missing.
  return Fail(ErrorForPath(error, ::access(from.c_str(), F_OK) == 0 ? to : from));
}

BOOL CopyFileA(LPCSTR existing_name, LPCSTR new_name, BOOL fail_if_exists) {
  return CopyContents(existing_name, new_name, fail_if_exists);
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  std::string host;
  if (!Map(path, &host)) return FALSE;
  if (::mkdir(host.c_str(), 0777) != 0) {
    if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    // mkdir reports ENOENT for a missing parent, not for the new folder's own name.
    if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
    return Fail(ErrorForPath(errno, host));
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
  std::string host;
  if (!Map(path, &host)) return FALSE;
  if (::rmdir(host.c_str()) != 0) {
    // POSIX allows either code for a folder that is not empty.
    if (errno == ENOTEMPTY || errno == EEXIST) return Fail(ERROR_DIR_NOT_EMPTY);
    if (errno == ENOTDIR) {
      struct stat st {};
      // ENOTDIR has two causes. For "/d/file" stat succeeds, so the name itself is not a folder;
      // for "/d/file/sub" it fails, because a file stands where a parent folder should be.
      if (::stat(host.c_str(), &st) == 0) return Fail(ERROR_DIRECTORY);
      return Fail(ERROR_PATH_NOT_FOUND);
    }
    return Fail(ErrorForPath(errno, host));
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR file_name) {
  std::string host;
  if (!Map(file_name, &host)) return INVALID_FILE_ATTRIBUTES;
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) {
    SetLastError(ErrorForPath(errno, host));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (vq::platform::IsReadOnlyMode(st.st_mode)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

BOOL SetFileAttributesA(LPCSTR file_name, DWORD attributes) {
  std::string host;
  if (!Map(file_name, &host)) return FALSE;
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return Fail(ErrorForPath(errno, host));
  mode_t mode = st.st_mode & 07777;
  // Setting read-only turns 0644 into 0444. Clearing it gives back only the owner's write bit, so
  // 0664 set and then cleared ends as 0644.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
  if (::chmod(host.c_str(), mode) != 0) return Fail(ErrorForPath(errno, host));
  return TRUE;
}

namespace {

// "/tmp" needs 5 bytes: size 4 writes nothing and returns 5, size 5 copies and returns 4. With a
// buffer given, a result below `size` therefore means success.
DWORD CopyOut(const std::string& text, DWORD size, LPSTR buffer) {
  if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char path[PATH_MAX];
  if (!::getcwd(path, sizeof path)) {
    SetLastError(vq::platform::Win32ErrorFromErrno(errno));
    return 0;
  }
  return CopyOut(path, size, buffer);
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  std::string folder = vq::platform::CurrentMachine()->TempSetting();
  if (folder.empty()) {
    folder = vq::platform::MachineRoot() + "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  // The folder is not empty here, so back() is valid. Either separator counts as a trailing one.
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  return CopyOut(folder, size, buffer);
}

UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer) {
  if (!path || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder(path);
  // The separator follows the path's own style: "/var/x" gets '/', "C:\x" gets '\'.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
    folder += folder.find('/') != std::string::npos ? '/' : '\\';
  const std::string start = folder + std::string(prefix ? prefix : "").substr(0, 3);
  auto name_for = [&](UINT number) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X.TMP", number & 0xFFFF);
    return start + hex;
  };
  constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
  // The mask leaves at most four hex digits, so FFFF gives the longest name. Checking it once
  // guarantees that every name fits the buffer with its NUL.
  if (name_for(0xFFFF).size() >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  if (unique != 0) {
    std::string name = name_for(unique);
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return unique;
  }
  const UINT first = (GetTickCount() ^ static_cast<UINT>(::getpid())) & 0xFFFF;
  for (UINT i = 0; i < 0xFFFF; ++i) {
    // Visits each number from 1 to 0xFFFF once and never 0, which means failure. With first =
    // 0xFFFE the numbers run 0xFFFF, 1, 2 and so on.
    UINT number = (first + i) % 0xFFFF + 1;
    std::string name = name_for(number);
    // CREATE_NEW tests and claims the name in one step, so two callers cannot get the same one.
    // The empty file stays after the close and keeps the name taken.
    HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      std::memcpy(buffer, name.c_str(), name.size() + 1);
      return number;
    }
    // Only a taken name is worth another try; other errors, such as a missing folder, end the
    // search with CreateFileA's last error.
    if (GetLastError() != ERROR_FILE_EXISTS) return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
