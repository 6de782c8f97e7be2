/*
 * Renders one small report and compares the complete text, so that a change in spacing, rules or
 * line order shows up. A second rendering of the same document turns the terminal's bold on and
 * looks only for the bold row.
 */
#include "family/report_writer/report_text.h"

#include <gtest/gtest.h>

namespace vq::report_writer {
namespace {

TEST(ReportText, TableWithHeadingPageBreakAndTotals) {
  ReportDocument d;
  d.heading.company = "ACME";
  d.heading.legal_name = "ACME Ltda";
  d.heading.layout = "OPR";
  d.heading.user = 3;
  d.heading.has_period = true;
  d.heading.first_month_text = "01/2024";
  d.heading.last_month_text = "02/2024";
  // The widest entries are "1.1.01" (6), "01/24" (5) and "1.000,00" (8); with two blanks between
  // columns that makes 6+2+5+2+8 = 23, the length of both rules.
  d.columns = {{101, kKindText, 10, 0, 'E', false, "Conta"},
               {105, kKindMonth, 2, 2, 'D', false, "Mês"},
               {106, kKindMoney, 8, 0, 'D', false, "Valor"}};
  // The third row sets both flags, so it covers the repeated captions and the bold escapes. Its
  // "Ação" is 4 characters but 6 bytes in UTF-8, so padding by bytes would shift the rest of the
  // line.
  d.rows = {{ReportRow::Kind::kLine, false, false, {"1.1.01", "01/24", "1.000,00"}},
            {ReportRow::Kind::kText, false, false, {"-- texto --"}},
            {ReportRow::Kind::kLine, true, true, {"Ação", "02/24", "-5,50"}},
            {ReportRow::Kind::kTotal, false, false, {"", "", "994,50"}}};
  std::string text = RenderReportText(d);
  EXPECT_EQ(text,
            "ACME Ltda\n"
            "Relatório OPR\n"
            "Período: 01/2024 a 02/2024\n"
            "Empresa: ACME   Usuário: 3   Leiaute: OPR\n"
            "\n"
            "Conta     Mês     Valor\n"
            "-----------------------\n"
            "1.1.01  01/24  1.000,00\n"
            "-- texto --\n"
            "=======================\n"
            "Conta     Mês     Valor\n"
            "-----------------------\n"
            "Ação    02/24     -5,50\n"
            "-----------------------\n"
            "Total            994,50\n");

  TextRenderOptions ansi;
  ansi.ansi_bold = true;
  EXPECT_NE(RenderReportText(d, ansi).find("\x1b[1mAção    02/24     -5,50\x1b[0m\n"), std::string::npos);
}

}  // namespace
}  // namespace vq::report_writer
