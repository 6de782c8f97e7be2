/*
 * Translates errno values into Win32 error codes through one switch, and can store the result as
 * the last error. Several errno values share a code, so the translation cannot be reversed, and a
 * value not listed becomes ERROR_GEN_FAILURE.
 */
#include "platform/errno_map.h"

#include <cerrno>

namespace vq::platform {

DWORD Win32ErrorFromErrno(int error_number) {
  switch (error_number) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    // EAGAIN is what a lock request that does not wait gets when another holder is in the way.
    case EAGAIN: return ERROR_LOCK_VIOLATION;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case EIO: return ERROR_GEN_FAILURE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSYS:
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    default: return ERROR_GEN_FAILURE;
  }
}

// Call it straight after the failing call, since later library calls may overwrite errno.
DWORD SetLastErrorFromErrno() {
  DWORD error = Win32ErrorFromErrno(errno);
  SetLastError(error);
  return error;
}

}  // namespace vq::platform
