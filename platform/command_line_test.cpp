/*
 * Checks splitting against a table of lines with known arguments, then checks that joining and
 * splitting return the original arguments. The exact quoted forms are compared as well, because a
 * round trip would also accept quotes that are not needed.
 */
#include <gtest/gtest.h>

#include "platform/process.h"

namespace vq::platform {
namespace {

using Args = std::vector<std::string>;

// In the case a"b"" c d the quote after b is followed by another while quoting is on, so the pair
// gives one literal quote and the blanks up to the end stay in the argument.
TEST(CommandLine, SplitsAsThePlatformDoes) {
  struct Case {
    std::string line;
    Args arguments;
  } cases[] = {
      {R"(p "a b" c)", {"p", "a b", "c"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {R"(p a\\\\"b c")", {"p", R"(a\\b c)"}},
      {R"(p "a""b")", {"p", R"(a"b)"}},
      {R"(p a"b"" c d)", {"p", R"(ab" c d)"}},
      {R"(p "ab\"c" "\\" d)", {"p", R"(ab"c)", R"(\)", "d"}},
      {R"(p a\\\b d"e f"g h)", {"p", R"(a\\\b)", "de fg", "h"}},
      {R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
      {"p a\tb  \t c   ", {"p", "a", "b", "c"}},
      {R"(p "" x)", {"p", "", "x"}},
      {R"(p "open b)", {"p", "open b"}},
      {R"(p a\ b\)", {"p", R"(a\)", R"(b\)"}},
      {R"("C:\Program Files\VQ\KEVMIR.exe" -E"Empresa X" -U1 -L22 -TG)",
       {R"(C:\Program Files\VQ\KEVMIR.exe)", "-EEmpresa X", "-U1", "-L22", "-TG"}},
      {R"(C:\dir\"b c" d)", {R"(C:\dir\b c)", "d"}},  // no escapes in the program name
      {" a b", {"", "a", "b"}},
      {"p", {"p"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(CommandLine, QuotingRoundTrips) {
  // The sets cover empty arguments, backslashes at the end or before quotes, shell characters that
  // must pass through unchanged, and bytes outside ASCII.
  const Args vectors[] = {
      {"prog", "plain", "two words", "", "tab\there"},
      {"prog", R"(a\)", R"(a\\)", R"(C:\dir\)", R"(\\srv\share)"},
      {"prog", R"(")", R"(a"b)", R"(a\"b)", R"(\")", R"(""")"},
      {"C:\\Program Files\\x.exe", "x;y", "$(touch z)", "`id`", "a|b>c", "%PATH%"},
      {"prog", "\xC7" "\xC3O", "-E\"Empresa\""},
  };
  for (const auto& arguments : vectors) {
    std::string line = JoinCommandLine(arguments);
    EXPECT_EQ(SplitCommandLine(line), arguments) << line;
  }
  EXPECT_EQ(QuoteArgument("simple"), "simple");
  EXPECT_EQ(QuoteArgument("a b"), R"("a b")");
  EXPECT_EQ(QuoteArgument(R"(C:\dir\)"), R"(C:\dir\)");
  // Unlike the path above, this one has a blank and gets quotes, so its last backslash must be
  // doubled.
  EXPECT_EQ(QuoteArgument(R"(C:\my dir\)"), R"("C:\my dir\\")");
  EXPECT_EQ(QuoteArgument(R"(a\"b)"), R"("a\\\"b")");
  EXPECT_EQ(QuoteArgument(""), R"("")");
}

}  // namespace
}  // namespace vq::platform
