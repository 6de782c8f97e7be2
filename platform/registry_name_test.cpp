/*
 * Checks name folding and path splitting on accepted input, with Windows-1252 bytes written as hex
 * escapes.
 */
#include "platform/registry_name.h"

#include <gtest/gtest.h>

namespace vq::platform {
namespace {

TEST(RegistryName, FoldsAsciiAndWindows1252LatinLetters) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const Case pairs[] = {
      {"abc xyz", "ABC XYZ"}, {"\xE0\xE7\xE3\xE9\xFE", "\xC0\xC7\xC3\xC9\xDE"}, {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
  };
  for (const Case& c : pairs) {
    EXPECT_EQ(FoldRegistryName(c.lower), c.upper);
    // A folded name must fold to itself, or comparing stored folded names with fresh ones would
    // fail.
    EXPECT_EQ(FoldRegistryName(c.upper), c.upper);
  }
  // Not letters, or letters without a capital: unchanged.
  for (const char* same : {"\xF7\xD7", "\xDF\xB5", "0-9_{}", "\x80\x81"}) EXPECT_EQ(FoldRegistryName(same), same);
}

TEST(RegistryName, SplitsPathsIntoComponents) {
  std::vector<std::string> parts;
  ASSERT_EQ(SplitRegistryKeyPath("SOFTWARE\\VQ Davevuzi\\", &parts), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(parts, (std::vector<std::string>{"SOFTWARE", "VQ Davevuzi"}));
  // parts still holds two names here, so this also shows that the list is cleared.
  ASSERT_EQ(SplitRegistryKeyPath("", &parts), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_TRUE(parts.empty());
  // Only ".." is refused; "." and "..." are ordinary names.
  ASSERT_EQ(SplitRegistryKeyPath("a.b\\...\\.", &parts), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(parts, (std::vector<std::string>{"a.b", "...", "."}));
}

}  // namespace
}  // namespace vq::platform
