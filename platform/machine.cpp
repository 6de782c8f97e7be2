/*
 * Builds the machine's settings from environment variables and keeps the current one in a single
 * shared pointer behind a mutex. CurrentMachine fills that pointer on demand, while ScopedMachine
 * swaps it and later swaps it back. A Machine has no setters, so a caller can go on reading the
 * one it got after a replacement.
 */
#include "platform/machine.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace vq::platform {

namespace {

// Strips every trailing '/' but keeps a lone one: "/srv//" becomes "/srv" and "/" stays "/".
std::string Trimmed(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string DefaultRoot() {
  // A variable that is set but empty counts as unset, here and in FromEnvironment.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vq";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/vq";
}

std::mutex& MachineMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const Machine>& Installed() {
  static std::shared_ptr<const Machine> machine;
  return machine;
}

// DriveSetting returns a reference, so its answer for a non-letter needs a string that outlives
// the call.
const std::string kNone;

}  // namespace

Machine::Machine(std::string root, std::array<std::string, 26> drives, std::string temp)
    : root_(Trimmed(std::move(root))), drives_(std::move(drives)), temp_(std::move(temp)) {
  for (std::string& d : drives_) d = Trimmed(std::move(d));
}

std::shared_ptr<const Machine> Machine::FromEnvironment() {
  const char* env = std::getenv("VQ_ROOT");
  std::string root = env && *env ? std::string(env) : DefaultRoot();
  std::array<std::string, 26> drives;
  for (int i = 0; i < 26; ++i) {
    std::string variable = std::string("VQ_DRIVE_") + static_cast<char>('A' + i);
    if (const char* set = std::getenv(variable.c_str()); set && *set) drives[static_cast<std::size_t>(i)] = set;
  }
  std::string temp;
  for (const char* name : {"TMP", "TEMP"}) {
    if (const char* value = std::getenv(name); value && *value) {
      temp = value;
      break;
    }
  }
  return std::make_shared<const Machine>(std::move(root), std::move(drives), std::move(temp));
}

const std::string& Machine::DriveSetting(char letter) const {
  // Clearing bit 0x20 turns 'c' (0x63) into 'C' (0x43); the range check then drops whatever was
  // not a letter.
  char upper = static_cast<char>(letter & ~0x20);
  if (upper < 'A' || upper > 'Z') return kNone;
  return drives_[static_cast<std::size_t>(upper - 'A')];
}

std::shared_ptr<const Machine> CurrentMachine() {
  std::lock_guard<std::mutex> lock(MachineMutex());
  auto& machine = Installed();
  if (!machine) machine = Machine::FromEnvironment();
  return machine;
}

ScopedMachine::ScopedMachine(std::shared_ptr<const Machine> machine) {
  std::lock_guard<std::mutex> lock(MachineMutex());
  // The previous pointer is null if nobody had asked for the machine yet; putting null back makes
  // the next CurrentMachine read the environment again. Nested guards must end in reverse order.
  previous_ = std::exchange(Installed(), std::move(machine));
}

ScopedMachine::~ScopedMachine() {
  std::lock_guard<std::mutex> lock(MachineMutex());
  Installed() = std::move(previous_);
}

}  // namespace vq::platform
