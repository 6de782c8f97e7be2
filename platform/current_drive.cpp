/*
 * Works out the current drive by testing the process's folder against the folders of drives 1 to
 * 26, lowest first, and changes drive with chdir. g_folders, guarded by g_mutex, keeps the folder
 * last left through _chdrive for each drive. Both public calls look up the drive afresh under the
 * lock, so a chdir made elsewhere is noticed.
 */
#include "platform/current_drive.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/machine.h"
#include "platform/machine_root.h"

namespace {

namespace fs = std::filesystem;

std::mutex g_mutex;
// The folder each drive was left in (index 0: the host folder).
std::array<std::string, 27> g_folders;

// The drive's folder without creating it.
std::string FolderOf(int drive) {
  const char upper = static_cast<char>('A' + drive - 1);
  std::string set = vq::platform::CurrentMachine()->DriveSetting(upper);
  if (!set.empty()) return set;
  return vq::platform::MachineRoot() + "/drives/" + static_cast<char>('a' + drive - 1);
}

// Compares whole path components of the resolved paths, so /x/a does not hold /x/ab.
bool Holds(const std::string& folder, const std::string& path) {
  std::error_code ec;
  fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fi == f.end();
}

std::string CurrentFolder() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string() : p.string();
}

int DriveOf(const std::string& path) {
  if (path.empty()) return 0;
  for (int d = 1; d <= 26; ++d) {
    std::error_code ec;
    const std::string folder = FolderOf(d);
    if (fs::is_directory(folder, ec) && Holds(folder, path)) return d;
  }
  return 0;
}

}  // namespace

int _getdrive() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return DriveOf(CurrentFolder());
}

int _chdrive(int drive) {
  if (drive < 0 || drive > 26) return -1;
  std::lock_guard<std::mutex> lock(g_mutex);
  const std::string here = CurrentFolder();
  const int current = DriveOf(here);
  if (drive == current) return 0;

  std::error_code ec;
  std::string target = g_folders[static_cast<std::size_t>(drive)];
  if (target.empty() || !fs::is_directory(target, ec)) {
    // Drive 0 has no folder to fall back on; a lettered drive falls back to its root.
    if (drive == 0) return -1;
    target = FolderOf(drive);
  }
  if (!fs::is_directory(target, ec)) return -1;
  if (::chdir(target.c_str()) != 0) return -1;
  // Recorded only after chdir succeeds, so a failed change leaves the remembered folders alone.
  g_folders[static_cast<std::size_t>(current)] = here;
  return 0;
}
