/*
 * Drives the report writer through whole reports and reads the generated file back with
 * ReadReportFile, so the checks see what a reader of the file would get. A typical test opens a
 * report with Open, feeds it lines through Line or raw calls, generates it and examines the
 * ReportDocument that Generated returns. Texts go in as Windows-1252 and are expected back as
 * UTF-8. Failure tests check the result code together with the files left in the folder. The last
 * two tests stand outside the fixture, since one needs a machine without a report folder and the
 * other only walks the error codes.
 */
#include "family/report_writer/monta_relatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/report_writer/report_writer_errors.h"
#include "family/report_writer/test_report_folder.h"
#include "platform/currency.h"
#include "testing/test_company.h"

namespace vq::report_writer {
namespace {

// Month numbers are consecutive, so tests reach later months by adding: 2113 prints as 01/2024,
// 2114 as 02/2024 and 2113 + 11 = 2124 as 12/2024.
constexpr USHORT kJan2024 = 2113;

class Writer : public ::testing::Test {
 protected:
  // The three field ids are the ones Line describes as its columns; change them together.
  void SetUp() override { folder_.PutModel("opr.mod", {101, 105, 106}, "Operacionais"); }

  // Returns the code instead of asserting, so that failure tests can use it too. The company name
  // carries a Windows-1252 byte to exercise the conversion to UTF-8.
  LONG Open(const std::string& output = "OPR001.tmp", const std::string& model = "opr.mod") {
    return writer_.AbreRelatorio("ACME", 3, 77, "ACME Ind\xFAstria Ltda", "OR", "OPR", output, model, 0);
  }

  // One line of the listing: account text, month number and amount in ten-thousandths.
  void Line(const char* account, USHORT month, LONGLONG amount) {
    writer_.InicializaLinha();
    // The buffer is zeroed and exactly as wide as the cell. A ten-character account fills it with
    // no terminator left, which is allowed because the width goes along with the pointer.
    char text[10] = {};
    std::memcpy(text, account, std::min(std::strlen(account), sizeof text));
    writer_.Adiciona(text, 10);
    writer_.AdicionaDetalhe(101, kKindText, 10, 0, "", true);
    // A USHORT pointer is no text, so overload resolution picks the raw data Adiciona. The
    // description that follows belongs to this cell by position: second cell, second column.
    writer_.Adiciona(&month, 2);
    writer_.AdicionaDetalhe(105, kKindMonth, 2, 2, "", true);
    CY value;
    value.int64 = amount;
    writer_.Adiciona(&value, 8);
    writer_.AdicionaDetalhe(106, kKindMoney, 8, 0, "", true);
    writer_.FinalizaLinha();
  }

  // Uses EXPECT because a function that returns a value cannot use ASSERT. When reading fails the
  // test goes on with an empty document, and the reason is in the failure message.
  ReportDocument Generated(const std::string& name = "OPR001.tmp") {
    ReportDocument document;
    std::string reason;
    EXPECT_TRUE(ReadReportFile(std::string(TestReportFolder::kWindowsFolder) + "\\" + name, &document, &reason))
        << reason;
    return document;
  }

  // Declared before the writer, so the folder exists before the writer is built and outlives it.
  TestReportFolder folder_;
  CMontaRelatorio writer_;
};

TEST_F(Writer, ModelFieldsInOrder) {
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(writer_.GetQtdeCampos(), 3);
  std::vector<USHORT> ids;
  for (USHORT i = 0; i < 4; ++i) {
    // Starts from a value no field has, so the 0 expected for position 3, one past the model's
    // three fields, proves that the writer stored it.
    USHORT id = 999;
    writer_.GetCampoEscolhido(i, &id);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<USHORT>{101, 105, 106, 0}));
  EXPECT_TRUE(writer_.EhCampoDisplay(105));
  EXPECT_FALSE(writer_.EhCampoDisplay(199));
}

TEST_F(Writer, WritesTheReportOnlyWhenGenerated) {
  ASSERT_EQ(Open(), 0);
  writer_.SetCabecalhoPeriodo(kJan2024, kJan2024 + 11, 2);
  writer_.SetFormatoData(1);
  Line("1.1.01", kJan2024, 12345000);
  // The literal is split because a hexadecimal escape takes every hex digit after it; unsplit, the
  // 1 would become part of the escape.
  Line("\xFE" "1.1.02", kJan2024 + 1, -5000);  // bold
  Line("1.1.03", kJan2024 + 1, 0);             // descriptions of later lines are ignored
  writer_.AdicionaLinha(" ");
  writer_.SetSaltoPagina();
  Line("A\xE7\xE3o", kJan2024 + 2, 10000);
  // Five rows are complete at this point, yet the folder must still hold the model alone.
  EXPECT_EQ(folder_.Files(), (std::vector<std::string>{"opr.mod"}));

  ASSERT_EQ(writer_.GeraRelatorio(), 0);
  writer_.FechaRelatorio();
  EXPECT_EQ(folder_.Files(), (std::vector<std::string>{"OPR001.tmp", "opr.mod"}));

  ReportDocument d = Generated();
  EXPECT_EQ(d.heading.company, "ACME");
  EXPECT_EQ(d.heading.legal_name, "ACME Ind\xC3\xBAstria Ltda");
  EXPECT_EQ(d.heading.layout, "OPR");
  EXPECT_EQ(d.heading.title, "Operacionais");
  EXPECT_EQ(d.heading.first_month_text, "01/2024");
  EXPECT_EQ(d.heading.last_month_text, "12/2024");
  ASSERT_EQ(d.columns.size(), 3u);
  EXPECT_EQ(d.columns[0].caption, "Campo 101");
  EXPECT_EQ(d.columns[1].kind, kKindMonth);
  EXPECT_EQ(d.columns[2].alignment, 'D');
  // Four lines, one text row and the total row that the writer adds by itself for the amount
  // column.
  ASSERT_EQ(d.rows.size(), 6u);
  EXPECT_EQ(d.rows[0].cells, (std::vector<std::string>{"1.1.01", "01/2024", "1.234,50"}));
  EXPECT_FALSE(d.rows[0].bold);
  EXPECT_EQ(d.rows[1].cells, (std::vector<std::string>{"1.1.02", "02/2024", "-0,50"}));
  EXPECT_TRUE(d.rows[1].bold);
  EXPECT_EQ(d.rows[2].cells[2], "0,00");
  EXPECT_EQ(d.rows[3].kind, ReportRow::Kind::kText);
  EXPECT_EQ(d.rows[3].cells, (std::vector<std::string>{" "}));
  // The break was asked for after the text row and before the last line, so it marks the row that
  // follows the call.
  EXPECT_TRUE(d.rows[4].page_break);
  EXPECT_EQ(d.rows[4].cells[0], "A\xC3\xA7\xC3\xA3o");
  EXPECT_EQ(d.rows[5].kind, ReportRow::Kind::kTotal);
  // 12345000 - 5000 + 0 + 10000 = 12350000 ten-thousandths, shown as 1.235,00. Columns that are
  // not amounts get empty cells, which keeps the total under its own column.
  EXPECT_EQ(d.rows[5].cells, (std::vector<std::string>{"", "", "1.235,00"}));
}

TEST_F(Writer, TwoDigitYearsAndDynamicColumns) {
  ASSERT_EQ(Open(), 0);
  writer_.SetFormatoData(0);
  for (int i = 0; i < 2; ++i) {
    writer_.InicializaLinha();
    // The cut follows the width given with the cell, 5, and not the column's 17, so the row shows
    // "texto".
    writer_.Adiciona("texto mais longo que a largura", 5);
    USHORT month = kJan2024;
    writer_.Adiciona(&month, 2);
    writer_.AdicionaDetalhe(901, kKindText, 17, 0, "", true);
    // Names the id described just before. It turns that column into a dynamic one with a new
    // caption instead of adding another, hence two columns below and not three.
    writer_.AdicionaColunaDinamica(901, "Or\xE7" "ado 01/24", 17, 'D', 'A');
    writer_.AdicionaDetalhe(109, kKindMonth, 2, 0, "", true);
    writer_.FinalizaLinha();
  }
  ASSERT_EQ(writer_.GeraRelatorio(), 0);
  ReportDocument d = Generated();
  ASSERT_EQ(d.columns.size(), 2u);
  EXPECT_TRUE(d.columns[0].dynamic);
  EXPECT_EQ(d.columns[0].caption, "Or\xC3\xA7" "ado 01/24");
  EXPECT_FALSE(d.columns[1].dynamic);
  EXPECT_EQ(d.rows[1].cells, (std::vector<std::string>{"texto", "01/24"}));
  EXPECT_EQ(d.rows.size(), 2u);  // no money column: no totals
}

// Cells land in the rows they were given to, whatever the order of the calls.
TEST_F(Writer, CellsStayWithTheirRows) {
  // The same writer serves both rounds and the output name is the same, so a row or cell left over
  // from the first would change the counts in the second.
  for (int report = 0; report < 2; ++report) {  // a second report on the writer starts empty
    SCOPED_TRACE(report);
    ASSERT_EQ(Open(), 0);
    writer_.InicializaLinha();
    writer_.Adiciona("dropped", 10);
    writer_.InicializaLinha();  // started again: the cells before are gone
    // A tab separates the fields of a record in the file, so this text comes back whole only if it
    // is escaped on writing and restored on reading.
    writer_.Adiciona("a\tb\\c", 10);
    // The open line is not finished by this call: the cells added below still join "a\tb\\c", and
    // the line lands after the text row.
    writer_.AdicionaLinha("\xFE" "texto");  // a text row while a line is open comes first
    USHORT month = kJan2024;
    writer_.Adiciona(&month, 2);  // no column described: a 16-bit number
    writer_.Adiciona(static_cast<const void*>(nullptr), 8);  // no data: an empty cell
    writer_.FinalizaLinha();
    writer_.Adiciona("\xFE" "sem in\xED" "cio", 20);  // a line opened by its first cell
    // No column is described in this report, so the size alone decides the form: 8 bytes read as
    // an amount, 70000 / 10000 = 7,00. Without an amount column there is no total row either, and
    // three rows remain.
    CY value;
    value.int64 = 70000;
    writer_.Adiciona(&value, 8);
    writer_.FinalizaLinha();
    writer_.FinalizaLinha();  // nothing open: no row
    ASSERT_EQ(writer_.GeraRelatorio(), 0);
    writer_.FechaRelatorio();
    const ReportDocument d = Generated();
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.rows[0].kind, ReportRow::Kind::kText);
    EXPECT_TRUE(d.rows[0].bold);
    EXPECT_EQ(d.rows[0].cells, (std::vector<std::string>{"texto"}));
    EXPECT_EQ(d.rows[1].cells, (std::vector<std::string>{"a\tb\\c", "2113", ""}));
    EXPECT_FALSE(d.rows[1].bold);
    EXPECT_EQ(d.rows[2].cells, (std::vector<std::string>{"sem in\xC3\xAD" "cio", "7,00"}));
    EXPECT_TRUE(d.rows[2].bold);
  }
}

TEST_F(Writer, NamesFromTheClientAreConfinedToTheReportFolder) {
  struct Case {
    std::string output;
    std::string model;
    LONG code;
  } cases[] = {
      {"../fora.tmp", "opr.mod", kBadOutputName},
      {"sub/OPR.tmp", "opr.mod", kBadOutputName},
      {"..", "opr.mod", kBadOutputName},
      {"C:\\fora.tmp", "opr.mod", kBadOutputName},
      {"", "opr.mod", kBadOutputName},
      {"OPR001.tmp", "../opr.mod", kBadModelName},
      {"OPR001.tmp", "\\VQ\\Relatorios\\opr.mod", kBadModelName},
      {"OPR001.tmp", "", kBadModelName},
      {"OPR001.tmp", "nenhum.mod", kModelNotFound},
  };
  // One writer goes through all cases, so each refused opening must also leave it closed: no
  // fields, lines ignored and nothing to generate.
  for (const Case& c : cases) {
    EXPECT_EQ(Open(c.output, c.model), c.code) << c.output << " " << c.model;
    EXPECT_EQ(writer_.GetQtdeCampos(), 0);
    writer_.InicializaLinha();
    writer_.Adiciona("x", 1);
    writer_.FinalizaLinha();
    EXPECT_EQ(writer_.GeraRelatorio(), kNotOpen);
  }
  EXPECT_EQ(folder_.Files(), (std::vector<std::string>{"opr.mod"}));
  // Looks beside the report folder too, where "../fora.tmp" would have landed.
  EXPECT_FALSE(std::filesystem::exists(folder_.Host().parent_path() / "fora.tmp"));
}

TEST_F(Writer, ABrokenModelOrAFailedWriteLeavesNoReport) {
  // Holds a CAMPO record but not the VQMODELO line that a model begins with.
  std::ofstream(folder_.Host() / "ruim.mod") << "CAMPO 101\n";
  EXPECT_EQ(Open("OPR001.tmp", "ruim.mod"), kBadModel);

  std::filesystem::create_directory(folder_.Host() / "OPR002.tmp");  // a folder where the file should go
  // Opening succeeds although the name is taken by a directory, because the output is not written
  // until GeraRelatorio, and the failure shows up there.
  ASSERT_EQ(Open("OPR002.tmp"), 0);
  Line("1.1.01", kJan2024, 1);
  EXPECT_EQ(writer_.GeraRelatorio(), kWriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Host() / "OPR002.tmp"));

  ASSERT_EQ(Open("OPR003.tmp"), 0);
  Line("1.1.01", kJan2024, 1);
  writer_.FechaRelatorio();  // closed without generating
  EXPECT_EQ(writer_.GeraRelatorio(), kNotOpen);
  EXPECT_FALSE(std::filesystem::exists(folder_.Host() / "OPR003.tmp"));
}

TEST_F(Writer, AReportNeverReplacesAModel) {
  folder_.PutModel("ger.mod", {101}, "Gerencial");
  // Its version differs from the one the writer reads, but it must still be recognised as a model
  // and kept.
  std::ofstream(folder_.Host() / "futuro.mod") << "# a model of a later version\nVQMODELO 2\nCAMPO 101\n";
  // Begins like a report file, which is what makes it replaceable in the last part of the test.
  std::ofstream(folder_.Host() / "antigo.tmp") << "VQRELATORIO\t1\n";
  // Reads in binary mode so that the comparisons below are byte for byte.
  const auto model_bytes = [&](const char* name) {
    std::ifstream in(folder_.Host() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string own = model_bytes("opr.mod"), other = model_bytes("ger.mod"), later = model_bytes("futuro.mod");
  // Its own model, another model, either in another letter case, a model of another version.
  for (const char* output : {"opr.mod", "ger.mod", "OPR.MOD", "Ger.Mod", "futuro.mod"}) {
    EXPECT_EQ(Open(output), kBadOutputName) << output;
    EXPECT_EQ(writer_.GeraRelatorio(), kNotOpen) << output;
  }
  // A model put under the output's name after the opening is not replaced either.
  ASSERT_EQ(Open("novo.mod"), 0);
  Line("1.1.01", kJan2024, 1);
  folder_.PutModel("novo.mod", {105});
  const std::string fresh = model_bytes("novo.mod");
  // The output is checked again when the report is generated, so callers must expect
  // kBadOutputName from GeraRelatorio as well as from AbreRelatorio.
  EXPECT_EQ(writer_.GeraRelatorio(), kBadOutputName);
  EXPECT_EQ(model_bytes("opr.mod"), own);
  EXPECT_EQ(model_bytes("ger.mod"), other);
  EXPECT_EQ(model_bytes("futuro.mod"), later);
  EXPECT_EQ(model_bytes("novo.mod"), fresh);
  // An earlier report is replaced as before, and the model still serves.
  ASSERT_EQ(Open("antigo.tmp"), 0);
  Line("1.1.01", kJan2024, 1);
  EXPECT_EQ(writer_.GeraRelatorio(), 0);
  // The amount column also produces a total row, but LineCount counts detail lines only.
  EXPECT_EQ(Generated("antigo.tmp").LineCount(), 1u);
  EXPECT_EQ(Open(), 0);
}

// The accounting reports name no company to show: the head carries the company's
// legal name from its data, and the code alone when the company has no data.
TEST_F(Writer, AReportWithoutANameToShowIsHeadedByTheCompanysLegalName) {
  // The catalog is one shared instance, so companies left by other tests are dropped before this
  // one registers its own.
  family::CompanyCatalog::Instance().Forget();
  family::CompanyFixture fixture = vq::test::SmallCompanyFixture("ACME");
  fixture.info.legal_name = "ACME Ind\xFAstria e Com\xE9rcio Ltda";
  ASSERT_EQ(family::RegisterCompany("ACME", "C:\\VQ\\ACME", fixture), "");
  struct Caso {
    const char* empresa;
    const char* nome;
    const char* razao;  // UTF-8, as the report file keeps it
  } casos[] = {
      {"ACME", "", "ACME Ind\xC3\xBAstria e Com\xC3\xA9rcio Ltda"},
      {"ACME", "Outro Nome", "Outro Nome"},
      {"NENHUMA", "", ""},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.empresa + std::string(" / ") + c.nome);
    // Gives CON001.tmp to CON003.tmp, one file per case, so no case can read the report of the one
    // before.
    const std::string saida = "CON00" + std::to_string(++n) + ".tmp";
    ASSERT_EQ(writer_.AbreRelatorio(c.empresa, 1, 7, c.nome, "OR", "CON", saida, "opr.mod", 0), 0);
    Line("1", kJan2024, 100);
    ASSERT_EQ(writer_.GeraRelatorio(), 0);
    writer_.FechaRelatorio();
    ReportDocument d = Generated(saida);
    EXPECT_EQ(d.heading.legal_name, c.razao);
    EXPECT_EQ(d.heading.company, c.empresa);
  }
  family::CompanyCatalog::Instance().Forget();
}

// Does without the Writer fixture, whose TestReportFolder would supply the very folder that has to
// be absent here.
TEST(WriterFolder, NoReportFolderRegistered) {
  vq::test::ScopedMachineRoot root;
  CMontaRelatorio writer;
  EXPECT_EQ(writer.AbreRelatorio("ACME", 1, 1, "", "OR", "OPR", "OPR001.tmp", "opr.mod", 0), kNoReportFolder);
}

TEST(WriterErrors, CodesAreAbove1000AndDistinct) {
  std::set<LONG> seen;
  for (LONG code : kAllErrors) {
    EXPECT_GT(code, 1000);
    // The insertion reports false for a value already in the set, which is how a duplicate code is
    // caught.
    EXPECT_TRUE(seen.insert(code).second) << code;
  }
}

}  // namespace
}  // namespace vq::report_writer
