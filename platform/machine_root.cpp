/*
 * Turns the current machine's root into paths on disk, creating folders as they are asked for;
 * errors in creating them are not reported to the caller.
 */
#include "platform/machine_root.h"

#include "platform/machine.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace vq::platform {

namespace {

void MakeFolders(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
}

}  // namespace

std::string MachineRoot() {
  std::string root = CurrentMachine()->Root();
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0) {
    MakeFolders(root);
    ::chmod(root.c_str(), 0700);
  }
  return root;
}

std::string MachinePath(const std::string& relative) {
  // `relative` must not start with '/', since std::filesystem would then drop the root.
  std::filesystem::path p = std::filesystem::path(MachineRoot()) / relative;
  MakeFolders(p.parent_path());
  return p.string();
}

}  // namespace vq::platform
