#include "platform/machine_root.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace vq::platform {

namespace {

std::string DefaultRoot() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vq";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/vq";
}

void MakeFolders(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
}

}  // namespace

std::string MachineRoot() {
  const char* env = std::getenv("VQ_ROOT");
  std::string root = env && *env ? std::string(env) : DefaultRoot();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0) {
    MakeFolders(root);
    ::chmod(root.c_str(), 0700);
  }
  return root;
}

std::string MachinePath(const std::string& relative) {
  std::filesystem::path p = std::filesystem::path(MachineRoot()) / relative;
  MakeFolders(p.parent_path());
  return p.string();
}

}  // namespace vq::platform
