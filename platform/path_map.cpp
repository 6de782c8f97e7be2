/*
 * Translates Windows paths to host paths, matching existing names without regard to case. MapPath
 * rejects unusable input, picks a starting folder, then tries the path exactly as spelt with one
 * look-up. Only if that fails does it walk the components, searching each folder through
 * FindNameInFolder until a name is missing. ExactHostPath gives the exact spelling alone and does
 * not touch the disk. Both share JoinExact, so they agree on which paths can be taken as written.
 */
#include "platform/path_map.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/machine.h"
#include "platform/machine_root.h"

namespace vq::platform {

namespace {

constexpr std::size_t kMaxComponent = NAME_MAX;
// PATH_MAX counts the terminating NUL, so the longest usable path is one byte shorter.
constexpr std::size_t kMaxPath = PATH_MAX - 1;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// lstat does not follow links, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Runs of separators count as one and those at the ends vanish: "\a\\b/" gives "a" and "b". The
// views point into `path`, which must outlive them.
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    std::size_t start = i;
    while (i < path.size() && !IsSeparator(path[i])) ++i;
    if (i > start) parts.push_back(path.substr(start, i - start));
  }
  return parts;
}

}  // namespace

unsigned char FoldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // In this range the small letter lies 32 higher, as 0xC7 to 0xE7. 0xD7 is the multiplication
  // sign and must not fold to 0xF7, the division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
  }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string FindNameInFolder(const std::string& folder, std::string_view name) {
  const std::string base = folder.empty() ? std::string(".") : folder;
  std::string exact(name);
  if (Exists(base + "/" + exact)) return exact;
  DIR* dir = ::opendir(base.c_str());
  if (!dir) return {};
  std::string best;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view candidate(entry->d_name);
    // readdir gives no fixed order, so the smallest match in byte order is kept; the answer then
    // does not depend on how the folder is stored.
    if (EqualsNoCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  ::closedir(dir);
  return best;
}

// With `create`, the machine root's folder of the drive is made when missing;
// without, the folder is only named (nothing is looked at).
static std::string DriveFolder(char letter, bool create) {
  if (!IsDriveLetter(letter)) return {};
  char upper = static_cast<char>(letter & ~0x20);
  char lower = static_cast<char>(letter | 0x20);
  const std::shared_ptr<const Machine> machine = CurrentMachine();
  // A folder set for the drive is returned as it is and never created, even with `create`.
  if (std::string set = machine->DriveSetting(upper); !set.empty()) return set;
  if (!create) return machine->Root() + "/drives/" + lower;
  std::string folder = MachineRoot() + "/drives/" + lower;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::string DriveFolder(char letter) { return DriveFolder(letter, true); }

namespace {

bool Mappable(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos &&
         !(path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

bool HasDrive(std::string_view path) { return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':'; }

// The path spelt as written under its root (`start`: the drive's folder, or
// empty for a host path); false when a component does not allow it.
bool JoinExact(std::string start, const std::vector<std::string_view>& parts, std::string* exact) {
  // A bare drive or "/" has no components and is left to MapPath's general route.
  if (parts.empty()) return false;
  for (std::string_view part : parts) {
    // "." and ".." are refused, which leaves them to the component walk in MapPath.
    if (part.size() > kMaxComponent || part == "." || part == "..") return false;
    start += '/';
    start += part;
  }
  if (start.size() > kMaxPath) return false;
  *exact = std::move(start);
  return true;
}

}  // namespace

bool ExactHostPath(std::string_view path, std::string* host_path) {
  // Mappable has already ruled out an empty path, so back() is valid here.
  if (!Mappable(path) || IsSeparator(path.back())) return false;
  if (HasDrive(path)) return JoinExact(DriveFolder(path[0], false), SplitComponents(path.substr(2)), host_path);
  if (!IsSeparator(path[0])) return false;
  return JoinExact(std::string(), SplitComponents(path), host_path);
}

DWORD MapPath(std::string_view path, std::string* host_path) {
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  if (path.find('\0') != std::string_view::npos) return ERROR_INVALID_NAME;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return ERROR_BAD_NETPATH;

  // `folder` is where the next component is searched; `result` is what the
  // caller gets (relative paths stay relative).
  std::string result;
  std::string folder;
  std::string_view rest = path;
  bool rooted = true;
  const bool drive = HasDrive(path);
  if (drive) {
    result = DriveFolder(path[0], false);  // made below unless the path exists
    folder = result;
    rest = path.substr(2);
  } else if (IsSeparator(path[0])) {
    folder = "/";
  } else {
    folder = ".";
    rooted = false;
  }

  const std::vector<std::string_view> parts = SplitComponents(rest);
  // Most paths name what exists with the case it has: one look-up of the whole
  // path then stands for the search of every component.
  if (rooted) {
    std::string exact;
    if (JoinExact(result, parts, &exact) && Exists(exact)) {
      // JoinExact drops a trailing separator, so it is put back and the length checked once more.
      if (IsSeparator(path.back())) exact += '/';
      if (exact.size() > kMaxPath) return ERROR_FILENAME_EXCED_RANGE;
      *host_path = std::move(exact);
      return ERROR_SUCCESS;
    }
  }

  // Called only for its effect: `result` already holds this folder's name. It must exist before
  // the search below.
  if (drive) DriveFolder(path[0], true);

  bool searching = true;
  for (std::string_view part : parts) {
    if (part.size() > kMaxComponent) return ERROR_FILENAME_EXCED_RANGE;
    std::string name(part);
    // "." and ".." are copied without a look-up and do not end the search. After the first missing
    // name nothing deeper can exist, so the rest is taken as given.
    if (searching && part != "." && part != "..") {
      std::string found = FindNameInFolder(folder, part);
      if (found.empty()) {
        searching = false;
      } else {
        name = std::move(found);
      }
    }
    // A relative path gets no '/' before its first component, while a host path starts with an
    // empty `result` and needs one.
    if (rooted || !result.empty()) result += '/';
    result += name;
    folder = (folder == "/" ? std::string() : folder) + "/" + name;
  }
  // A lone separator has no components, so `result` is still empty and becomes "/".
  if (result.empty()) result = rooted ? "/" : ".";
  if (IsSeparator(path.back()) && result.back() != '/') result += '/';
  if (result.size() > kMaxPath) return ERROR_FILENAME_EXCED_RANGE;
  *host_path = std::move(result);
  return ERROR_SUCCESS;
}

}  // namespace vq::platform
