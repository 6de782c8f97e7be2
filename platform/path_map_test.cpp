/*
 * Checks the path mapping against real folders and files made under a machine root of the test's
 * own. The tests go from plain drive, host and relative paths to case-blind search, accented
 * letters and refused input. The last one holds ExactHostPath against MapPath, since a caller may
 * use the first and fall back to the second. Expected values are full host paths, so the spelling
 * of every component counts.
 */
#include "platform/path_map.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testing/scoped_machine_root.h"

namespace vq::platform {
namespace {

namespace fs = std::filesystem;

std::string MadeFolder(const std::string& path) {
  fs::create_directories(path);
  return path;
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// Maps a path that must succeed. EXPECT does not stop the test, so after a failure an empty string
// comes back and the caller's comparison fails too.
std::string Mapped(std::string_view path) {
  std::string host;
  EXPECT_EQ(MapPath(path, &host), ERROR_SUCCESS) << path;
  return host;
}

// GoogleTest builds a new fixture for each test, so files and drive settings are made anew in each
// one.
class PathMapTest : public ::testing::Test {
 protected:
  vq::test::ScopedMachineRoot root_;
};

TEST_F(PathMapTest, DriveLetterMapsIntoTheMachineRoot) {
  EXPECT_EQ(Mapped("C:\\Dados\\X.DAT"), root_.path() + "/drives/c/Dados/X.DAT");
  EXPECT_EQ(Mapped("c:/Dados"), root_.path() + "/drives/c/Dados");
  EXPECT_EQ(Mapped("C:\\"), root_.path() + "/drives/c/");
  // Without a separator after the colon the path still starts at the drive's folder, as "D:\rel"
  // would.
  EXPECT_EQ(Mapped("D:rel"), root_.path() + "/drives/d/rel");
  EXPECT_TRUE(fs::is_directory(root_.path() + "/drives/c"));
}

TEST_F(PathMapTest, DriveFolderFollowsItsSetting) {
  std::string elsewhere = MadeFolder(root_.path() + "/elsewhere");
  // The setting ends in '/', yet the mapped path must not contain a double one. Drive D has no
  // setting and stays under the root.
  root_.SetVariable("VQ_DRIVE_C", (elsewhere + "/").c_str());
  EXPECT_EQ(Mapped("C:\\a\\b"), elsewhere + "/a/b");
  EXPECT_EQ(Mapped("D:\\a"), root_.path() + "/drives/d/a");
}

TEST_F(PathMapTest, HostAndRelativePathsKeepTheirKind) {
  EXPECT_EQ(Mapped(root_.path() + "\\x"), root_.path() + "/x");
  EXPECT_EQ(Mapped("sub\\file.txt"), "sub/file.txt");
  // A "." component is kept rather than resolved.
  EXPECT_EQ(Mapped(".\\a"), "./a");
  EXPECT_EQ(Mapped("\\"), "/");
}

TEST_F(PathMapTest, ExistingComponentsAreFoundWithoutCase) {
  std::string data = MadeFolder(root_.path() + "/drives/c/VQ/Dados");
  Touch(data + "/ormanut.dat");
  EXPECT_EQ(Mapped("C:\\vq\\DADOS\\ORMANUT.DAT"), data + "/ormanut.dat");
  // From the first missing component on, the name is kept as given.
  EXPECT_EQ(Mapped("C:\\vq\\dados\\Novo\\ORMANUT.DAT"), data + "/Novo/ORMANUT.DAT");
  // The folders take their spelling from the disk, while the missing file keeps the one given.
  EXPECT_EQ(Mapped("c:\\VQ\\dados\\Ormestre.dat"), data + "/Ormestre.dat");
}

TEST_F(PathMapTest, ExactNameWinsOverOtherSpellings) {
  std::string data = MadeFolder(root_.path() + "/drives/c/d");
  Touch(data + "/ABC");
  Touch(data + "/abc");
  EXPECT_EQ(Mapped("C:\\d\\abc"), data + "/abc");
  EXPECT_EQ(Mapped("C:\\d\\ABC"), data + "/ABC");
  // Neither file is spelt "Abc", so byte order decides: 'A' (0x41) comes before 'a' (0x61).
  EXPECT_EQ(Mapped("C:\\d\\Abc"), data + "/ABC");  // first in byte order
}

TEST_F(PathMapTest, AccentedLettersOfTheCodePageMatchWithoutCase) {
  std::string data = MadeFolder(root_.path() + "/drives/c");
  Touch(data + "/RELAT\xD3RIO.TXT");  // Ó
  EXPECT_EQ(Mapped("C:\\relat\xF3rio.txt"), data + "/RELAT\xD3RIO.TXT");
  EXPECT_TRUE(EqualsNoCase("\xC7\xC3O", "\xE7\xE3o"));  // ÇÃO
  // 0xD7 and 0xF7 are 32 apart like a letter pair, so folding the whole range blindly would make
  // them equal.
  EXPECT_FALSE(EqualsNoCase("\xD7", "\xF7"));           // × and ÷ are not letters
}

TEST_F(PathMapTest, BadPathsFailAndLeaveTheOutputAlone) {
  struct Case {
    std::string path;
    DWORD error;
  } cases[] = {
      {"", ERROR_PATH_NOT_FOUND},
      {"\\\\server\\share\\x", ERROR_BAD_NETPATH},
      {"//server/share", ERROR_BAD_NETPATH},
      {std::string("a\0b", 3), ERROR_INVALID_NAME},
      {"C:\\" + std::string(300, 'n'), ERROR_FILENAME_EXCED_RANGE},
  };
  // The paths are std::string with an explicit length where needed, so the NUL in "a\0b" reaches
  // MapPath instead of cutting the text.
  for (const auto& c : cases) {
    std::string host = "unchanged";
    EXPECT_EQ(MapPath(c.path, &host), c.error) << c.path;
    EXPECT_EQ(host, "unchanged");
  }
}

// The exact spelling a file open tries first names what the mapping gives for a
// path that exists so, and declines every path the mapping must look into.
TEST_F(PathMapTest, ExactSpellingAgreesWithTheMappingOrDeclines) {
  const std::string data = MadeFolder(root_.path() + "/drives/c/VQ/Dados");
  Touch(data + "/ORMANUT.DAT");
  const std::string elsewhere = MadeFolder(root_.path() + "/elsewhere");
  Touch(elsewhere + "/E.DAT");
  root_.SetVariable("VQ_DRIVE_E", elsewhere.c_str());
  struct Case {
    std::string path;
    bool taken;
  } cases[] = {
      {"C:\\VQ\\Dados\\ORMANUT.DAT", true},
      {"c:/VQ//Dados\\ORMANUT.DAT", true},
      {"E:\\E.DAT", true},
      {data + "/ORMANUT.DAT", true},
      {"C:\\VQ\\Dados\\", false},
      {"C:\\VQ\\Dados\\.\\ORMANUT.DAT", false},
      {"C:\\VQ\\Outra\\..\\Dados\\ORMANUT.DAT", false},
      {"VQ\\Dados\\ORMANUT.DAT", false},
      {"C:", false},
      {"\\\\server\\share\\x", false},
      {std::string("C:\\a\0b", 6), false},
      {"C:\\" + std::string(300, 'n'), false},
  };
  // A taken path must equal what MapPath returns for the existing file; a declined one must leave
  // the output as it was.
  for (const auto& c : cases) {
    std::string exact = "unchanged";
    EXPECT_EQ(ExactHostPath(c.path, &exact), c.taken) << c.path;
    if (c.taken) {
      EXPECT_EQ(exact, Mapped(c.path)) << c.path;
    } else {
      EXPECT_EQ(exact, "unchanged") << c.path;
    }
  }
  // Spelt in another case than the file's, the exact path names nothing: the
  // open falls back to the mapping, which finds the file.
  std::string exact;
  // Success here says only that the path can be spelt out, not that a file is there.
  ASSERT_TRUE(ExactHostPath("C:\\vq\\dados\\ormanut.dat", &exact));
  EXPECT_FALSE(fs::exists(exact));
  EXPECT_EQ(Mapped("C:\\vq\\dados\\ormanut.dat"), data + "/ORMANUT.DAT");
}

}  // namespace
}  // namespace vq::platform
