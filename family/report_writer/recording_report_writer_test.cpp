/*
 * Makes a sequence of calls on the recorder and compares the whole transcript, which pins down the
 * text of each recorded form and the order of the calls. Other tests that compare transcripts
 * depend on these exact forms, so changing one means changing the expected text here.
 */
#include "family/report_writer/recording_report_writer.h"

#include <gtest/gtest.h>

#include "platform/currency.h"

namespace vq::report_writer {
namespace {

TEST(RecordingReportWriter, RecordsEveryCallWithItsArguments) {
  RecordingReportWriter w;
  w.model_fields = {101, 105};
  // An arbitrary non-zero result, to show that it is both returned and recorded.
  w.generate_result = 1106;
  CMontaRelatorio& writer = w;  // called as the engine calls it
  EXPECT_EQ(writer.AbreRelatorio("ACME", 1, 7, "ACME Ltda", "OR", "OPR", "OPR001.tmp", "opr.mod", 0), 0);
  EXPECT_EQ(writer.GetQtdeCampos(), 2);
  USHORT id = 0;
  writer.GetCampoEscolhido(1, &id);
  EXPECT_EQ(id, 105);
  // One past the two fields set above, so id must go from 105 to 0.
  writer.GetCampoEscolhido(2, &id);
  EXPECT_EQ(id, 0);
  char code[10] = "Or\xE7";
  writer.Adiciona(code, 10);
  USHORT month = 2113;
  writer.Adiciona(&month, 2);
  CY amount;
  amount.int64 = -12345;
  writer.Adiciona(&amount, 8);
  // Three bytes fit neither the number nor the amount form and are shown in hexadecimal, 01ab00,
  // with the final zero kept.
  BYTE odd[3] = {1, 0xAB, 0};
  writer.Adiciona(static_cast<const void*>(odd), 3);
  writer.AdicionaDetalhe(101, 1, 10, 0, "", true);
  writer.AdicionaColunaDinamica(901, "Or\xE7" "ado 01/24", 17, 'D', 'A');
  EXPECT_TRUE(writer.EhCampoDisplay(101));
  EXPECT_EQ(writer.GeraRelatorio(), 1106);
  writer.FechaRelatorio();
  EXPECT_EQ(w.Transcript(),
            "AbreRelatorio(ACME,1,7,ACME Ltda,OR,OPR,OPR001.tmp,opr.mod,0)=0\n"
            "GetQtdeCampos()=2\n"
            "GetCampoEscolhido(1)=105\n"
            "GetCampoEscolhido(2)=0\n"
            "Adiciona(\"Orç\",10)\n"
            "Adiciona(u16:2113,2)\n"
            "Adiciona(cy:-1.2345,8)\n"
            "Adiciona(hex:01ab00,3)\n"
            "AdicionaDetalhe(101,1,10,0,\"\",1)\n"
            "AdicionaColunaDinamica(901,\"Orçado 01/24\",17,D,A)\n"
            "EhCampoDisplay(101)=1\n"
            "GeraRelatorio()=1106\n"
            "FechaRelatorio()\n");
  // One text and three data cells; AdicionaDetalhe and AdicionaColunaDinamica do not match because
  // of the parenthesis.
  EXPECT_EQ(w.CallsStartingWith("Adiciona(").size(), 4u);
}

}  // namespace
}  // namespace vq::report_writer
