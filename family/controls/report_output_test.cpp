// The report file turned into pages, PDF and CSV.
#include <gtest/gtest.h>

#include "family/controls/report_csv.h"
#include "family/controls/report_pages.h"
#include "family/controls/report_pdf.h"

namespace {

using vq::report_writer::ReportColumn;
using vq::report_writer::ReportDocument;
using vq::report_writer::ReportRow;

// Builds a report with the given number of lines and a total row after them. The first line is
// bold, the second holds a semicolon and quotes for the CSV test, and the total's first cell is
// empty so that the writers put their label there. No period is set, which keeps the heading at
// three lines.
ReportDocument Relatorio(std::size_t linhas) {
  ReportDocument d;
  d.heading.company = "DEMO";
  d.heading.legal_name = "Demonstração (Teste) Ltda";
  d.heading.layout = "OPR";
  d.heading.title = "Orçamentos - Vertical";
  d.heading.user = 1;
  d.columns = {{101, 1, 10, 0, 'E', false, "Conta"}, {104, 1, 50, 0, 'E', false, "Descrição"},
               {106, 5, 8, 0, 'D', false, "Valor"}};
  for (std::size_t i = 0; i < linhas; ++i) {
    ReportRow r;
    r.cells = {std::to_string(i + 1), i == 1 ? "Vendas; \"à vista\"" : "Caixa", "1.000,00"};
    r.bold = i == 0;
    d.rows.push_back(r);
  }
  ReportRow total;
  total.kind = ReportRow::Kind::kTotal;
  total.cells = {"", "", "9.999,99"};
  d.rows.push_back(total);
  return d;
}

TEST(ReportPagesTest, EveryPageCarriesTheHeadingAndTheTotalsCloseTheLast) {
  vq::viewer::PageLayout layout;
  layout.lines_per_page = 20;  // 3 heading lines + blank + captions + rule: 14 body lines
  // The 30 lines split into 14, 14 and 2; the total and its rule add two lines to the third page.
  auto paginas = vq::viewer::LayOutPages(Relatorio(30), layout);
  ASSERT_EQ(paginas.size(), 3u);
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    EXPECT_LE(paginas[i].lines.size(), 20u);
    EXPECT_EQ(paginas[i].lines[0].text, "Demonstração (Teste) Ltda");
    // Index 2 is the last heading line, which carries the page number; index 3 is the blank line
    // and index 4 the captions.
    EXPECT_NE(paginas[i].lines[2].text.find("Página " + std::to_string(i + 1) + " de 3"), std::string::npos);
    EXPECT_EQ(paginas[i].lines[4].text.rfind("Conta", 0), 0u);
  }
  EXPECT_TRUE(paginas[0].lines[6].bold);  // the first report line is bold
  EXPECT_FALSE(paginas[0].lines[7].bold);
  const auto& ultima = paginas.back().lines;
  EXPECT_EQ(ultima.back().text.rfind("Total", 0), 0u);
  EXPECT_NE(ultima.back().text.find("9.999,99"), std::string::npos);
  EXPECT_TRUE(ultima.back().bold);
  // A line marked as starting a page starts one.
  ReportDocument d = Relatorio(3);
  // The break falls before the third line: two lines stay on the first page, the third and the
  // total go to the second.
  d.rows[2].page_break = true;
  EXPECT_EQ(vq::viewer::LayOutPages(d).size(), 2u);
}

TEST(ReportPdfTest, OnePdfPagePerPageWithEscapedWinAnsiText) {
  ReportDocument d = Relatorio(120);
  const std::string pdf = vq::viewer::FormatReportPdf(d);
  ASSERT_EQ(pdf.rfind("%PDF-1.4", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  EXPECT_NE(pdf.find("/BaseFont /Courier-Bold /Encoding /WinAnsiEncoding"), std::string::npos);
  // Parentheses escaped, accents as their Windows-1252 bytes.
  EXPECT_NE(pdf.find("Demonstra\xE7\xE3o \\(Teste\\) Ltda"), std::string::npos);
  std::size_t paginas = 0;
  // The blank after "/Page" keeps the "/Pages" object out of the count.
  for (std::size_t p = pdf.find("/Type /Page "); p != std::string::npos; p = pdf.find("/Type /Page ", p + 1)) ++paginas;
  // Even at the smallest font size, 4 points, a page takes 108 lines with its heading, so 120
  // report lines need a second one.
  EXPECT_GE(paginas, 2u);
  EXPECT_NE(pdf.find("/Count " + std::to_string(paginas)), std::string::npos);
  // The cross-reference table points at each object.
  std::size_t xref = pdf.find("\nxref\n");
  ASSERT_NE(xref, std::string::npos);
  // The entry searched for is 20 bytes long, so the ten digits behind it are the offset of object
  // 1.
  std::size_t primeiro = std::stoul(pdf.substr(pdf.find("0000000000 65535 f \n") + 20, 10));
  EXPECT_EQ(pdf.compare(primeiro, 8, "1 0 obj\n"), 0);
}

TEST(ReportCsvTest, SemicolonsQuotesAndTotals) {
  const std::string csv = vq::viewer::FormatReportCsv(Relatorio(2));
  // The second line's text is quoted as a whole and its inner quotes are doubled, while the
  // amounts stay bare because a comma does not separate fields here.
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "Conta;Descrição;Valor\r\n"
            "1;Caixa;1.000,00\r\n"
            "2;\"Vendas; \"\"à vista\"\"\";1.000,00\r\n"
            "Total;;9.999,99\r\n");
}

}  // namespace
