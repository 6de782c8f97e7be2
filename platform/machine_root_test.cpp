/*
 * Checks that the machine root follows its setting, is created on demand and changes only through
 * a replaced machine. Each test first sets up a ScopedMachineRoot, so the variables and folders it
 * works with belong to the test.
 */
#include "platform/machine_root.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/path_map.h"
#include "testing/scoped_machine_root.h"

TEST(MachineRoot, FollowsVqRootAndCreatesParents) {
  vq::test::ScopedMachineRoot machine;
  auto dir = std::filesystem::path(machine.path()) / "machine";
  // The trailing '/' is added on purpose: MachineRoot must return the folder without it.
  machine.SetVariable("VQ_ROOT", (dir.string() + "/").c_str());
  EXPECT_EQ(vq::platform::MachineRoot(), dir.string());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  std::string p = vq::platform::MachinePath("a/b/file");
  EXPECT_EQ(p, dir.string() + "/a/b/file");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
}

TEST(Machine, IsReadOnceAndChangedOnlyByAReplacement) {
  vq::test::ScopedMachineRoot machine;
  const std::string other = machine.Folder("other");
  const std::string before = vq::platform::MachineRoot();
  ::setenv("VQ_ROOT", other.c_str(), 1);  // after start-up: not seen
  EXPECT_EQ(vq::platform::MachineRoot(), before);
  {
    // The array of empty strings leaves every drive inside the root, and the empty last argument
    // sets no temporary folder. Leaving the block brings back the machine seen before.
    vq::platform::ScopedMachine replaced(
        std::make_shared<vq::platform::Machine>(other, std::array<std::string, 26>{}, ""));
    EXPECT_EQ(vq::platform::MachineRoot(), other);
  }
  EXPECT_EQ(vq::platform::MachineRoot(), before);
  ::setenv("VQ_ROOT", before.c_str(), 1);
}

TEST(Machine, ATestRootIgnoresTheUsersDriveSettings) {
  vq::test::ScopedMachineRoot outer;
  const std::string users_folder = outer.Folder("users-drive-c");
  outer.SetVariable("VQ_DRIVE_C", users_folder.c_str());
  {
    // The inner root hides the outer drive setting while it lives; its end must bring that setting
    // back.
    vq::test::ScopedMachineRoot inner;
    EXPECT_EQ(std::getenv("VQ_DRIVE_C"), nullptr);  // nor for the programs a test starts
    EXPECT_EQ(vq::platform::DriveFolder('C'), inner.DriveC().string());
  }
  EXPECT_EQ(vq::platform::DriveFolder('C'), users_folder);
}
