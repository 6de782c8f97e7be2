#include "platform/machine_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(MachineRoot, FollowsVqRootAndCreatesParents) {
  auto dir = std::filesystem::temp_directory_path() / ("vqroot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  ::setenv("VQ_ROOT", (dir.string() + "/").c_str(), 1);
  EXPECT_EQ(vq::platform::MachineRoot(), dir.string());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  std::string p = vq::platform::MachinePath("a/b/file");
  EXPECT_EQ(p, dir.string() + "/a/b/file");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
  std::filesystem::remove_all(dir);
}
