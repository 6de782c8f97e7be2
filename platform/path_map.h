// Maps the programs' Windows paths onto this machine's file system.
//
// - Every '\' becomes '/'. Names are Windows-1252 bytes, stored as they are.
// - A drive letter ("C:\dados\x", also "C:dados") maps into the drive's folder:
//   the folder named by the environment variable VQ_DRIVE_<LETTER> (for example
//   VQ_DRIVE_C=/srv/empresas) when set, else MachineRoot() + "/drives/<letter>"
//   (lower case), created on first use.
// - A path that starts with '/' (after the change of separators) is already a
//   host path; a relative path stays relative to the current folder.
// - A UNC path ("\\server\share\...") has no mapping: ERROR_BAD_NETPATH.
// - Each component that exists is found without regard to case, preferring an
//   exact match ("ORMANUT.DAT" opens "ormanut.dat" when that is what exists);
//   from the first component that does not exist on, the path keeps the
//   spelling it was given, so new files and folders get the name as given.
// REQUIRES: nothing; the drive settings come from the current machine (machine.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace vq::platform {

// The host path for a Windows path. Returns ERROR_SUCCESS, or
// ERROR_PATH_NOT_FOUND (empty path), ERROR_BAD_NETPATH (UNC), ERROR_INVALID_NAME
// (a NUL byte) or ERROR_FILENAME_EXCED_RANGE (a component or the whole path
// longer than the host allows), with *host_path untouched on failure.
DWORD MapPath(std::string_view windows_path, std::string* host_path);

// The host path MapPath gives for a Windows path when that path exists spelt
// exactly as written, without looking whether it does; false for a path that
// MapPath would not take this way (relative, with "." or "..", too long, a UNC
// path, a trailing separator). A caller that finds the file at it has the
// mapping without a look-up of its own.
bool ExactHostPath(std::string_view windows_path, std::string* host_path);

// The folder a drive letter ('A'..'Z', either case) maps into, without a
// trailing '/'; empty for anything else.
std::string DriveFolder(char letter);

// Finds `name` in the host folder `folder` without regard to case: the exact
// name when it exists, else the first matching entry in sorted order, else
// empty.
std::string FindNameInFolder(const std::string& folder, std::string_view name);

// Windows-1252 comparison without case (ASCII and the accented letters of the
// code page).
bool EqualsNoCase(std::string_view a, std::string_view b);
unsigned char FoldCase(unsigned char c);

}  // namespace vq::platform
