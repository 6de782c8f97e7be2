/*
 * Exercises CVQarq on small files that the fixture builds byte by byte: a zero header of one
 * record length, then records filled with known letters. Tests open a file, act on it, and compare
 * return codes, raw bytes on disk, the registry marker and the control file's list of names. The
 * fixture's injector counts platform calls and makes chosen ones fail, which is how buffering and
 * retry counts become visible. The counts run from SetUp on, so a test that measures one step
 * clears them just before it.
 */
#include "foundation/recfile/vq_arq.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_arq_test_util.h"
#include "foundation/recfile/vq_erro.h"

namespace {

using Chamada = CVQArquivo::Chamada;

class Arq : public vqteste::ArquivoRegistroTeste {
 protected:
  // The buffer starts as '?', a byte no test record uses, so a read that delivers nothing cannot
  // match the expected record even when the caller ignores the code.
  static std::string Le(CVQarq& arq, int l, int n, int* codigo = nullptr) {
    std::string buffer(static_cast<std::size_t>(l), '?');
    const int r = arq.Le(n, buffer.data());
    if (codigo) *codigo = r;
    return buffer;
  }
};

// The window is the largest whole number of records within 65536 bytes: 65536 / 202 gives 324, and
// 324 * 202 = 65448. At 40000 only one record fits. A length of 65537 leaves room for none and is
// refused, as is 0.
TEST_F(Arq, WindowOfWholeRecordsUpTo64KiB) {
  struct Caso {
    int l, janela;
  } casos[] = {{202, 65448}, {46, 65504}, {1, 65536}, {65536, 65536}, {40000, 40000}};
  for (const Caso& c : casos) {
    GravaRegistros("J.DAT", c.l, 1);
    CVQarq arq;
    ASSERT_EQ(arq.Abre(Caminho("J.DAT"), 'L', c.l, 0), 0);
    EXPECT_EQ(arq.GetTamanhoJanela(), c.janela) << c.l;
  }
  CVQarq arq;
  EXPECT_EQ(arq.Abre(Caminho("J.DAT"), 'L', 65537, 0), VQ_ERRO_ARGUMENTO);
  EXPECT_EQ(arq.Abre(Caminho("J.DAT"), 'L', 0, 0), VQ_ERRO_ARGUMENTO);
}

// Header and 301 records take 302 * 202 = 61004 bytes, less than the 65448-byte window, so one
// read covers them. Record 302 would start exactly at the end of the file, hence the end-of-file
// code.
TEST_F(Arq, OneDiskReadServesRecord1ToRecord300) {
  GravaRegistros("ORMESTRE.DAT", 202, 301);
  CVQarq arq;
  ASSERT_EQ(arq.Abre(Caminho("ORMESTRE.DAT"), 'L', 202, 0), 0);
  ZeraChamadas();
  EXPECT_EQ(Le(arq, 202, 1), Registro(202, ByteDe(1)));
  EXPECT_EQ(Le(arq, 202, 300), Registro(202, ByteDe(300)));
  EXPECT_EQ(Chamadas(Chamada::Le), 1);
  EXPECT_EQ(Le(arq, 202, 301), Registro(202, ByteDe(301)));
  EXPECT_EQ(Chamadas(Chamada::Le), 1);
  int codigo = 0;
  Le(arq, 202, 302, &codigo);
  EXPECT_EQ(codigo, VQ_ERRO_FIM_ARQUIVO);
  EXPECT_EQ(Marcador(), "ORMESTRE.DAT");
}

// Grava does not refresh the window filled by the first read, so record 1 keeps its old bytes on
// this object until it is closed and opened again.
TEST_F(Arq, RewriteIsSeenOnlyAfterReopening) {
  GravaRegistros("R.DAT", 30, 3);
  CVQarq arq;
  ASSERT_EQ(arq.Abre(Caminho("R.DAT"), 'G', 30, 0), 0);
  EXPECT_EQ(Le(arq, 30, 1), Registro(30, ByteDe(1)));
  int numero = 1;
  ASSERT_EQ(arq.Grava(Registro(30, 'W').data(), numero, 30), 0);
  EXPECT_EQ(numero, 1);
  EXPECT_EQ(Le(arq, 30, 1), Registro(30, ByteDe(1)));
  ASSERT_EQ(arq.Fecha(), 0);
  ASSERT_EQ(arq.Abre(Caminho("R.DAT"), 'L', 30, 0), 0);
  EXPECT_EQ(Le(arq, 30, 1), Registro(30, 'W'));
}

// Number 0 asks for an append. The file is 60 bytes long, so the record lands at offset 60 and its
// number is 60 / 30 = 2.
TEST_F(Arq, AppendReportsTheNewNumber) {
  GravaRegistros("A.DAT", 30, 1);
  CVQarq arq;
  ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'G', 30, 0), 0);
  int numero = 0;
  ASSERT_EQ(arq.Grava(Registro(30, 'n').data(), numero, 30), 0);
  EXPECT_EQ(numero, 2);
  EXPECT_EQ(LeBruto("A.DAT").substr(60), Registro(30, 'n'));
}

// Closing with nothing open answers 1, unlike CVQArquivo::Fecha, which answers 0. A close that
// fails still leaves the object closed, so the next one answers 1 again.
TEST_F(Arq, CloseResults) {
  CVQarq arq;
  EXPECT_EQ(arq.Fecha(), 1);
  GravaRegistros("F.DAT", 30, 1);
  ASSERT_EQ(arq.Abre(Caminho("F.DAT"), 'L', 30, 0), 0);
  EXPECT_EQ(arq.Fecha(), 0);
  EXPECT_EQ(arq.Fecha(), 1);
  int codigo = 0;
  Le(arq, 30, 1, &codigo);
  EXPECT_EQ(codigo, VQ_ERRO_ARQUIVO_INVALIDO);
  int numero = 0;
  EXPECT_EQ(arq.Grava(Registro(30, 'x').data(), numero, 30), VQ_ERRO_ARQUIVO_INVALIDO);
  EXPECT_EQ(LeBruto("F.DAT").size(), 60u);

  ASSERT_EQ(arq.Abre(Caminho("F.DAT"), 'G', 30, 0), 0);
  Falha(Chamada::Fecha, ERROR_WRITE_FAULT);
  EXPECT_EQ(arq.Fecha(), VQ_ERRO_HARDWARE);
  EXPECT_FALSE(arq.EstaAberto());
  EXPECT_EQ(arq.Fecha(), 1);
}

// The file on disk keeps the caller's spelling while the control file lists the name in upper
// case. The new file is just its 202-byte header, so the first append gets number 202 / 202 = 1.
TEST_F(Arq, MissingMasterFileIsCreatedInTheCallersLetterCase) {
  CVQarq arq;
  ASSERT_EQ(arq.Abre(Caminho("Ormestre.dat"), 'G', 202, 1), 0);
  EXPECT_TRUE(arq.EstaAberto());
  EXPECT_TRUE(std::filesystem::exists(raiz_ + "/drives/c/EMPRESA/Ormestre.dat"));
  EXPECT_FALSE(std::filesystem::exists(raiz_ + "/drives/c/EMPRESA/ORMESTRE.DAT"));
  EXPECT_EQ(LeBruto("Ormestre.dat"), std::string(202, '\0'));
  EXPECT_EQ(LeBruto("VQCTLARQ.DAT"), std::string(32, '\0') + Preenchido("ORMESTRE.DAT"));
  int numero = 0;
  ASSERT_EQ(arq.Grava(Registro(202, 'm').data(), numero, 202), 0);
  EXPECT_EQ(numero, 1);
}

// The listed name is cut to 30 characters and zero-filled to 32. Once listed, a file that has gone
// missing is reported instead of being created again, and no second entry is added.
TEST_F(Arq, LongNamesAreListedByTheirFirst30Characters) {
  const std::string nome = "Lancamentos_do_orcamento_anual_2014.dat";  // 39 characters
  {
    CVQarq arq;
    ASSERT_EQ(arq.Abre(Caminho(nome), 'L', 46, 1), 0);
  }
  ASSERT_EQ(Controle().size(), 1u);
  EXPECT_EQ(Controle()[0], Preenchido("LANCAMENTOS_DO_ORCAMENTO_ANUAL"));
  std::filesystem::remove(Hospedeiro(nome));
  CVQarq arq;
  EXPECT_EQ(arq.Abre(Caminho(nome), 'L', 46, 1), VQ_ERRO_NAO_ENCONTRADO);
  EXPECT_FALSE(Existe(nome));
  EXPECT_EQ(Marcador(), nome);
  EXPECT_EQ(Controle().size(), 1u);
}

TEST_F(Arq, NamesListedByTheOtherClassCountToo) {
  {
    CVQArqEx ex;
    ASSERT_EQ(ex.Abre(Caminho("ORDATVAL.DAT"), 'L', 46, 1, true), 0);
  }
  std::filesystem::remove(Hospedeiro("ORDATVAL.DAT"));
  CVQarq arq;
  EXPECT_EQ(arq.Abre(Caminho("ordatval.dat"), 'L', 46, 1), VQ_ERRO_NAO_ENCONTRADO);
}

// A full disk is retried until the 30 tries are used up, for records and for the header alike.
TEST_F(Arq, WritesAreTriedThirtyTimes) {
  GravaRegistros("W.DAT", 30, 1);
  CVQarq arq;
  ASSERT_EQ(arq.Abre(Caminho("W.DAT"), 'G', 30, 0), 0);
  Falha(Chamada::Grava, ERROR_DISK_FULL);
  int numero = 0;
  EXPECT_EQ(arq.Grava(Registro(30, 'x').data(), numero, 30), VQ_ERRO_DISCO_CHEIO);
  EXPECT_EQ(Chamadas(Chamada::Grava), 30);
  ZeraChamadas();
  EXPECT_EQ(arq.GravaCabecalho(Registro(30, 'x').data(), 30), VQ_ERRO_DISCO_CHEIO);
  EXPECT_EQ(Chamadas(Chamada::Grava), 30);
  // An append that fails on its first try writes later where the end was.
  int falhas = 1;
  // The kind of call is tested first, so only writes use up falhas; seeks and closes leave it
  // alone.
  Falha([&falhas](Chamada c, std::string_view) -> DWORD {
    return c == Chamada::Grava && falhas-- > 0 ? ERROR_TOO_MANY_OPEN_FILES : 0;
  });
  numero = 0;
  EXPECT_EQ(arq.Grava(Registro(30, 'y').data(), numero, 30), 0);
  EXPECT_EQ(numero, 2);
  EXPECT_EQ(LeBruto("W.DAT").substr(60), Registro(30, 'y'));
}

// Opening a read-only file for writing uses all 60 tries and ends in plain access denied, without
// the separate read-only code. The manual clock keeps the pauses from costing real time.
TEST_F(Arq, OpenRetriesAndCodes) {
  GravaRegistros("O.DAT", 30, 1);
  ASSERT_TRUE(SetFileAttributesA(Caminho("O.DAT").c_str(), FILE_ATTRIBUTE_READONLY));
  CVQarq arq;
  EXPECT_EQ(arq.Abre(Caminho("O.DAT"), 'G', 30, 0), VQ_ERRO_ACESSO_NEGADO);
  EXPECT_EQ(Chamadas(Chamada::Abre), 60);
  EXPECT_EQ(Marcador(), "O.DAT");
  EXPECT_EQ(arq.Abre(Caminho("X.DAT"), 'Q', 30, 0), VQ_ERRO_ARGUMENTO);
  EXPECT_EQ(arq.Abre("", 'L', 30, 0), VQ_ERRO_ARGUMENTO);
  EXPECT_EQ(arq.Abre(Caminho("NADA.DAT"), 'L', 30, 0), VQ_ERRO_NAO_ENCONTRADO);
  EXPECT_EQ(Marcador(), "NADA.DAT");
  // The name makes a path of 271 characters; the creation flag of 1 does not turn this failure
  // into a new file.
  EXPECT_EQ(arq.Abre(Caminho(std::string(260, 'n')), 'L', 30, 1), VQ_ERRO_CAMINHO);
}

}  // namespace
