// Wildcard searches of file.h: FindFirstFileA, FindNextFileA, FindClose.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_internal.h"
#include "platform/path_map.h"

namespace vq::platform {

namespace {

// The result of one search, taken in full when it starts. Files created or deleted later do not
// change what FindNextFileA delivers.
class Search : public KernelObject {
 public:
  std::vector<WIN32_FIND_DATAA> entries;
  // Index of the entry FindNextFileA hands out next; a value equal to the number of entries means
  // the search is finished.
  std::size_t next = 0;
};

// Compares from the left, consuming both views, and calls itself for what follows a '*'. For
// "x*y*z" and "xaaybbz" the first '*' takes "aa", the second takes "bb", and the final z ends
// both.
bool Match(std::string_view p, std::string_view n) {
  while (!p.empty()) {
    const char c = p.front();
    if (c == '*') {
      p.remove_prefix(1);
      if (p.empty()) return true;
      // Tries each possible length for the '*', including the whole rest of the name, so that a
      // remaining "." or "?" can still match at the end.
      for (std::size_t k = 0; k <= n.size(); ++k) {
        if (Match(p, n.substr(k))) return true;
      }
      return false;
    }
    if (c == '?') {
      // One character, or none once the name has reached a dot or its end.
      p.remove_prefix(1);
      if (!n.empty() && n.front() != '.') n.remove_prefix(1);
      continue;
    }
    if (c == '.' && n.empty()) {
      p.remove_prefix(1);  // a dot also matches the end of a name without one
      continue;
    }
    if (n.empty() || FoldCase(static_cast<unsigned char>(c)) != FoldCase(static_cast<unsigned char>(n.front())))
      return false;
    p.remove_prefix(1);
    n.remove_prefix(1);
  }
  // The pattern is used up, so characters left in the name mean no match: "*.DAT" refuses
  // "a.dat.bak".
  return n.empty();
}

// Counts in units of 100 nanoseconds, so one second adds 10000000 and tv_nsec is divided by 100.
FILETIME ToFileTime(const timespec& t) {
  constexpr ULONGLONG kUnixEpoch = 116444736000000000ULL;
  return CountToFileTime(kUnixEpoch + static_cast<ULONGLONG>(t.tv_sec) * 10000000ULL +
                         static_cast<ULONGLONG>(t.tv_nsec) / 100);
}

// Requires a name shorter than MAX_PATH, since the copy into cFileName includes the NUL and has no
// check of its own. The creation time carries the modification time, and folders report size 0.
WIN32_FIND_DATAA Describe(const std::string& name, const struct stat& st) {
  WIN32_FIND_DATAA data{};
  data.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (IsReadOnlyMode(st.st_mode)) data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  data.ftCreationTime = ToFileTime(st.st_mtim);
  data.ftLastAccessTime = ToFileTime(st.st_atim);
  data.ftLastWriteTime = ToFileTime(st.st_mtim);
  const auto size = S_ISDIR(st.st_mode) ? 0ULL : static_cast<ULONGLONG>(st.st_size);
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
  return data;
}

// Orders by folded characters, then the shorter name first. Names equal except for case are
// ordered by their raw bytes, so the result does not depend on the order in which the host lists
// them.
bool FoldedLess(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
  std::string_view x(a.cFileName), y(b.cFileName);
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    unsigned char cx = FoldCase(static_cast<unsigned char>(x[i]));
    unsigned char cy = FoldCase(static_cast<unsigned char>(y[i]));
    if (cx != cy) return cx < cy;
  }
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

}  // namespace

// Both shortcuts give what Match would give as well: in "*.*" the dot may match the end of a name,
// so "noext" is accepted.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  return Match(pattern, name);
}

}  // namespace vq::platform

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string_view text(pattern);
  auto slash = text.find_last_of("\\/");
  std::string_view folder = slash == std::string_view::npos ? std::string_view() : text.substr(0, slash + 1);
  std::string_view name = slash == std::string_view::npos ? text : text.substr(slash + 1);
  // A drive without a slash: "C:*.dat" splits into the folder "C:" and the pattern "*.dat".
  if (slash == std::string_view::npos && text.size() >= 2 && text[1] == ':') {
    folder = text.substr(0, 2);
    name = text.substr(2);
  }
  // A pattern ending in a slash or in a bare drive leaves nothing to search for.
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Without a folder part the search runs in the current directory.
  std::string host = ".";
  if (!folder.empty()) {
    if (DWORD error = vq::platform::MapPath(folder, &host); error != ERROR_SUCCESS) {
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
  }
  DIR* dir = ::opendir(host.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                     : vq::platform::ErrorForPath(errno, host));
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<vq::platform::Search>();
  const std::string base = host.back() == '/' ? host : host + "/";
  while (dirent* entry = ::readdir(dir)) {
    std::string entry_name(entry->d_name);
    // Names that would not fit cFileName with their NUL are left out, which is the condition
    // Describe relies on.
    if (entry_name.size() >= MAX_PATH || !vq::platform::MatchesWildcard(name, entry_name)) continue;
    struct stat st {};
    // stat describes the target of a link; lstat steps in when the target is missing, so a
    // dangling link is still listed.
    if (::stat((base + entry_name).c_str(), &st) != 0 && ::lstat((base + entry_name).c_str(), &st) != 0)
      continue;  // gone meanwhile
    search->entries.push_back(vq::platform::Describe(entry_name, st));
  }
  ::closedir(dir);
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir promises no order, so sorting is what makes the results repeatable.
  std::sort(search->entries.begin(), search->entries.end(), vq::platform::FoldedLess);
  *data = search->entries[0];
  // Entry 0 has just been delivered to the caller.
  search->next = 1;
  SetLastError(ERROR_SUCCESS);
  return vq::platform::RegisterHandle(search);
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
  auto search = vq::platform::LookupHandleAs<vq::platform::Search>(handle);
  if (!search) return FALSE;
  // The index stays at the end, so further calls keep reporting ERROR_NO_MORE_FILES.
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = search->entries[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  // Checks the kind of handle first, so that a handle to some other object is refused here instead
  // of being closed.
  if (!vq::platform::LookupHandleAs<vq::platform::Search>(handle)) return FALSE;
  return CloseHandle(handle);
}
