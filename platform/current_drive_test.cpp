/*
 * Exercises _chdrive and _getdrive inside a scoped machine root, checking each change by the
 * process's real current folder as well as by the returned number. That folder belongs to the
 * whole process, so the fixture records it before each test and restores it afterwards.
 */
#include "platform/current_drive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;

// Keeps the test program's own current folder across a test.
class CurrentDriveTest : public ::testing::Test {
 protected:
  CurrentDriveTest() : start_(fs::current_path()) {}
  // Runs before root_ is destroyed, so the process has left the root's folders by then.
  ~CurrentDriveTest() override { fs::current_path(start_); }

  vq::test::ScopedMachineRoot root_;
  fs::path start_;
};

TEST_F(CurrentDriveTest, AHostFolderLiesOnNoDrive) { EXPECT_EQ(_getdrive(), 0); }

TEST_F(CurrentDriveTest, ChangingDrivesKeepsEachDrivesFolderAndComesBack) {
  fs::create_directories(root_.DriveC() / "dados");
  const fs::path d = fs::path(root_.Folder("drives/d"));
  ASSERT_EQ(_chdrive(3), 0);
  EXPECT_EQ(_getdrive(), 3);
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_.DriveC()));
  // Moves within drive C without _chdrive, so the later return to C must land in dados rather than
  // at the drive's top.
  fs::current_path(root_.DriveC() / "dados");

  ASSERT_EQ(_chdrive(4), 0);
  EXPECT_EQ(_getdrive(), 4);
  EXPECT_TRUE(fs::equivalent(fs::current_path(), d));

  ASSERT_EQ(_chdrive(3), 0);  // back where drive C was left
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_.DriveC() / "dados"));

  ASSERT_EQ(_chdrive(0), 0);  // back to the host folder the process started in
  EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));
  EXPECT_EQ(_getdrive(), 0);
}

TEST_F(CurrentDriveTest, ADriveSetToAnotherFolderIsThatFolder) {
  const std::string elsewhere = root_.Folder("empresas");
  // Drive 5 is E, counting A as 1.
  root_.SetVariable("VQ_DRIVE_E", elsewhere.c_str());
  ASSERT_EQ(_chdrive(5), 0);
  EXPECT_TRUE(fs::equivalent(fs::current_path(), elsewhere));
  EXPECT_EQ(_getdrive(), 5);
}

TEST_F(CurrentDriveTest, NoSuchDriveChangesNothing) {
  // -1 and 27 lie just outside 0 to 26; 17 is in range but has no folder.
  struct Caso {
    int drive;
  } casos[] = {{-1}, {27}, {100}, {17 /* Q: no folder */}};
  for (const auto& c : casos) {
    EXPECT_EQ(_chdrive(c.drive), -1) << c.drive;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), start_)) << c.drive;
  }
  EXPECT_FALSE(fs::exists(root_.path() + "/drives/q")) << "a failed change must not create the drive";
}

}  // namespace
