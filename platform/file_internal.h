// Helpers shared by the file stand-ins (file.cpp, file_ops.cpp, find_file.cpp).
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vq::platform {

// ERROR_PATH_NOT_FOUND when a folder of the host path is missing, else
// ERROR_FILE_NOT_FOUND.
DWORD MissingPathError(const std::string& host_path);
// The Win32 error for a failed call on the host path (ENOENT told apart by
// MissingPathError).
DWORD ErrorForPath(int error_number, const std::string& host_path);
// A mode without any write permission stands for FILE_ATTRIBUTE_READONLY.
bool IsReadOnlyMode(unsigned mode);

}  // namespace vq::platform
