// For tests: a fresh machine root (VQ_ROOT) in a temporary folder of its own,
// removed with everything in it when the object goes away. The environment
// variable is put back as it was.
// REQUIRES: one per test; tests of one process do not run in parallel.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vq::platform {

class ScopedTestRoot {
 public:
  ScopedTestRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vqtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    if (const char* old = std::getenv("VQ_ROOT")) previous_ = old;
    ::setenv("VQ_ROOT", path_.c_str(), 1);
  }
  ~ScopedTestRoot() {
    if (previous_) {
      ::setenv("VQ_ROOT", previous_->c_str(), 1);
    } else {
      ::unsetenv("VQ_ROOT");
    }
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScopedTestRoot(const ScopedTestRoot&) = delete;
  ScopedTestRoot& operator=(const ScopedTestRoot&) = delete;

  const std::string& path() const { return path_; }
  // A folder inside the root, created.
  std::string Folder(const std::string& relative) const {
    std::filesystem::create_directories(path_ + "/" + relative);
    return path_ + "/" + relative;
  }

 private:
  std::string path_;
  std::optional<std::string> previous_;
};

}  // namespace vq::platform
