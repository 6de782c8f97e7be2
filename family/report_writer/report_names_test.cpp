/*
 * Checks which names pass as bare file names and which path or error code ReportFolderPath gives
 * for them. The name rules run from a table of cases; the path tests need a machine with a
 * registered report folder, and then one without.
 */
#include "family/report_writer/report_names.h"

#include <gtest/gtest.h>

#include "family/report_writer/report_writer_errors.h"
#include "family/report_writer/test_report_folder.h"

namespace vq::report_writer {
namespace {

TEST(ReportNames, OnlyBareNamesPass) {
  // The name is a std::string so that a case can hold a NUL: built with length 3, "a\0b" keeps all
  // its bytes.
  struct Case {
    std::string name;
    bool bare;
  } cases[] = {
      {"OPRk3a1.tmp", true},
      {"modelo opr.mod", true},
      {"a.b.c", true},
      {"Relat\xF3rio.txt", true},  // Windows-1252 letters are fine
      {"", false},
      {".", false},
      {"..", false},
      {"...", false},
      {"   ", false},
      {"x..y", false},
      {"../x.tmp", false},
      {"..\\x.tmp", false},
      {"a/b", false},
      {"a\\b", false},
      {"\\x", false},
      {"/etc/passwd", false},
      {"C:x.tmp", false},
      {"C:\\x.tmp", false},
      {"\\\\server\\share\\x", false},
      {"a*b", false},
      {"a?b", false},
      {"a\"b", false},
      {"a<b", false},
      {"a>b", false},
      {"a|b", false},
      {std::string("a\0b", 3), false},
      {"a\nb", false},
      {"a\x7F", false},
      {std::string(255, 'x'), true},
      {std::string(256, 'x'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBareFileName(c.name), c.bare) << c.name;
}

TEST(ReportNames, PathInTheReportFolder) {
  TestReportFolder folder;
  // A marker showing whether a refused call touched the path.
  std::string path = "before";
  EXPECT_EQ(ReportFolderPath("OPR001.tmp", kBadOutputName, &path), 0);
  EXPECT_EQ(path, "C:\\VQ\\Relatorios\\OPR001.tmp");

  path = "before";
  EXPECT_EQ(ReportFolderPath("../OPR001.tmp", kBadOutputName, &path), kBadOutputName);
  // The caller chooses the code for a bad name, so outputs and models share one check.
  EXPECT_EQ(ReportFolderPath("a/b", kBadModelName, &path), kBadModelName);
  // A bare name that would make the path longer than a path may be.
  EXPECT_EQ(ReportFolderPath(std::string(250, 'x'), kBadOutputName, &path), kBadOutputName);
  // The folder takes 17 characters, so 250 more make 267, beyond MAX_PATH (260), although the name
  // itself is bare.
  EXPECT_EQ(path, "before");
}

TEST(ReportNames, NoReportFolderRegistered) {
  vq::test::ScopedMachineRoot root;
  std::string path;
  EXPECT_EQ(ReportFolderPath("OPR001.tmp", kBadOutputName, &path), kNoReportFolder);
  // The name is judged first.
  EXPECT_EQ(ReportFolderPath("..", kBadOutputName, &path), kBadOutputName);
}

}  // namespace
}  // namespace vq::report_writer
