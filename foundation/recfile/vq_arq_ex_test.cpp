/*
 * Drives CVQArqEx through opening, reading, writing and closing, and compares return codes, bytes
 * on disk, the error marker and the number of file calls made. Record 0 is a header, so record n
 * starts at byte n * L. Le answers from a window in memory that ages by the test clock and goes
 * stale when an object of the same process writes a record or header. Call counts, injected
 * failures and the marker belong to the fixture and outlive a single call, so tests reset them
 * right before the step they measure.
 */
#include "foundation/recfile/vq_arq_ex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/recfile/vq_arq_test_util.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"

namespace {

using Chamada = CVQArquivo::Chamada;

class ArqEx : public vqteste::ArquivoRegistroTeste {
 protected:
  static constexpr int L = 46;

  // Returns the buffer even when the read fails; the '?' filling then shows which bytes were not
  // delivered. The code is handed out only if the caller passes a pointer.
  std::string LeRegistro(CVQArqEx& arq, int n, int* codigo = nullptr) {
    std::string buffer(static_cast<std::size_t>(arq.GetTamanhoRegistro()), '?');
    const int r = arq.Le(n, buffer.data());
    if (codigo) *codigo = r;
    return buffer;
  }
};

TEST_F(ArqEx, CreatedFileHoldsOneZeroHeaderAndIsListedUnderItsUpperCaseName) {
  CVQArqEx arq;
  // Created through read mode: the fourth argument, 1, permits creation, and the path is turned to
  // upper case before it is used.
  ASSERT_EQ(arq.Abre(Caminho("Ormestre.dat"), 'L', L, 1, true), 0);
  EXPECT_TRUE(arq.EstaAberto());
  EXPECT_EQ(arq.GetCaminho(), Caminho("ORMESTRE.DAT"));
  EXPECT_EQ(LeBruto("ORMESTRE.DAT"), std::string(L, '\0'));
  // Fails only when the name as typed exists without its upper-case form, so it also holds where
  // lookups ignore case.
  EXPECT_FALSE(Existe("Ormestre.dat") && !Existe("ORMESTRE.DAT"));
  // A 32-byte zero header comes first, then one padded entry for each listed file.
  EXPECT_EQ(LeBruto("VQCTLARQ.DAT"), std::string(32, '\0') + Preenchido("ORMESTRE.DAT"));
  EXPECT_EQ(arq.QuantidadeRegistros(), 0);
  int codigo = -1;
  EXPECT_EQ(LeRegistro(arq, 0, &codigo), std::string(L, '\0'));
  EXPECT_EQ(codigo, 0);
  ASSERT_EQ(arq.Fecha(), 0);

  // Appending needs write access.
  ASSERT_EQ(arq.Abre(Caminho("ORMESTRE.DAT"), 'G', L, 0, true), 0);
  // Number 0 means append, and the call replaces it with the number given to the record.
  int numero = 0;
  EXPECT_EQ(arq.Grava(Registro(L, 'x').data(), numero), 0);
  EXPECT_EQ(numero, 1);
  EXPECT_EQ(arq.QuantidadeRegistros(), 1);
}

TEST_F(ArqEx, ReadPastTheEndMarksTheFile) {
  GravaRegistros("ORMANUT.DAT", L, 3);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("ORMANUT.DAT"), 'L', L, 0, true), 0);
  // With records 1 to 3 on file, 4 is the first number past the end. Negative numbers get the same
  // code as large ones, not an argument error.
  for (int n : {4, 5, 1000000, -1, -1000000}) {
    ApagaMarcador();
    int codigo = 0;
    LeRegistro(arq, n, &codigo);
    EXPECT_EQ(codigo, VQ_ERRO_FIM_ARQUIVO) << n;
    EXPECT_EQ(Marcador(), "ORMANUT.DAT") << n;
    EXPECT_EQ(ValorMarcador("Usuario"), "0");
  }
  // A failed read leaves the object usable: the last record can still be fetched.
  EXPECT_EQ(LeRegistro(arq, 3), Registro(L, ByteDe(3)));
}

TEST_F(ArqEx, ListedFileThatIsMissingIsNotCreatedAgain) {
  {
    CVQArqEx arq;
    ASSERT_EQ(arq.Abre(Caminho("ormanut.dat"), 'L', L, 1, true), 0);
  }
  // Removed behind the library's back, so the control file still lists it.
  std::filesystem::remove(Hospedeiro("ORMANUT.DAT"));
  ApagaMarcador();
  CVQArqEx arq;
  // The creation flag is set, yet the listed name wins: a lost file is reported, not silently
  // replaced by an empty one. The different spelling finds the same entry.
  EXPECT_EQ(arq.Abre(Caminho("Ormanut.Dat"), 'G', L, 1, true), VQ_ERRO_NAO_ENCONTRADO);
  EXPECT_FALSE(arq.EstaAberto());
  EXPECT_FALSE(Existe("ORMANUT.DAT"));
  EXPECT_EQ(Marcador(), "ORMANUT.DAT");
  EXPECT_EQ(arq.GetCaminho(), Caminho("ORMANUT.DAT"));
  EXPECT_EQ(Controle().size(), 1u);
}

TEST_F(ArqEx, MissingFileWithoutCreation) {
  CVQArqEx arq;
  EXPECT_EQ(arq.Abre(Caminho("NADA.DAT"), 'L', L, 0, true), VQ_ERRO_NAO_ENCONTRADO);
  EXPECT_EQ(Marcador(), "NADA.DAT");
  EXPECT_FALSE(Existe("NADA.DAT"));
  // An open that may not create leaves no trace in the control file either.
  EXPECT_FALSE(Existe("VQCTLARQ.DAT"));
}

TEST_F(ArqEx, FilesOfUnregisteringObjectsAreNotListed) {
  CVQArqEx arq;
  // Has to come before the open, because the listing takes place while the file is created.
  arq.SetRegistraControle(0);
  ASSERT_EQ(arq.Abre(Caminho("solto.dat"), 'G', L, 1, true), 0);
  EXPECT_EQ(LeBruto("SOLTO.DAT"), std::string(L, '\0'));
  EXPECT_FALSE(Existe("VQCTLARQ.DAT"));
}

TEST_F(ArqEx, FailedOpenMarksAndCreationClears) {
  CVQArqEx arq;
  EXPECT_EQ(arq.Abre(Caminho("ORMANUT.DAT"), 'L', L, 0, true), VQ_ERRO_NAO_ENCONTRADO);
  EXPECT_EQ(Marcador(), "ORMANUT.DAT");
  EXPECT_EQ(ValorMarcador("Usuario"), "0");
  CVQArqEx outro;
  // Mode 'C' creates the file although the creation flag is 0.
  ASSERT_EQ(outro.Abre(Caminho("ORMANUT.DAT"), 'C', L, 0, true), 0);
  // A cleared marker holds one blank, which differs from the empty text of a marker never written.
  EXPECT_EQ(Marcador(), " ");
  EXPECT_EQ(ValorMarcador("Usuario"), "0");
}

TEST_F(ArqEx, CreationClearsOnlyItsOwnName) {
  CVQArqEx arq;
  EXPECT_EQ(arq.Abre(Caminho("OUTRO.DAT"), 'L', L, 0, true), VQ_ERRO_NAO_ENCONTRADO);
  CVQArqEx novo;
  ASSERT_EQ(novo.Abre(Caminho("NOVO.DAT"), 'C', L, 0, true), 0);
  // The marker still names the file that failed, since creating another one says nothing about it.
  EXPECT_EQ(Marcador(), "OUTRO.DAT");
}

TEST_F(ArqEx, BadArgumentsWriteNoMarker) {
  // The mode is case-sensitive, the path may not be empty, and the record length must lie between
  // 1 and kTamanhoCache; the last case is one byte over.
  struct Caso {
    const char* caminho;
    char modo;
    int l;
  } casos[] = {
      {"C:\\EMPRESA\\A.DAT", 'X', L}, {"C:\\EMPRESA\\A.DAT", 'l', L}, {"", 'L', L},
      {"C:\\EMPRESA\\A.DAT", 'L', 0}, {"C:\\EMPRESA\\A.DAT", 'L', -4},
      {"C:\\EMPRESA\\A.DAT", 'L', CVQArqEx::kTamanhoCache + 1},
  };
  // The file exists, so only the arguments can make these opens fail.
  GravaRegistros("A.DAT", L, 1);
  for (const Caso& c : casos) {
    CVQArqEx arq;
    EXPECT_EQ(arq.Abre(c.caminho, c.modo, c.l, 1, true), VQ_ERRO_ARGUMENTO) << c.caminho << c.modo;
    EXPECT_FALSE(arq.EstaAberto());
    EXPECT_EQ(Marcador(), "");
  }
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'L', L, 0, true), 0);
  int posicao = 0;
  EXPECT_EQ(arq.Posiciona('X', 0, posicao), VQ_ERRO_ARGUMENTO);
  EXPECT_EQ(arq.MarcaErro('X'), VQ_ERRO_ARGUMENTO);
  EXPECT_EQ(arq.MarcaErro('U'), VQ_ERRO_ARGUMENTO);
  EXPECT_EQ(Marcador(), "");
  EXPECT_EQ(Controle().size(), 0u);
}

TEST_F(ArqEx, OverlongPathFailsAsBadPathInsteadOfBeingCut) {
  const std::string pasta = "C:\\EMPRESA\\" + std::string(200, 'p');
  ASSERT_TRUE(CreateDirectoryA(pasta.c_str(), nullptr));
  // The folder has 11 + 200 = 211 characters. A separator and 47 letters bring the path to 259,
  // the longest allowed, and the added X makes it 260.
  const std::string cabe = pasta + "\\" + std::string(259 - pasta.size() - 1, 'n');
  const std::string longo = cabe + "X";
  ASSERT_EQ(cabe.size(), CVQArqEx::kCaminhoMaximo);
  CVQArqEx arq;
  EXPECT_EQ(arq.Abre(longo, 'G', L, 1, true), VQ_ERRO_CAMINHO);
  EXPECT_FALSE(arq.EstaAberto());
  // The marker receives the whole file name with its last letter, so it shows the name that was
  // asked for.
  EXPECT_EQ(Marcador(), std::string(259 - pasta.size() - 1, 'n') + "X");
  CVQArqEx cabe259;
  // Listing is switched off, so the one file this object may add is the one counted below.
  cabe259.SetRegistraControle(0);
  EXPECT_EQ(cabe259.Abre(cabe, 'G', L, 1, true), 0);
  // Nothing was made under the cut name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Hospedeiro(std::string(200, 'p'))),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ArqEx, WindowAnswersReadsWithoutOpeningTheFileFor60Seconds) {
  GravaRegistros("ORDATVAL.DAT", L, 20);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("ORDATVAL.DAT"), 'L', L, 0, false), 0);
  EXPECT_EQ(LeRegistro(arq, 5), Registro(L, ByteDe(5)));
  ASSERT_EQ(arq.Fecha(), 0);
  // Closing keeps the window. From here on no file call may occur until the window expires.
  ZeraChamadas();
  ASSERT_EQ(arq.Abre(Caminho("ORDATVAL.DAT"), 'L', L, 0, false), 0);
  EXPECT_EQ(LeRegistro(arq, 6), Registro(L, ByteDe(6)));
  // Record 6 came with the refill made for record 5, so the reopened object has not needed the
  // file and is still closed.
  EXPECT_FALSE(arq.EstaAberto());
  EXPECT_EQ(Chamadas(Chamada::Abre), 0);
  EXPECT_EQ(Chamadas(Chamada::Le), 0);

  // The limit is inclusive, and age counts from the refill: this read at the very limit does not
  // extend it, as the next millisecond shows.
  relogio_->Advance(CVQArqEx::kValidadeCacheMs);
  EXPECT_EQ(LeRegistro(arq, 7), Registro(L, ByteDe(7)));
  EXPECT_EQ(Chamadas(Chamada::Le), 0);
  relogio_->Advance(1);
  EXPECT_EQ(LeRegistro(arq, 8), Registro(L, ByteDe(8)));
  // The stale window makes Le open the file by itself and refill once.
  EXPECT_EQ(Chamadas(Chamada::Abre), 1);
  EXPECT_EQ(Chamadas(Chamada::Le), 1);
}

TEST_F(ArqEx, WindowWithoutExpiryLastsPastAMinute) {
  GravaRegistros("F.DAT", L, 3);
  CVQArqEx arq;
  arq.SetExpiraCache(false);
  ASSERT_EQ(arq.Abre(Caminho("F.DAT"), 'L', L, 0, true), 0);
  LeRegistro(arq, 1);
  ZeraChamadas();
  // Ten times the usual validity, and record 2 is still answered from the refill made for record
  // 1.
  relogio_->Advance(10 * CVQArqEx::kValidadeCacheMs);
  EXPECT_EQ(LeRegistro(arq, 2), Registro(L, ByteDe(2)));
  EXPECT_EQ(Chamadas(Chamada::Le), 0);
}

TEST_F(ArqEx, AnotherObjectsRewriteIsSeenEvenAfterAThirdObjectRefills) {
  GravaRegistros("ORMANUT.DAT", L, 10);
  GravaRegistros("OUTRO.DAT", L, 10);
  // The reader stays open throughout, so only the staleness of its window can make it read the
  // file again.
  CVQArqEx leitor, escritor, terceiro;
  ASSERT_EQ(leitor.Abre(Caminho("ORMANUT.DAT"), 'L', L, 0, true), 0);
  EXPECT_EQ(LeRegistro(leitor, 3), Registro(L, ByteDe(3)));
  ASSERT_EQ(escritor.Abre(Caminho("ORMANUT.DAT"), 'G', L, 0, true), 0);
  int numero = 3;
  ASSERT_EQ(escritor.Grava(Registro(L, 'Z').data(), numero), 0);
  ASSERT_EQ(escritor.Fecha(), 0);
  // Any refill in the process meanwhile must not make the reader's old window count again.
  ASSERT_EQ(terceiro.Abre(Caminho("OUTRO.DAT"), 'L', L, 0, true), 0);
  EXPECT_EQ(LeRegistro(terceiro, 1), Registro(L, ByteDe(1)));
  EXPECT_EQ(LeRegistro(leitor, 3), Registro(L, 'Z'));
  EXPECT_EQ(LeRegistro(leitor, 4), Registro(L, ByteDe(4)));
}

TEST_F(ArqEx, HeaderWriteInvalidatesEveryWindow) {
  GravaRegistros("F.DAT", L, 4);
  CVQArqEx leitor, escritor;
  ASSERT_EQ(leitor.Abre(Caminho("F.DAT"), 'L', L, 0, true), 0);
  EXPECT_EQ(LeRegistro(leitor, 0), std::string(L, '\0'));
  ASSERT_EQ(escritor.Abre(Caminho("F.DAT"), 'G', L, 0, true), 0);
  // Writing the header counts as a write for every window, including that of an object which
  // already holds record 0.
  ASSERT_EQ(escritor.GravaCabecalho(Registro(L, 'H').data(), L), 0);
  EXPECT_EQ(LeRegistro(leitor, 0), Registro(L, 'H'));
}

TEST_F(ArqEx, OwnRewriteAndAppendAreReadBackFromDisk) {
  GravaRegistros("F.DAT", L, 4);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("F.DAT"), 'G', L, 0, true), 0);
  EXPECT_EQ(LeRegistro(arq, 2), Registro(L, ByteDe(2)));
  int numero = 0;
  ASSERT_EQ(arq.Grava(Registro(L, 'N').data(), numero, L), 0);
  EXPECT_EQ(numero, 5);
  ZeraChamadas();
  EXPECT_EQ(LeRegistro(arq, 5), Registro(L, 'N'));
  // One read proves that the object's own append made its window stale; otherwise it would have
  // answered with old contents.
  EXPECT_EQ(Chamadas(Chamada::Le), 1);
  numero = 3;
  ASSERT_EQ(arq.Grava(Registro(L, 'R').data(), numero, L), 0);
  EXPECT_EQ(numero, 3);
  EXPECT_EQ(LeRegistro(arq, 3), Registro(L, 'R'));
}

TEST_F(ArqEx, OpeningAnotherPathDropsTheCacheAndOpensAtOnce) {
  GravaRegistros("A.DAT", L, 3);
  GravaRegistros("B.DAT", L, 3);
  // Replaces the file just made with one whose record 1 differs from that of A.DAT, so a leftover
  // window would be noticed.
  GravaBruto("B.DAT", std::string(L, '\0') + Registro(L, 'B'));
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'L', L, 0, true), 0);
  EXPECT_EQ(LeRegistro(arq, 1), Registro(L, ByteDe(1)));
  ASSERT_EQ(arq.Fecha(), 0);
  // With the same path this flag would allow the open to be put off; a new path has no window to
  // answer from, so the file is opened now.
  ASSERT_EQ(arq.Abre(Caminho("B.DAT"), 'L', L, 0, false), 0);
  EXPECT_TRUE(arq.EstaAberto());
  EXPECT_EQ(LeRegistro(arq, 1), Registro(L, 'B'));
  // Even while the first file is still open, the new path is the one read.
  ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'L', L, 0, false), 0);
  EXPECT_EQ(LeRegistro(arq, 1), Registro(L, ByteDe(1)));
}

// The memory of a dropped window serves the next path without a byte of the old file.
TEST_F(ArqEx, AWindowUsedAgainForAnotherPathShowsOnlyTheNewFile) {
  GravaBruto("A.DAT", std::string(L, '\0') + Registro(L, 'x') + Registro(L, 'y'));
  GravaBruto("B.DAT", std::string(L, '\0') + Registro(L, 'B'));
  // Both kinds of buffer are tried, the ordinary window and the one holding a whole file.
  for (bool inteiro : {false, true}) {
    SCOPED_TRACE(inteiro ? "whole file loaded" : "window");
    CVQArqEx arq;
    ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'L', L, 0, true), 0);
    if (inteiro) {
      ASSERT_EQ(arq.CarregaArquivo(), 0);
    }
    EXPECT_EQ(LeRegistro(arq, 1), Registro(L, 'x'));
    // The second turn reuses memory that has already served both files.
    for (int vez = 0; vez < 2; ++vez) {
      ASSERT_EQ(arq.Abre(Caminho("B.DAT"), 'L', L, 0, false), 0);
      int codigo = -1;
      EXPECT_EQ(LeRegistro(arq, 1, &codigo), Registro(L, 'B'));
      EXPECT_EQ(codigo, 0);
      // B.DAT ends after record 1 while A.DAT has a record 2, so this must report the end and not
      // bring back the 'y' left from the other file.
      LeRegistro(arq, 2, &codigo);
      EXPECT_EQ(codigo, VQ_ERRO_FIM_ARQUIVO);
      ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'L', L, 0, false), 0);
      EXPECT_EQ(LeRegistro(arq, 2), Registro(L, 'y'));
    }
  }
}

TEST_F(ArqEx, AnOpenObjectKeepsItsModeUntilClosed) {
  GravaRegistros("A.DAT", L, 2);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'L', L, 0, true), 0);
  // Reports success but does not change the access: the object is still open for reading, hence
  // the refused write below. A close must come before a change of mode.
  ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'G', L, 0, true), 0);
  int numero = 1;
  EXPECT_EQ(arq.Grava(Registro(L, 'w').data(), numero, L), VQ_ERRO_ACESSO_NEGADO);
  ASSERT_EQ(arq.Fecha(), 0);
  ASSERT_EQ(arq.Abre(Caminho("A.DAT"), 'G', L, 0, true), 0);
  EXPECT_EQ(arq.Grava(Registro(L, 'w').data(), numero, L), 0);
}

TEST_F(ArqEx, Positions) {
  GravaRegistros("P.DAT", L, 2);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("P.DAT"), 'L', L, 0, true), 0);
  int posicao = -1;
  // 'F' goes to the end and returns its offset, here a header and two records, 3 * 46 = 138. 'I'
  // goes to the start.
  EXPECT_EQ(arq.Posiciona('F', 0, posicao), 0);
  EXPECT_EQ(posicao, 3 * L);
  EXPECT_EQ(arq.Posiciona('I', 0, posicao), 0);
  EXPECT_EQ(posicao, 0);
  posicao = -1;
  // With 'P' the third argument does not return the place reached: it becomes 0 although the
  // position is now 47, the second byte of record 1.
  EXPECT_EQ(arq.Posiciona('P', L + 1, posicao), 0);
  EXPECT_EQ(posicao, 0);
  char bytes[4] = {};
  EXPECT_EQ(arq.LeBytes(3, bytes), 0);
  EXPECT_EQ(std::string(bytes, 3), std::string(3, ByteDe(1)));
  // The end itself is no valid target for 'P', and this failure sets the marker.
  EXPECT_EQ(arq.Posiciona('P', 3 * L, posicao), VQ_ERRO_FIM_ARQUIVO);
  EXPECT_EQ(Marcador(), "P.DAT");
  ApagaMarcador();
  // Two bytes are left from 136, so asking for three ends in the end-of-file code. Unlike the
  // failed positioning, it writes no marker.
  EXPECT_EQ(arq.Posiciona('P', 3 * L - 2, posicao), 0);
  EXPECT_EQ(arq.LeBytes(3, bytes), VQ_ERRO_FIM_ARQUIVO);
  EXPECT_EQ(Marcador(), "");
  EXPECT_EQ(arq.LeBytes(-1, bytes), VQ_ERRO_ARGUMENTO);
}

TEST_F(ArqEx, RawWriteNeitherRetriesNorInvalidates) {
  GravaRegistros("P.DAT", L, 2);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("P.DAT"), 'G', L, 0, true), 0);
  EXPECT_EQ(LeRegistro(arq, 1), Registro(L, ByteDe(1)));
  int posicao = 0;
  ASSERT_EQ(arq.Posiciona('P', L, posicao), 0);
  ASSERT_EQ(arq.GravaBytes(2, "zz"), 0);
  // The window still shows the old record while the disk already has the new bytes. Whoever mixes
  // raw writes with Le must reckon with this.
  EXPECT_EQ(LeRegistro(arq, 1), Registro(L, ByteDe(1)));
  EXPECT_EQ(LeBruto("P.DAT").substr(L, 3), "zz" + std::string(1, ByteDe(1)));
  Falha(Chamada::Grava, ERROR_DISK_FULL);
  ZeraChamadas();
  EXPECT_EQ(arq.GravaBytes(2, "yy"), VQ_ERRO_DISCO_CHEIO);
  // A single attempt, where Grava would try a full disk 60 times.
  EXPECT_EQ(Chamadas(Chamada::Grava), 1);
}

TEST_F(ArqEx, CloseOfAClosedObjectAndLengthOfAFileThatCannotOpen) {
  CVQArqEx arq;
  EXPECT_EQ(arq.Fecha(), 0);
  ASSERT_EQ(arq.Abre(Caminho("NADA.DAT"), 'L', L, 0, false), VQ_ERRO_NAO_ENCONTRADO);
  EXPECT_EQ(arq.Tamanho(), 0);
  // A file that cannot be opened gives -1, so it can be told from one that holds only its header,
  // which gives 0.
  EXPECT_EQ(arq.QuantidadeRegistros(), -1);
  EXPECT_EQ(arq.Fecha(), 0);
}

TEST_F(ArqEx, FailingLengthQueryThrowsTheFileException) {
  GravaRegistros("T.DAT", L, 1);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("T.DAT"), 'L', L, 0, true), 0);
  // The failure strikes the length query alone, so the open before it succeeds. Tamanho has no
  // code to return and throws instead.
  Falha(Chamada::Tamanho, ERROR_READ_FAULT);
  try {
    arq.Tamanho();
    FAIL() << "no exception";
  } catch (const CVQFileException& e) {
    EXPECT_EQ(e.m_cause, CVQFileException::hardIO);
    EXPECT_EQ(e.m_lOsError, static_cast<LONG>(ERROR_READ_FAULT));
  }
}

TEST_F(ArqEx, FailingCloseStillGivesUpTheDescriptor) {
  GravaRegistros("F.DAT", L, 2);
  // Counts the descriptors of this process. The one used by the listing itself is included in both
  // counts and cancels out.
  const auto abertos = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  CVQArqEx arq;
  CVQMarcaErro::Marca('A', "AQUECE");  // the registry keeps its own files open
  const auto antes = abertos();
  ASSERT_EQ(arq.Abre(Caminho("F.DAT"), 'G', L, 0, true), 0);
  Falha(Chamada::Fecha, ERROR_WRITE_FAULT);
  EXPECT_EQ(arq.Fecha(), VQ_ERRO_HARDWARE);
  EXPECT_EQ(Marcador(), "F.DAT");
  // The code reports the failure, but the object counts as closed and must not be closed again for
  // the sake of the descriptor.
  EXPECT_FALSE(arq.EstaAberto());
  EXPECT_EQ(abertos(), antes);
  Falha(nullptr);
  EXPECT_EQ(arq.Fecha(), 0);
  // The file is not held any more: another writer gets in at once.
  CVQArqEx outro;
  ZeraChamadas();
  EXPECT_EQ(outro.Abre(Caminho("F.DAT"), 'G', L, 0, true), 0);
  // One attempt is enough; a file still held would have cost retries.
  EXPECT_EQ(Chamadas(Chamada::Abre), 1);
}

TEST_F(ArqEx, ReadOnlyFileGivesItsOwnCodeAfterTheRetries) {
  GravaRegistros("RO.DAT", L, 1);
  ASSERT_TRUE(SetFileAttributesA(Caminho("RO.DAT").c_str(), FILE_ATTRIBUTE_READONLY));
  CVQArqEx arq;
  ZeraChamadas();
  // Writing to a read-only file has a code apart from plain denied access, though it is retried in
  // the same way.
  EXPECT_EQ(arq.Abre(Caminho("RO.DAT"), 'G', L, 0, true), VQ_ERRO_SOMENTE_LEITURA);
  EXPECT_EQ(Chamadas(Chamada::Abre), 60);
  EXPECT_EQ(relogio_->SleepCount(), 59u);
  EXPECT_EQ(relogio_->SleptMilliseconds(), 590u);
  EXPECT_EQ(Marcador(), "RO.DAT");
  CVQArqEx leitor;
  EXPECT_EQ(leitor.Abre(Caminho("RO.DAT"), 'L', L, 0, true), 0);
}

TEST_F(ArqEx, OpenFailuresFollowTheTable) {
  // The last column is the number of opens attempted: 60 for errors that are retried, 1 for those
  // given up at once.
  struct Caso {
    DWORD erro;
    int codigo;
    int tentativas;
  } casos[] = {
      {ERROR_SHARING_VIOLATION, VQ_ERRO_COMPARTILHAMENTO, 60},
      {ERROR_LOCK_VIOLATION, VQ_ERRO_BLOQUEIO, 60},
      {ERROR_DISK_FULL, VQ_ERRO_DISCO_CHEIO, 60},
      {ERROR_TOO_MANY_OPEN_FILES, VQ_ERRO_MUITOS_ABERTOS, 60},
      {ERROR_ACCESS_DENIED, VQ_ERRO_ACESSO_NEGADO, 60},
      {ERROR_WRITE_FAULT, VQ_ERRO_GENERICO, 60},
      {ERROR_NOT_ENOUGH_MEMORY, VQ_ERRO_GENERICO, 60},
      {ERROR_PATH_NOT_FOUND, VQ_ERRO_CAMINHO, 1},
      {ERROR_INVALID_HANDLE, VQ_ERRO_ARQUIVO_INVALIDO, 1},
      {82 /* directory full */, VQ_ERRO_DIRETORIO_CHEIO, 1},
  };
  GravaRegistros("F.DAT", L, 1);
  for (const Caso& c : casos) {
    Falha(Chamada::Abre, c.erro);
    ZeraChamadas();
    ApagaMarcador();
    CVQArqEx arq;
    EXPECT_EQ(arq.Abre(Caminho("F.DAT"), 'G', L, 1, true), c.codigo) << c.erro;
    EXPECT_EQ(Chamadas(Chamada::Abre), c.tentativas) << c.erro;
    EXPECT_EQ(Marcador(), "F.DAT") << c.erro;
  }
  // A later try that succeeds opens the file.
  int falhas = 3;
  // Fails the first three opens only. The counter goes down just for opens, because the test on
  // the kind of call comes first, and the fourth try succeeds.
  Falha([&falhas](Chamada c, std::string_view) -> DWORD {
    return c == Chamada::Abre && falhas-- > 0 ? ERROR_SHARING_VIOLATION : 0;
  });
  CVQArqEx arq;
  EXPECT_EQ(arq.Abre(Caminho("F.DAT"), 'G', L, 0, true), 0);
  EXPECT_TRUE(arq.EstaAberto());
}

TEST_F(ArqEx, WriteFailuresFollowTheTable) {
  struct Caso {
    DWORD erro;
    int codigo;
    int tentativas;
  } casos[] = {
      {ERROR_DISK_FULL, VQ_ERRO_DISCO_CHEIO, 60},
      {ERROR_SHARING_VIOLATION, VQ_ERRO_COMPARTILHAMENTO, 60},
      {ERROR_ACCESS_DENIED, VQ_ERRO_ACESSO_NEGADO, 60},
      {ERROR_TOO_MANY_OPEN_FILES, VQ_ERRO_GENERICO, 60},
      {ERROR_HANDLE_EOF, VQ_ERRO_GENERICO, 60},
      {ERROR_WRITE_FAULT, VQ_ERRO_HARDWARE, 1},
      {ERROR_NEGATIVE_SEEK, VQ_ERRO_POSICIONA, 1},
      {ERROR_FILE_NOT_FOUND, VQ_ERRO_NAO_ENCONTRADO, 1},
      {ERROR_INVALID_HANDLE, VQ_ERRO_ARQUIVO_INVALIDO, 1},
  };
  GravaRegistros("F.DAT", L, 2);
  CVQArqEx arq;
  // Opened before any failure is injected, since the failures below concern writes alone.
  ASSERT_EQ(arq.Abre(Caminho("F.DAT"), 'G', L, 0, true), 0);
  for (const Caso& c : casos) {
    Falha(Chamada::Grava, c.erro);
    // 0 takes the append path and 1 the rewrite path; both must follow the same table, as must the
    // header write.
    for (int numero : {0, 1}) {
      ZeraChamadas();
      ApagaMarcador();
      EXPECT_EQ(arq.Grava(Registro(L, 'q').data(), numero, L), c.codigo) << c.erro;
      EXPECT_EQ(Chamadas(Chamada::Grava), c.tentativas) << c.erro;
      EXPECT_EQ(Marcador(), "F.DAT");
      ZeraChamadas();
      EXPECT_EQ(arq.GravaCabecalho(Registro(L, 'q').data(), L), c.codigo) << c.erro;
      EXPECT_EQ(Chamadas(Chamada::Grava), c.tentativas) << c.erro;
    }
  }
  Falha(nullptr);
  // Repeated writes follow each other without a pause, whereas repeated opens wait between tries.
  EXPECT_EQ(relogio_->SleepCount(), 0u);
  // Nothing of the failed writes reached the file.
  EXPECT_EQ(LeBruto("F.DAT"), std::string(L, '\0') + Registro(L, ByteDe(1)) + Registro(L, ByteDe(2)));
}

TEST_F(ArqEx, ReadFailuresAreNotRetried) {
  // The last column tells whether the marker is set. An end of file reported by the system does
  // not set it, although a record number past the end does.
  struct Caso {
    DWORD erro;
    int codigo;
    bool marca;
  } casos[] = {
      {ERROR_READ_FAULT, VQ_ERRO_HARDWARE, true},
      {ERROR_HANDLE_EOF, VQ_ERRO_FIM_ARQUIVO, false},
      {ERROR_ACCESS_DENIED, VQ_ERRO_ACESSO_NEGADO, true},
      {ERROR_LOCK_VIOLATION, VQ_ERRO_BLOQUEIO, true},
      {ERROR_DISK_FULL, VQ_ERRO_GENERICO, true},
  };
  GravaRegistros("F.DAT", L, 2);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("F.DAT"), 'L', L, 0, true), 0);
  for (const Caso& c : casos) {
    Falha(Chamada::Le, c.erro);
    ZeraChamadas();
    ApagaMarcador();
    int codigo = 0;
    LeRegistro(arq, 1, &codigo);
    EXPECT_EQ(codigo, c.codigo) << c.erro;
    // One call for each case also shows that a failed refill leaves no usable window: the next
    // case goes to the file again.
    EXPECT_EQ(Chamadas(Chamada::Le), 1);
    EXPECT_EQ(Marcador(), c.marca ? "F.DAT" : "") << c.erro;
    char bytes[2];
    EXPECT_EQ(arq.LeBytes(2, bytes), c.codigo) << c.erro;
  }
  Falha(nullptr);
  EXPECT_EQ(LeRegistro(arq, 1), Registro(L, ByteDe(1)));
}

TEST_F(ArqEx, WholeFileInOneRefill) {
  GravaRegistros("G.DAT", L, 2000);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("G.DAT"), 'L', L, 0, true), 0);
  // Only prepares the loading. The counter is reset after it and still shows one read, so the file
  // is fetched by the first Le.
  ASSERT_EQ(arq.CarregaArquivo(), 0);
  ZeraChamadas();
  for (int n = 0; n <= 2000; n += 7) ASSERT_EQ(LeRegistro(arq, n)[0], n ? ByteDe(n) : '\0') << n;
  EXPECT_EQ(Chamadas(Chamada::Le), 1);
}

TEST_F(ArqEx, RandomReadsKeepReturningTheRightRecords) {
  GravaRegistros("R.DAT", L, 5000);
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("R.DAT"), 'L', L, 0, true), 0);
  // A fixed seed gives the same sequence in every run, so a failure can be repeated.
  unsigned semente = 7;
  for (int i = 0; i < 3000; ++i) {
    semente = semente * 1103515245u + 12345u;
    // The shift drops the low bits, which repeat quickly in such a generator. The result lies
    // between 1 and 5000.
    const int n = 1 + static_cast<int>((semente >> 8) % 5000);
    ASSERT_EQ(LeRegistro(arq, n), Registro(L, ByteDe(n))) << n;
  }
  // Then a sequential run: one refill answers many records again.
  ZeraChamadas();
  for (int n = 1; n <= 1000; ++n) ASSERT_EQ(LeRegistro(arq, n), Registro(L, ByteDe(n)));
  // An object that had stopped filling its window during the scattered reads would need a read for
  // each record here.
  EXPECT_LE(Chamadas(Chamada::Le), 3);
}

TEST_F(ArqEx, ControlFileKeeps32CharactersWithoutTerminator) {
  const std::string nome(40, 'k');
  CVQArqEx arq;
  // The name has 44 characters with its extension. The entry keeps the first 32 in upper case and
  // fills them all, so no room is left for a terminator.
  ASSERT_EQ(arq.Abre(Caminho(nome + ".dat"), 'L', L, 1, true), 0);
  ASSERT_EQ(Controle().size(), 1u);
  EXPECT_EQ(Controle()[0], std::string(32, 'K'));
  CVQArqEx outro;
  ASSERT_EQ(outro.Abre(Caminho("x.dat"), 'L', L, 1, true), 0);
  // The short name is padded to the same width, which keeps the second entry aligned behind the
  // full one.
  EXPECT_EQ(Controle()[1], Preenchido("X.DAT"));
}

TEST_F(ArqEx, UnusableFoldersGiveCodesAndCrashNothing) {
  // An ordinary file that a path below treats as a folder.
  GravaBruto("ARQUIVO", "x");
  struct Caso {
    std::string caminho;
    int codigo;
  } casos[] = {
      {"C:\\EMPRESA\\NAOHA\\F.DAT", VQ_ERRO_CAMINHO},
      {"C:\\EMPRESA\\ARQUIVO\\F.DAT", VQ_ERRO_CAMINHO},
      {"C:\\EMPRESA\\", VQ_ERRO_ACESSO_NEGADO},  // a folder, not a file
  };
  for (const Caso& c : casos) {
    CVQArqEx arq;
    EXPECT_EQ(arq.Abre(c.caminho, 'L', L, 1, true), c.codigo) << c.caminho;
    EXPECT_FALSE(arq.EstaAberto());
  }
  CVQArqEx arq;
  // Called directly, the creation step gives another code for a folder than Abre does, and it
  // lists nothing.
  EXPECT_EQ(arq.CriaArquivo("C:\\EMPRESA\\", 'L', L), VQ_ERRO_FIM_ARQUIVO);
  EXPECT_FALSE(Existe("VQCTLARQ.DAT"));
}

TEST_F(ArqEx, UnreadableFolderForAnOrdinaryUser) {
  ASSERT_TRUE(CreateDirectoryA("C:\\EMPRESA\\FECHADA", nullptr));
  const std::string pasta = Hospedeiro("FECHADA");
  {
    // The scope closes the stream, so the bytes are written before the folder is shut.
    std::ofstream f(pasta + "/F.DAT", std::ios::binary);
    f << std::string(2 * L, 'f');
  }
  std::filesystem::permissions(pasta, std::filesystem::perms::none);
  // The child must be able to pass through the folder above, so that the refusal comes from
  // FECHADA alone.
  std::filesystem::permissions(raiz_, std::filesystem::perms::all);
  // As root every folder is readable, so the child drops to an ordinary user.
  const Filho pid = NovoFilho([&] {
    // The group is dropped first, because after giving up the user the process may no longer
    // change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
    CVQArqEx arq;
    // Creation is allowed here, but denied access must not be taken for a missing file.
    const int r = arq.Abre("C:\\EMPRESA\\FECHADA\\F.DAT", 'L', L, 1, true);
    return r == VQ_ERRO_ACESSO_NEGADO ? 0 : 3;
  });
  const int estado = Espera(pid);
  // Restored before any check, since the file is read again below.
  std::filesystem::permissions(pasta, std::filesystem::perms::owner_all);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(LeBruto("FECHADA/F.DAT"), std::string(2 * L, 'f'));
}

}  // namespace

// A run of records read at once gives what a loop of Le gives: the same bytes,
// the same code, the same marker, and the same reads of the file.
TEST_F(ArqEx, RunOfRecordsReadsAsALoopOfSingleReads) {
  GravaRegistros("RUN.DAT", L, 2000);
  // MEIO.DAT is cut inside its last record once opened.
  const std::string meio = std::string(L, '\0') + Registro(L, 'a') + Registro(L, 'b');
  const std::string meioCortado = meio.substr(0, meio.size() - L / 2);
  // Whole records in one window. A run of 30 starting at janela - 10 therefore goes on past the
  // end of a window that begins with its first record.
  const int janela = CVQArqEx::kTamanhoCache / L;
  struct Caso {
    const char* arquivo;
    int antes;  // a record read first (-2: none), so the window already holds some of the run
    int inicio;
    int quantidade;
    bool cortado = false;  // the file cut inside its last record after the open
  } casos[] = {
      {"RUN.DAT", -2, 1, 5},
      {"RUN.DAT", -2, 0, 3},
      {"RUN.DAT", -2, janela - 10, 30},  // across the end of the first window
      {"RUN.DAT", -2, 1, 2000},          // three windows
      {"RUN.DAT", -2, 1990, 20},         // past the end of the file
      {"RUN.DAT", -2, 5, 0},
      {"RUN.DAT", -2, -1, 2},
      {"RUN.DAT", 650, 640, 30},  // starts before the window
      {"RUN.DAT", 650, 660, 30},  // within it
      {"RUN.DAT", 650, 660, janela},
      {"MEIO.DAT", -2, 1, 3, true},  // a short last record, then the end
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.arquivo) + " " + std::to_string(c.antes) + " " + std::to_string(c.inicio) + " " +
                 std::to_string(c.quantidade));
    struct Leitura {
      std::string bytes;
      int codigo = 0;
      int leituras = 0;
      std::string marcador;
    };
    // Performs one case from a fresh object, so both ways start with the same window and their
    // reads can be compared.
    auto le = [&](bool emUmaChamada) {
      Leitura r;
      CVQArqEx arq;
      // The file is made whole before each open, because one that ends inside a record does not
      // open; the cut follows afterwards.
      if (c.cortado) GravaBruto(c.arquivo, meio);
      EXPECT_EQ(arq.Abre(Caminho(c.arquivo), 'L', L, 0, true), 0);
      if (c.cortado) GravaBruto(c.arquivo, meioCortado);
      if (c.antes >= 0) LeRegistro(arq, c.antes);
      ApagaMarcador();
      ZeraChamadas();
      // Bytes that are not delivered stay '?', so the comparison also covers what a failing run
      // leaves alone.
      r.bytes.assign(static_cast<std::size_t>(std::max(c.quantidade, 0) * L), '?');
      if (emUmaChamada) {
        r.codigo = arq.LeRegistros(c.inicio, c.quantidade, r.bytes.data());
      } else {
        // Stops at the first failure; a run has to deliver the records before it and return that
        // same code.
        for (int i = 0; i < c.quantidade && r.codigo == 0; ++i)
          r.codigo = arq.Le(c.inicio + i, r.bytes.data() + static_cast<std::size_t>(i * L));
      }
      r.leituras = Chamadas(Chamada::Le);
      r.marcador = Marcador();
      return r;
    };
    const Leitura umaAUma = le(false);
    const Leitura juntas = le(true);
    EXPECT_EQ(juntas.bytes, umaAUma.bytes);
    EXPECT_EQ(juntas.codigo, umaAUma.codigo);
    EXPECT_EQ(juntas.leituras, umaAUma.leituras);
    EXPECT_EQ(juntas.marcador, umaAUma.marcador);
  }
  // The cases above read what they should, not merely alike.
  CVQArqEx arq;
  ASSERT_EQ(arq.Abre(Caminho("RUN.DAT"), 'L', L, 0, true), 0);
  std::string bytes(static_cast<std::size_t>(3 * L), '?');
  EXPECT_EQ(arq.LeRegistros(1998, 3, bytes.data()), 0);
  EXPECT_EQ(bytes, Registro(L, ByteDe(1998)) + Registro(L, ByteDe(1999)) + Registro(L, ByteDe(2000)));
  bytes.assign(bytes.size(), '?');
  EXPECT_EQ(arq.LeRegistros(1999, 3, bytes.data()), VQ_ERRO_FIM_ARQUIVO);
  // Records 1999 and 2000 are delivered before the end is met, and the third place is untouched.
  EXPECT_EQ(bytes, Registro(L, ByteDe(1999)) + Registro(L, ByteDe(2000)) + Registro(L, '?'));
  // A negative count is an argument error, while a count of 0 in the table matches a loop that
  // never runs.
  EXPECT_EQ(arq.LeRegistros(1, -1, bytes.data()), VQ_ERRO_ARGUMENTO);
}
