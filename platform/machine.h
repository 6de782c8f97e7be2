// The machine as the programs see it: the machine root, the folders that drive
// letters map into and the temporary folder, read from the environment once, at
// the first use in a process (VQ_ROOT, VQ_DRIVE_<LETTER>, TMP then TEMP; see
// machine_root.h and path_map.h for their meaning), and held in one object.
//
// Everything of the platform that stands for the machine (registry hives, event
// log, the COM runtime's sockets, mapped paths, GetTempPathA) asks the current
// machine, never the environment. A test replaces it for its lifetime with
// ScopedMachine (the test-support library's scoped machine root does so), so a
// change of the environment after start-up changes nothing by itself.
// REQUIRES: a replacement is installed and removed by one thread while no other
// thread of the test is using the platform.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace vq::platform {

class Machine {
 public:
  // Every field as the environment gives it now.
  static std::shared_ptr<const Machine> FromEnvironment();
  // `root` without a trailing '/'; `drives[i]` the folder of drive 'A' + i, or
  // empty for a drive inside the root; `temp` the temporary folder, or empty for
  // the root's "tmp".
  Machine(std::string root, std::array<std::string, 26> drives, std::string temp);

  const std::string& Root() const { return root_; }
  // The folder drive `letter` (either case) was set to, without a trailing '/';
  // empty when it maps into the root.
  const std::string& DriveSetting(char letter) const;
  const std::string& TempSetting() const { return temp_; }

 private:
  std::string root_;
  std::array<std::string, 26> drives_;
  std::string temp_;
};

// The process's machine: the environment's at the first call, or the one a
// ScopedMachine installed.
std::shared_ptr<const Machine> CurrentMachine();

// Installs `machine` for the guard's lifetime, then puts back the one before.
class ScopedMachine {
 public:
  explicit ScopedMachine(std::shared_ptr<const Machine> machine);
  ~ScopedMachine();
  ScopedMachine(const ScopedMachine&) = delete;
  ScopedMachine& operator=(const ScopedMachine&) = delete;

 private:
  std::shared_ptr<const Machine> previous_;
};

}  // namespace vq::platform
