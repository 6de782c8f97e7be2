/*
 * Gives a test its own machine by rewriting the environment and then building the platform's
 * machine from it. The values found at the start are kept in saved_, so a variable must be
 * recorded there before it is changed, or the destructor cannot put it back.
 */
#include "testing/scoped_machine_root.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

namespace vq::test {

namespace {

// Every variable that names a part of the machine.
std::vector<std::string> MachineVariables() {
  std::vector<std::string> names = {"VQ_ROOT", "TMP", "TEMP"};
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string("VQ_DRIVE_") + c);
  return names;
}

}  // namespace

ScopedMachineRoot::ScopedMachineRoot() {
  // The temporary folder is looked up before TMP is changed below. mkdtemp then replaces the X's
  // in place, so pattern ends up as the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "vqtest-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
  std::filesystem::create_directories(Temp());
  for (const std::string& name : MachineVariables()) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::unsetenv(name.c_str());
  }
  ::setenv("VQ_ROOT", path_.c_str(), 1);
  ::setenv("TMP", Temp().c_str(), 1);
  // Built last, because it takes the variables as they stand at this moment.
  machine_ = std::make_unique<platform::ScopedMachine>(platform::Machine::FromEnvironment());
}

ScopedMachineRoot::~ScopedMachineRoot() {
  machine_.reset();
  for (const auto& [name, value] : saved_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void ScopedMachineRoot::SetVariable(const std::string& name, const char* value) {
  bool known = false;
  // A name saved earlier keeps its first value, so setting VQ_DRIVE_C twice still restores what
  // stood there before the test.
  for (const auto& saved : saved_) known = known || saved.first == name;
  if (!known) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  if (value) {
    ::setenv(name.c_str(), value, 1);
  } else {
    ::unsetenv(name.c_str());
  }
  // Reset first: assignment alone would build the new machine while the old one was still in
  // place.
  machine_.reset();
  machine_ = std::make_unique<platform::ScopedMachine>(platform::Machine::FromEnvironment());
}

std::string ScopedMachineRoot::Folder(const std::string& relative) const {
  std::filesystem::create_directories(path_ + "/" + relative);
  return path_ + "/" + relative;
}

}  // namespace vq::test
