// Share modes of open files, kept as open-file-description locks on bytes far
// past any real data, so that they hold between processes and between two
// opens in one process. Used by file.cpp and the file operations.
// REQUIRES: `fd` is a fresh descriptor of its own open (never shared with
// another handle), open for reading.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vq::platform {

// Offsets of the marker bytes; ranges locked by LockFileEx stay below them.
constexpr long long kShareLockBase = 1LL << 62;

// Takes the markers for an open with `access` (GENERIC_READ/WRITE) and `share`
// (FILE_SHARE_*), then checks them against every other open of the file.
// False (markers released) when one conflicts: the caller reports
// ERROR_SHARING_VIOLATION. Two opens racing from two processes may both be
// refused; never both admitted.
bool AcquireShareModes(int fd, DWORD access, DWORD share);

// Whether some open of the file at `host_path` refuses deletion (it was opened
// without FILE_SHARE_DELETE).
bool IsDeleteDenied(const std::string& host_path);

}  // namespace vq::platform
