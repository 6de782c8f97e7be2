// For tests: a machine of the test's own. A fresh temporary folder becomes the
// machine root; every variable the platform reads for the machine is set for it
// or cleared (VQ_ROOT, every VQ_DRIVE_<LETTER>, TMP, TEMP), so the registry, the
// event log, the COM runtime's sockets, every drive letter and the temporary
// folder live inside it, for this process (through the platform's current
// machine) and for every program it starts. The destructor puts the environment
// and the machine back and removes the folder with everything in it.
// REQUIRES: one per test; tests of one process do not run in parallel.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"

namespace vq::test {

class ScopedMachineRoot {
 public:
  ScopedMachineRoot();
  ~ScopedMachineRoot();
  ScopedMachineRoot(const ScopedMachineRoot&) = delete;
  ScopedMachineRoot& operator=(const ScopedMachineRoot&) = delete;

  const std::string& path() const { return path_; }
  // A folder inside the root, created.
  std::string Folder(const std::string& relative) const;
  // The host folder drive C: maps into.
  std::filesystem::path DriveC() const { return std::filesystem::path(path_) / "drives" / "c"; }
  // The temporary folder (TMP) of the test's machine.
  std::string Temp() const { return path_ + "/tmp"; }
  // Sets (or, with null, clears) one of the machine's variables, such as
  // VQ_DRIVE_C, for this process and the programs it starts; put back with the rest.
  void SetVariable(const std::string& name, const char* value);

 private:
  std::string path_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::unique_ptr<platform::ScopedMachine> machine_;
};

}  // namespace vq::test
