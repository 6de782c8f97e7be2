/*
 * Reads or writes a file in one call through the platform's handle functions, in blocks. Both
 * functions collect success in a flag instead of returning from the loop, so that the handle is
 * closed on each path once it is open.
 */
#include "family/report_writer/text_file.h"

#include <algorithm>

#include "platform/file.h"

namespace vq::report_writer {

bool ReadWholeFile(const std::string& path, std::string* bytes, std::size_t max_size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string read;
  char block[8192];
  DWORD count = 0;
  bool ok = true;
  while ((ok = ReadFile(file, block, sizeof block, &count, nullptr) != FALSE) && count > 0) {
    // Tested before appending: a file of exactly max_size bytes passes, and one byte more fails,
    // with *bytes left as it was.
    if (read.size() + count > max_size) {
      ok = false;
      break;
    }
    read.append(block, count);
  }
  CloseHandle(file);
  if (!ok) return false;
  *bytes = std::move(read);
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    // A short write counts as a failure and ends the loop.
    ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) != FALSE && written == chunk;
    done += written;
  }
  // The call stands left of "&& ok" so that it runs even after a failed write.
  ok = FlushFileBuffers(file) != FALSE && ok;
  ok = CloseHandle(file) != FALSE && ok;
  // The deletion follows the close because the handle was opened without sharing.
  if (!ok) DeleteFileA(path.c_str());
  return ok;
}

}  // namespace vq::report_writer
