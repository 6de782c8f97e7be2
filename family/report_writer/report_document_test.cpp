/*
 * Checks that report files survive being formatted and parsed back, and that damaged ones are
 * refused. One sample document covers the row kinds, both marks, an escaped TAB and empty cells.
 * The first test formats it, looks for exact records, then parses the text and compares. The
 * second cuts or extends the same text, adds small handmade ones, and expects a reason with each
 * refusal.
 */
#include "family/report_writer/report_document.h"

#include <gtest/gtest.h>

namespace vq::report_writer {
namespace {

ReportDocument Sample() {
  ReportDocument d;
  // Values follow the member order of ReportHeading, so a member inserted there shifts them.
  d.heading = {"ACME", "ACME Ind\xC3\xBAstria Ltda", "OR", "OPR", "opr.mod", "Operacionais", 3, 77, true, true,
               2113, 2124, 2, "01/2024", "12/2024"};
  // The last caption's literal is split because a hex escape would otherwise swallow the "ad" of
  // "ado".
  d.columns = {{101, kKindText, 10, 0, 'E', false, "Conta"}, {106, kKindMoney, 8, 0, 'D', false, "Valor"},
               {901, kKindText, 17, 0, 'D', true, "Or\xC3\xA7" "ado 01/24"}};
  d.rows.push_back({ReportRow::Kind::kLine, false, false, {"1.1.01", "1.234,50", "x\ty"}});
  d.rows.push_back({ReportRow::Kind::kText, true, true, {" "}});
  d.rows.push_back({ReportRow::Kind::kLine, false, true, {"1.1.02", "-0,01", ""}});
  // The total matches the two lines: 1.234,50 plus -0,01 is 1.234,49.
  d.rows.push_back({ReportRow::Kind::kTotal, false, false, {"", "1.234,49", ""}});
  return d;
}

TEST(ReportDocument, FileTextRoundTrips) {
  ReportDocument d = Sample();
  std::string text = FormatReportFile(d);
  EXPECT_EQ(text.substr(0, 14), "VQRELATORIO\t1\n");
  EXPECT_NE(text.find("PERIODO\t2113\t2124\t2\t01/2024\t12/2024\n"), std::string::npos);
  EXPECT_NE(text.find("COLUNA\t106\t5\t8\t0\tD\tN\tValor\n"), std::string::npos);
  // Empty marks still take up their field, hence the two TABs in a row.
  EXPECT_NE(text.find("LINHA\t\t1.1.01\t1.234,50\tx\\ty\n"), std::string::npos);
  EXPECT_NE(text.find("TEXTO\tPN\t \n"), std::string::npos);
  // Only the two kLine rows count, not the text or total row.
  EXPECT_EQ(text.substr(text.size() - 6), "FIM\t2\n");

  ReportDocument back;
  std::string reason;
  ASSERT_TRUE(ParseReportFile(text, &back, &reason)) << reason;
  EXPECT_EQ(FormatReportFile(back), text);
  EXPECT_EQ(back.heading.legal_name, d.heading.legal_name);
  EXPECT_EQ(back.heading.session, 77);
  EXPECT_TRUE(back.heading.four_digit_years);
  ASSERT_EQ(back.columns.size(), 3u);
  EXPECT_TRUE(back.columns[2].dynamic);
  ASSERT_EQ(back.rows.size(), 4u);
  EXPECT_EQ(back.rows[0].cells[2], "x\ty");
  EXPECT_TRUE(back.rows[1].page_break);
  EXPECT_EQ(back.rows[3].kind, ReportRow::Kind::kTotal);
}

TEST(ReportDocument, IncompleteOrForeignFilesAreRefused) {
  std::string good = FormatReportFile(Sample());
  std::string without_end = good.substr(0, good.rfind("FIM"));
  std::string wrong_count = without_end + "FIM\t3\n";
  std::string after_end = good + "LINHA\t\tx\n";
  std::string bad_marks = "VQRELATORIO\t1\nLINHA\tZ\tx\nFIM\t1\n";
  // Two of a column's seven fields.
  std::string bad_column = "VQRELATORIO\t1\nCOLUNA\t101\t1\nFIM\t0\n";
  std::string unknown = "VQRELATORIO\t1\nOUTRO\tx\nFIM\t0\n";
  for (const std::string& text : {std::string(), std::string("VQRELATORIO\t2\nFIM\t0\n"), without_end, wrong_count,
                                  after_end, bad_marks, bad_column, unknown}) {
    ReportDocument d;
    std::string reason;
    EXPECT_FALSE(ParseReportFile(text, &d, &reason)) << text;
    EXPECT_FALSE(reason.empty());
  }
  // Heading records and columns may all be absent; the format line and a matching count are
  // enough.
  ReportDocument empty;
  std::string reason;
  EXPECT_TRUE(ParseReportFile("VQRELATORIO\t1\nFIM\t0\n", &empty, &reason)) << reason;
}

}  // namespace
}  // namespace vq::report_writer
