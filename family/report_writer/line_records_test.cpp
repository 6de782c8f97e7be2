/*
 * Checks that the record functions undo each other for awkward fields, and how they treat loose
 * escapes, empty input and mixed line ends.
 */
#include "family/report_writer/line_records.h"

#include <gtest/gtest.h>

namespace vq::report_writer {
namespace {

TEST(LineRecords, AnyTextRoundTripsInOneLine) {
  std::vector<std::string> fields = {"LINHA", "", "a\tb", "linha 1\nlinha 2\r", "c:\\pasta\\", "\\t literal", "é"};
  std::string line = FormatRecord(fields);
  EXPECT_EQ(line, "LINHA\t\ta\\tb\tlinha 1\\nlinha 2\\r\tc:\\\\pasta\\\\\t\\\\t literal\té\n");
  // The only LF is the final one, so breaks inside fields were escaped. It is removed next because
  // ParseRecord would keep it in the last field.
  ASSERT_EQ(line.find('\n'), line.size() - 1);
  line.pop_back();
  EXPECT_EQ(ParseRecord(line), fields);
}

TEST(LineRecords, LooseEscapesAndLineEnds) {
  EXPECT_EQ(ParseRecord("a\\qb\\"), (std::vector<std::string>{"aqb\\"}));
  EXPECT_EQ(ParseRecord(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
  EXPECT_EQ(SplitLines("a\n"), (std::vector<std::string_view>{"a"}));
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace vq::report_writer
