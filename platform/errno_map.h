// The Win32 error code that stands for a Linux errno value, so that every
// stand-in reports failures through GetLastError as the programs expect.
#pragma once

#include "platform/win_types.h"

constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

namespace vq::platform {

// ENOENT gives ERROR_FILE_NOT_FOUND; callers that know a folder of the path is
// missing report ERROR_PATH_NOT_FOUND themselves.
DWORD Win32ErrorFromErrno(int error_number);

// Sets the last error from errno and returns it.
DWORD SetLastErrorFromErrno();

}  // namespace vq::platform
