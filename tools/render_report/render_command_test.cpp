/*
 * Checks the report viewer end to end: the real report writer makes a small report in a test
 * report folder, the viewer renders it, and the text must equal one expected rendering. The viewer
 * is called in-process, except in the last test, which runs the built program. Each test sets up
 * its own folder before writing or rendering anything.
 */
#include "tools/render_report/render_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "family/report_writer/monta_relatorio.h"
#include "family/report_writer/test_report_folder.h"
#include "platform/currency.h"
#include "platform/process.h"
#include "platform/sync.h"

namespace vq::tools {
namespace {

using vq::report_writer::TestReportFolder;

// A small report written by the writer itself.
void WriteSample(const TestReportFolder& folder, const std::string& name = "OPRx.tmp") {
  folder.PutModel("m.mod", {101, 106});
  CMontaRelatorio writer;
  ASSERT_EQ(writer.AbreRelatorio("ACME", 2, 9, "ACME Ltda", "OR", "OPR", name, "m.mod", 0), 0);
  // CY amounts are scaled by 10,000, so 10000 shows as 1,00, 25000 as 2,50 and the expected total
  // is 3,50.
  for (LONGLONG amount : {10000LL, 25000LL}) {
    writer.InicializaLinha();
    writer.Adiciona("1.1.01", 10);
    writer.AdicionaDetalhe(101, 1, 10, 0, "", true);
    CY value;
    value.int64 = amount;
    writer.Adiciona(&value, 8);
    writer.AdicionaDetalhe(106, 5, 8, 0, "", true);
    writer.FinalizaLinha();
  }
  ASSERT_EQ(writer.GeraRelatorio(), 0);
}

// Both columns are nine characters wide with two spaces between them, which gives the rule its 20
// dashes.
constexpr const char* kExpected =
    "ACME Ltda\n"
    "Relatório OPR\n"
    "Empresa: ACME   Usuário: 2   Leiaute: OPR\n"
    "\n"
    "Campo 101  Campo 106\n"
    "--------------------\n"
    "1.1.01          1,00\n"
    "1.1.01          2,50\n"
    "--------------------\n"
    "Total           3,50\n";

TEST(RenderReport, ByPathOrByNameInTheReportFolder) {
  TestReportFolder folder;
  WriteSample(folder);
  std::string out, err;
  EXPECT_EQ(RunRenderReport({(folder.Host() / "OPRx.tmp").string()}, &out, &err), 0) << err;
  EXPECT_EQ(out, kExpected);
  out.clear();
  EXPECT_EQ(RunRenderReport({"OPRx.tmp"}, &out, &err), 0) << err;
  EXPECT_EQ(out, kExpected);
}

TEST(RenderReport, ANameWithAccentedLettersTypedAtTheTerminal) {
  TestReportFolder folder;
  // The literal is split after the escape because the "a" that follows is a hex digit and would
  // otherwise be read as part of it.
  WriteSample(folder, "Or\xE7" "amento maio.tmp");  // as the writer names it, Windows-1252
  std::string out, err;
  EXPECT_EQ(RunRenderReport({"Or\xC3\xA7" "amento maio.tmp"}, &out, &err), 0) << err;  // UTF-8
  EXPECT_EQ(out, kExpected);
  out.clear();
  EXPECT_EQ(RunRenderReport({(folder.Host() / "Or\xC3\xA7" "amento maio.tmp").string()}, &out, &err), 0) << err;
  EXPECT_EQ(out, kExpected);
}

TEST(RenderReport, BadFilesAndCommandLines) {
  TestReportFolder folder;
  std::ofstream(folder.Host() / "ruim.tmp") << "VQRELATORIO\t1\nLINHA\t\tx\n";  // no FIM
  std::string out, err;
  EXPECT_EQ(RunRenderReport({"ruim.tmp"}, &out, &err), 1);
  EXPECT_NE(err.find("incompleto"), std::string::npos) << err;
  EXPECT_EQ(RunRenderReport({"nenhum.tmp"}, &out, &err), 1);
  EXPECT_EQ(RunRenderReport({}, &out, &err), 2);
  EXPECT_EQ(RunRenderReport({"a", "b"}, &out, &err), 2);
  EXPECT_EQ(RunRenderReport({"--cor", "a"}, &out, &err), 2);
  // out is never cleared here, so this covers all the failing calls above at once.
  EXPECT_TRUE(out.empty());
}

TEST(RenderReport, TheProgram) {
  TestReportFolder folder;
  WriteSample(folder);
  const char* bin = std::getenv("VQ_BIN_DIR");
  std::string program = std::string(bin ? bin : ".") + "/render_report";
  std::string output;
  // Starts at a value neither run expects, so a code that was never filled in fails the checks.
  DWORD code = 99;
  ASSERT_EQ(vq::platform::RunAndCapture({program, "OPRx.tmp"}, INFINITE, &output, &code), ERROR_SUCCESS);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(output, kExpected);
  ASSERT_EQ(vq::platform::RunAndCapture({program}, INFINITE, &output, &code), ERROR_SUCCESS);
  EXPECT_EQ(code, 2u);
}

}  // namespace
}  // namespace vq::tools
