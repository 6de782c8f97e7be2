/*
 * Checks parsing, formatting and file access of report models. Most cases are texts held in
 * memory; the last test works in a TestReportFolder, where files are read by their Windows path.
 * Files that WriteReportModel would not produce are put there directly through Host().
 */
#include "family/report_writer/report_model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "family/report_writer/report_writer_errors.h"
#include "family/report_writer/test_report_folder.h"

namespace vq::report_writer {
namespace {

TEST(ReportModel, FieldsInFileOrderWithCaptions) {
  // Gathers the liberties a model may take: a byte-order mark, lower-case keywords, CR LF line
  // ends, TABs, a comment, a blank line, and extra blanks around texts.
  std::string text =
      "\xEF\xBB\xBFvqmodelo 1\r\n"
      "# comentário\r\n"
      "\r\n"
      "TITULO  Operacionais - Vertical\r\n"
      "CAMPO 105 Mês\r\n"
      "campo\t101\tConta contábil  \r\n"
      "CAMPO 106\r\n";
  ReportModel model;
  std::string reason;
  ASSERT_TRUE(ParseReportModel(text, &model, &reason)) << reason;
  EXPECT_EQ(model.title, "Operacionais - Vertical");
  ASSERT_EQ(model.fields.size(), 3u);
  // 105 stays ahead of 101: fields keep file order and are not sorted by id.
  EXPECT_EQ(model.fields[0].id, 105);
  EXPECT_EQ(model.fields[0].caption, "M\xEAs");  // held as Windows-1252
  EXPECT_EQ(model.fields[1].id, 101);
  // Split because 'b' is a hex digit and would join the escape.
  EXPECT_EQ(model.fields[1].caption, "Conta cont\xE1" "bil");
  EXPECT_EQ(model.fields[2].caption, "");
  EXPECT_TRUE(model.HasField(106));
  EXPECT_FALSE(model.HasField(104));
  EXPECT_EQ(model.CaptionOf(101), "Conta cont\xE1" "bil");

  ReportModel again;
  // The round trip includes field 106, which is written without a caption.
  ASSERT_TRUE(ParseReportModel(FormatReportModel(model), &again, &reason)) << reason;
  EXPECT_EQ(again.title, model.title);
  ASSERT_EQ(again.fields.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(again.fields[i].id, model.fields[i].id);
    EXPECT_EQ(again.fields[i].caption, model.fields[i].caption);
  }
}

TEST(ReportModel, TextsThatAreNotModels) {
  // 201 distinct ids, one more than kMaxModelFields, so the limit is what refuses them and not a
  // repeated id.
  std::string many = "VQMODELO 1\n";
  for (int id = 1; id <= 201; ++id) many += "CAMPO " + std::to_string(id) + "\n";
  const char* cases[] = {
      "",
      "# só comentário\n",
      "VQMODELO 2\nCAMPO 101\n",
      "CAMPO 101\n",
      "VQMODELO 1\nCAMPO\n",
      "VQMODELO 1\nCAMPO 0\n",
      "VQMODELO 1\nCAMPO 65536\n",
      "VQMODELO 1\nCAMPO -5\n",
      "VQMODELO 1\nCAMPO 10x\n",
      "VQMODELO 1\nCAMPO 101\nCAMPO 101\n",
      "VQMODELO 1\nCOLUNA 101\n",
  };
  ReportModel model;
  // A marker that must outlast all the refusals below.
  model.title = "unchanged";
  std::string reason;
  for (const char* text : cases) {
    EXPECT_FALSE(ParseReportModel(text, &model, &reason)) << text;
    EXPECT_FALSE(reason.empty());
  }
  EXPECT_FALSE(ParseReportModel(many, &model, &reason));
  EXPECT_EQ(model.title, "unchanged");
}

TEST(ReportModel, LongCaptionsAreCut) {
  ReportModel model;
  std::string reason;
  // 100 characters go in and kMaxCaption, 80, remain.
  ASSERT_TRUE(ParseReportModel("VQMODELO 1\nCAMPO 104 " + std::string(100, 'n') + "\n", &model, &reason));
  EXPECT_EQ(model.fields[0].caption, std::string(kMaxCaption, 'n'));
}

TEST(ReportModel, FilesInTheFolder) {
  TestReportFolder folder;
  std::string path = std::string(TestReportFolder::kWindowsFolder) + "\\opr.mod";
  ReportModel model;
  model.fields = {{101, "Conta"}, {106, "Valor"}};
  ASSERT_EQ(WriteReportModel(path, model), 0);
  ReportModel read;
  ASSERT_EQ(ReadReportModel(path, &read), 0);
  ASSERT_EQ(read.fields.size(), 2u);
  EXPECT_EQ(read.fields[1].id, 106);

  EXPECT_EQ(ReadReportModel(std::string(TestReportFolder::kWindowsFolder) + "\\nenhum.mod", &read), kModelNotFound);
  // Readable, but its first word is not the keyword: kBadModel rather than kModelNotFound.
  std::ofstream(folder.Host() / "ruim.mod") << "não é modelo\n";
  EXPECT_EQ(ReadReportModel(std::string(TestReportFolder::kWindowsFolder) + "\\ruim.mod", &read), kBadModel);
  // The long line is a comment, so the content would parse; only the size, at least 12 bytes over
  // kMaxModelFile, gets it refused.
  std::ofstream(folder.Host() / "grande.mod") << "VQMODELO 1\n" << std::string(kMaxModelFile, '#') << "\n";
  EXPECT_EQ(ReadReportModel(std::string(TestReportFolder::kWindowsFolder) + "\\grande.mod", &read), kModelNotFound);
}

}  // namespace
}  // namespace vq::report_writer
