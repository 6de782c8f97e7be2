// For tests: a fresh temporary folder made the machine root (VQ_ROOT) for the
// life of the object; the previous VQ_ROOT comes back and the folder is
// removed afterwards.
//
// REQUIRES: one at a time per process (VQ_ROOT is process-wide).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vq::platform {

class TempMachineRoot {
 public:
  TempMachineRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vqroot-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    if (const char* old = std::getenv("VQ_ROOT")) previous_ = old;
    ::setenv("VQ_ROOT", path_.c_str(), 1);
  }
  TempMachineRoot(const TempMachineRoot&) = delete;
  TempMachineRoot& operator=(const TempMachineRoot&) = delete;
  ~TempMachineRoot() {
    if (previous_) {
      ::setenv("VQ_ROOT", previous_->c_str(), 1);
    } else {
      ::unsetenv("VQ_ROOT");
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::optional<std::string> previous_;
};

}  // namespace vq::platform
