// Period files (CVQArqEx_) and CVQArqEx's helpers on whole files, on a
// temporary machine.
#include "foundation/recfile/vq_arq_ex_periodo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_arq_test_util.h"
#include "foundation/recfile/vq_erro.h"

namespace {

// Supplies just the prefix. The directory and the extension come from the setters, so a name is
// directory, CNLC, the digits of the date if there are some, then the extension.
class Lancamentos : public CVQArqEx_ {
 public:
  std::string Prefixo() const override { return "CNLC"; }
};

class ArquivosPeriodo : public vqteste::ArquivoRegistroTeste {
 protected:
  Lancamentos arq_;
  void SetUp() override {
    ArquivoRegistroTeste::SetUp();
    // The trailing backslash belongs to the directory: the prefix is joined right after it and no
    // separator is added.
    arq_.SetDiretorio("C:\\EMPRESA\\");
  }
};

TEST_F(ArquivosPeriodo, BuildsTheNamesOfItsFamily) {
  struct Caso {
    const char* nome;
    WORD mes, ano;
    const char* esperado;  // null: no name
  };
  // Two digits stand for the years 1950 to 2049: 50 reads as 1950 and 49 as 2049. December 1949
  // would give 1249, the same name as December 2049, so it gets none.
  const Caso casos[] = {
      {"March 2014", 3, 2014, "C:\\EMPRESA\\CNLC0314.DAT"},  {"January 2027", 1, 2027, "C:\\EMPRESA\\CNLC0127.DAT"},
      {"first month named", 1, 1950, "C:\\EMPRESA\\CNLC0150.DAT"}, {"last month named", 12, 2049, "C:\\EMPRESA\\CNLC1249.DAT"},
      // Their two-digit years would read back as other years.
      {"December 1949", 12, 1949, nullptr},                   {"January 2050", 1, 2050, nullptr},
      {"no month", 0, 0, nullptr},
  };
  for (const auto& c : casos) {
    char buffer[MAX_PATH];
    // The filling shows whether a refused name touched the buffer: its first byte must still be
    // 'x' afterwards.
    std::memset(buffer, 'x', sizeof buffer);
    const char* nome = arq_.MontaNomeMes(buffer, sizeof buffer, MesAnoComoMA(c.mes, c.ano));
    if (c.esperado) {
      EXPECT_STREQ(nome, c.esperado) << c.nome;
      // The string form reports a missing name as an empty string, where the buffer form returns
      // null.
      EXPECT_EQ(arq_.NomeArquivoMes(MesAnoComoMA(c.mes, c.ano)), c.esperado);
    } else {
      EXPECT_EQ(nome, nullptr) << c.nome;
      EXPECT_EQ(buffer[0], 'x') << "nothing written for " << c.nome;
      EXPECT_EQ(arq_.NomeArquivoMes(MesAnoComoMA(c.mes, c.ano)), "");
    }
  }
  EXPECT_EQ(arq_.MontaNomeMes(nullptr, 0, 948), nullptr);

  char buffer[MAX_PATH];
  EXPECT_STREQ(arq_.MontaNome(buffer, sizeof buffer), "C:\\EMPRESA\\CNLC.DAT");
  // A period name carries the four-digit year before the month, 201403 against 0314 for the month
  // file, so it is not bound to 1950 to 2049 and the year 4717 is accepted.
  EXPECT_STREQ(arq_.MontaNomePeriodo(buffer, sizeof buffer, CVQMesAno().SetMesAno(3, 2014)),
               "C:\\EMPRESA\\CNLC201403.DAT");
  EXPECT_STREQ(arq_.MontaNomePeriodo(buffer, sizeof buffer, CVQMesAno().SetMesAno(12, 4717)),
               "C:\\EMPRESA\\CNLC471712.DAT");
  // Neither this raw value nor a default-constructed period yields a name; the caller must test
  // for null before using the result.
  EXPECT_EQ(arq_.MontaNomePeriodo(buffer, sizeof buffer, CVQMesAno(40000)), nullptr);
  EXPECT_EQ(arq_.MontaNomePeriodo(buffer, sizeof buffer, CVQMesAno()), nullptr);

  // Each setter returns the value it replaces. The extension is given without its dot and reported
  // with it, and names built afterwards use the new parts.
  EXPECT_EQ(arq_.SetExtensao("TXT"), ".DAT");
  EXPECT_EQ(arq_.NomeArquivo(), "C:\\EMPRESA\\CNLC.TXT");
  EXPECT_EQ(arq_.SetDiretorio("D:\\"), "C:\\EMPRESA\\");
  EXPECT_EQ(arq_.NomeArquivo(), "D:\\CNLC.TXT");
}

TEST_F(ArquivosPeriodo, ANameThatDoesNotFitIsRefused) {
  char pequeno[23];  // "C:\EMPRESA\CNLC0314.DAT" needs 24 with its zero
  std::memset(pequeno, 'x', sizeof pequeno);
  EXPECT_EQ(arq_.MontaNomeMes(pequeno, sizeof pequeno, MesAnoComoMA(3, 2014)), nullptr);
  EXPECT_EQ(pequeno[0], 'x');
  // Exactly enough: 11 characters of directory, 12 of file name and the terminator. One byte less
  // was refused above with nothing written, not even a cut name.
  char certo[24];
  EXPECT_STREQ(arq_.MontaNomeMes(certo, sizeof certo, MesAnoComoMA(3, 2014)), "C:\\EMPRESA\\CNLC0314.DAT");

  // Beyond the path limit even into a large buffer.
  arq_.SetDiretorio("C:\\" + std::string(247, 'p') + "\\");
  // The directory has 3 + 247 + 1 = 251 characters. CNLC.DAT adds 8 and reaches 259, the most that
  // MAX_PATH leaves beside the terminator; four month digits make 263 and six period digits 265,
  // so both are refused.
  char grande[1024];
  EXPECT_NE(arq_.MontaNome(grande, sizeof grande), nullptr) << "259 characters fit";
  EXPECT_EQ(std::strlen(grande), 259u);
  EXPECT_EQ(arq_.MontaNomeMes(grande, sizeof grande, MesAnoComoMA(3, 2014)), nullptr);
  EXPECT_EQ(arq_.MontaNomePeriodo(grande, sizeof grande, CVQMesAno().SetMesAno(3, 2014)), nullptr);
}

TEST_F(ArquivosPeriodo, ListsTheMonthsAndPeriodsOnDisk) {
  // Three names are month files, one of them in lower case, and two are period files. The others
  // fail on one point each: letters for digits, month 13, a digit too few or too many, another
  // prefix, another extension or the year 9999.
  for (const char* nome : {"CNLC0314.DAT", "cnlc1299.dat", "CNLC0127.DAT", "CNLCABCD.DAT", "CNLC1314.DAT",
                           "CNLC031.DAT", "CNLC03145.DAT", "CNLG0314.DAT", "CNLC0314.TXT", "CNLC201403.DAT",
                           "CNLC999912.DAT", "CNLC202413.DAT", "XXXX201404.DAT", "cnlc205001.dat"})
    GravaBruto(nome, "");
  ASSERT_TRUE(CreateDirectoryA("C:\\EMPRESA\\CNLC0415.DAT", nullptr)) << "a folder is not a file";

  // The map starts with a stale entry to show that listing replaces the contents instead of adding
  // to them.
  std::map<WORD, WORD> meses = {{1, 1}};
  ASSERT_EQ(CVQArqEx_::ListaArquivosMes(arq_, meses), S_OK);
  const std::map<WORD, WORD> mesesEsperados = {{MesAnoComoMA(3, 2014), MesAnoComoMA(3, 2014)},
                                               {MesAnoComoMA(12, 1999), MesAnoComoMA(12, 1999)},
                                               {MesAnoComoMA(1, 2027), MesAnoComoMA(1, 2027)}};
  EXPECT_EQ(meses, mesesEsperados);

  std::map<WORD, CVQMesAno> periodos;
  // Periods are keyed by GetValor, and January 2050 appears here although it has no month file
  // name.
  ASSERT_EQ(CVQArqEx_::ListaArquivosPeriodo(arq_, periodos), S_OK);
  ASSERT_EQ(periodos.size(), 2u);
  EXPECT_EQ(periodos.count(CVQMesAno().SetMesAno(3, 2014).GetValor()), 1u);
  EXPECT_EQ(periodos.count(CVQMesAno().SetMesAno(1, 2050).GetValor()), 1u);

  EXPECT_TRUE(arq_.ExisteArquivoMes(MesAnoComoMA(3, 2014)));
  EXPECT_FALSE(arq_.ExisteArquivoMes(MesAnoComoMA(4, 2014)));
  EXPECT_TRUE(arq_.ExisteArquivoPeriodo(CVQMesAno().SetMesAno(3, 2014)));
  // The plain CNLC.DAT was not written, and the dated files of the family do not count for it.
  EXPECT_FALSE(arq_.ExisteArquivo());

  Lancamentos ausente;
  ausente.SetDiretorio("C:\\NAO_EXISTE\\");
  // This is the HRESULT form of the system's "path not found" (code 3). The map still held the
  // earlier months, so the failure must empty it as well.
  EXPECT_EQ(CVQArqEx_::ListaArquivosMes(ausente, meses), static_cast<HRESULT>(0x80070003));
  EXPECT_TRUE(meses.empty());
}

TEST_F(ArquivosPeriodo, StoresTextsAtOffsets) {
  GravaBruto("TEXTOS.DAT", std::string(100, 'z'));
  CVQArqEx arq;
  int deslocamento = -1;
  // The text goes to the old end of the file, so its offset is the former length, 100. Its
  // terminator is stored too, which makes the file 104 bytes long.
  ASSERT_EQ(arq.GravaTexto(Caminho("TEXTOS.DAT"), "abc", deslocamento), S_OK);
  EXPECT_EQ(deslocamento, 100);
  EXPECT_EQ(LeBruto("TEXTOS.DAT"), std::string(100, 'z') + std::string("abc\0", 4));
  EXPECT_FALSE(arq.EstaAberto());

  char buffer[10];
  std::memset(buffer, 'x', sizeof buffer);
  // Only four bytes are left from offset 100; the rest of the ten-byte buffer is filled with
  // zeros, over the 'x' put there before.
  ASSERT_EQ(arq.LeTexto(Caminho("TEXTOS.DAT"), 10, 100, buffer), S_OK);
  EXPECT_EQ(std::string(buffer, 10), std::string("abc\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(arq.LeTexto(Caminho("TEXTOS.DAT"), 10, 104, buffer), HresultDeErroVQ(VQ_ERRO_FIM_ARQUIVO))
      << "an offset at the end";

  // On an object whose file is set: appends and reads in place.
  ASSERT_EQ(arq.Abre(Caminho("TEXTOS.DAT"), 'G', 1, 0, false), 0);
  ASSERT_EQ(arq.AcrescentaTexto("defg", deslocamento), S_OK);
  EXPECT_EQ(deslocamento, 104);
  // Success with offset 0 means that there is no text, so callers must not take 0 for a place in
  // the file.
  EXPECT_EQ(arq.AcrescentaTexto("", deslocamento), S_OK);
  EXPECT_EQ(deslocamento, 0) << "an empty text is not stored";
  char curto[3];
  ASSERT_EQ(arq.LeTextoEm(sizeof curto, 104, curto), S_OK);
  EXPECT_EQ(std::string(curto, 3), std::string("de\0", 3)) << "a text cut to the buffer, terminated";
  arq.Fecha();

  int primeiro = 0;
  // The leading zero byte keeps offset 0 free for the empty text: the first real text lands at 1.
  ASSERT_EQ(arq.GravaTexto(Caminho("NOVO.DAT"), "xy", primeiro), S_OK);
  EXPECT_EQ(primeiro, 1) << "a new file of texts starts with one zero byte";
  EXPECT_EQ(LeBruto("NOVO.DAT"), std::string("\0xy\0", 4));
}

TEST_F(ArquivosPeriodo, BytesAtOffsetsAndSingleRecords) {
  GravaRegistros("BYTES.DAT", 10, 2);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("BYTES.DAT"), 'G', 10, 0, false), 0);
  // The offset goes in and comes out: 0 asks for an append and is replaced by the place used, here
  // 30 after a header and two records of 10 bytes.
  int deslocamento = 0;
  ASSERT_EQ(arq.GravaBytesEm(3, "KLM", deslocamento), S_OK);
  EXPECT_EQ(deslocamento, 30) << "offset 0 writes at the end";
  deslocamento = 12;
  ASSERT_EQ(arq.GravaBytesEm(2, "QR", deslocamento), S_OK);
  EXPECT_EQ(deslocamento, 12);
  // The file now has 33 bytes, so 40 would leave a gap and is refused.
  deslocamento = 40;
  EXPECT_EQ(arq.GravaBytesEm(1, "S", deslocamento), HresultDeErroVQ(VQ_ERRO_FIM_ARQUIVO));
  char lido[6] = {};
  // Five bytes are asked from 29 but the file ends at 33, so four arrive: the last byte of record
  // 2 and the three appended.
  EXPECT_EQ(arq.LeBytesEm(5, 29, lido), S_OK) << "a short read is not a failure";
  EXPECT_EQ(std::string(lido, 4), "cKLM");
  EXPECT_EQ(arq.LeBytesEm(1, 33, lido), HresultDeErroVQ(VQ_ERRO_FIM_ARQUIVO));
  arq.Fecha();
  EXPECT_EQ(LeBruto("BYTES.DAT").substr(10, 4), "bbQR");

  const std::string registro(10, 'r');
  int numero = 0;
  ASSERT_EQ(arq.GravaUmRegistro(Caminho("UM.DAT"), registro.data(), 10, numero, 1), 0);
  EXPECT_EQ(numero, 1);
  EXPECT_FALSE(arq.EstaAberto());
  char volta[10];
  // A second object reads the record, so nothing kept by the writer can answer for the file.
  CVQArqEx outro;
  ASSERT_EQ(outro.LeUmRegistro(Caminho("UM.DAT"), 1, volta, 10), 0);
  EXPECT_EQ(std::string(volta, 10), registro);
  EXPECT_EQ(outro.LeUmRegistro(Caminho("FALTA.DAT"), 1, volta, 10), VQ_ERRO_NAO_ENCONTRADO) << "never created";
  EXPECT_FALSE(Existe("FALTA.DAT"));
}

TEST_F(ArquivosPeriodo, ChecksMeasuresAndCountsFiles) {
  GravaBruto("METADE.DAT", std::string(25, 'a'));  // 2.5 records of 10
  GravaBruto("VAZIO.DAT", "");
  struct Caso {
    const char* nome;
    int quantidade;
  };
  // The header is not counted and a partial record is dropped: 25 bytes hold two whole records,
  // less the header gives 1. Empty and missing files give 0, never -1, and are no failure.
  for (const Caso& c : {Caso{"METADE.DAT", 1}, Caso{"VAZIO.DAT", 0}, Caso{"FALTA.DAT", 0}}) {
    int quantidade = -7;
    EXPECT_EQ(CVQArqEx::ContaRegistrosArquivo(Caminho(c.nome), 10, quantidade), S_OK) << c.nome;
    EXPECT_EQ(quantidade, c.quantidade) << c.nome;
  }
  int quantidade = 0;
  EXPECT_EQ(CVQArqEx::ContaRegistrosArquivo(Caminho("METADE.DAT"), 0, quantidade), HresultDeErroVQ(VQ_ERRO_ARGUMENTO));

  GravaBruto("INTEIRO.DAT", std::string(30, 'a'));
  CVQArqEx arq;
  EXPECT_EQ(arq.VerificaArquivo(Caminho("METADE.DAT"), 10, true), HresultDeErroVQ(VQ_ERRO_TAMANHO_REGISTROS));
  // A file cut inside a record does not open at all, checked or not.
  EXPECT_EQ(arq.VerificaArquivo(Caminho("METADE.DAT"), 10, false), HresultDeErroVQ(VQ_ERRO_TAMANHO_REGISTROS));
  EXPECT_EQ(arq.VerificaArquivo(Caminho("INTEIRO.DAT"), 10, true), S_OK);
  EXPECT_EQ(arq.VerificaArquivo(Caminho("CRIADO.DAT"), 10, true), S_OK);
  EXPECT_EQ(LeBruto("CRIADO.DAT"), std::string(10, '\0')) << "a missing file is created with its header";
  ASSERT_TRUE(DeleteFileA(Caminho("CRIADO.DAT").c_str()));
  EXPECT_EQ(arq.VerificaArquivo(Caminho("CRIADO.DAT"), 10, true), HresultDeErroVQ(VQ_ERRO_NAO_ENCONTRADO))
      << "listed in the control file, so not created again";
  // A length of 0 also stands for a file that could not be opened, so it does not prove that the
  // file is empty.
  EXPECT_EQ(arq.TamanhoArquivo(Caminho("INTEIRO.DAT"), 10), 30);
  EXPECT_EQ(arq.TamanhoArquivo(Caminho("METADE.DAT"), 10), 0) << "it does not open";
  EXPECT_EQ(arq.TamanhoArquivo(Caminho("CRIADO.DAT"), 10), 0);

  EXPECT_TRUE(ArquivoExiste(Caminho("METADE.DAT")));
  EXPECT_FALSE(ArquivoExiste(Caminho("FALTA.DAT")));
  EXPECT_TRUE(ArquivoExiste("C:\\NAO_EXISTE\\X.DAT")) << "only a missing file counts as missing";
  // A share mode of 0 makes other opens of the file fail while this handle lives, which must not
  // be mistaken for a missing file.
  HANDLE exclusivo = CreateFileA(Caminho("METADE.DAT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusivo, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(ArquivoExiste(Caminho("METADE.DAT"))) << "a file held without sharing exists";
  CloseHandle(exclusivo);
}

}  // namespace
