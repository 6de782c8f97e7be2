/*
 * Compares the whole failure table with a second copy written as plain numbers, so that a changed
 * cell or a swapped column shows up as a difference. The rows are walked cause by cause, and the
 * text cells of a row are read in step with the list of operations. Two further tests cover causes
 * that have no rule of their own and the step before the table, where a platform error number
 * becomes a cause.
 */
#include "foundation/recfile/vq_falha_arquivo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"

namespace {

// The failure table as written by hand: "n" a code at once, "n!" a code on
// the last try, "r" retry then 16144.
struct Linha {
  int causa;
  // Must hold seven words separated by blanks. With fewer, the extraction leaves an empty cell,
  // and calling back() on it is undefined.
  const char* colunas;  // open, write, read record, raw read, raw write, position, close
};

// Covers causes 1 to 14; cause 0 is checked with the unknown causes below.
const Linha kTabela[] = {
    {CVQFileException::fileNotFound, "16055 16055 16144 16144 16055 16144 16144"},
    {CVQFileException::badPath, "16063 16063 16144 16144 16063 16144 16144"},
    {CVQFileException::tooManyOpenFiles, "16071! r 16144 16144 16144 16144 16144"},
    {CVQFileException::accessDenied, "16080! 16080! 16080 16080 16080 16080 16080"},
    {CVQFileException::invalidFile, "16098 16098 16098 16098 16098 16098 16098"},
    {CVQFileException::directoryFull, "16101 r 16144 16144 16144 16144 16144"},
    {CVQFileException::badSeek, "r 16012 16012 16012 16012 16012 16144"},
    {CVQFileException::hardIO, "r 16039 16039 16039 16039 16039 16039"},
    {CVQFileException::sharingViolation, "16110! 16110! 16110 16110 16110 16110 16110"},
    {CVQFileException::lockViolation, "16128! 16128! 16128 16128 16128 16128 16128"},
    {CVQFileException::diskFull, "16136! 16136! 16144 16144 16136 16144 16144"},
    {CVQFileException::endOfFile, "r r 16021 16021 16144 16021 16144"},
    {CVQFileException::genericException, "r r 16144 16144 16144 16144 16144"},
    {CVQFileException::removeCurrentDir, "r r 16144 16144 16144 16144 16144"},
};

// The order ties each word of a row to its operation and must follow the column order given in
// Linha.
const OperacaoArquivo kColunas[] = {
    OperacaoArquivo::Abre,       OperacaoArquivo::Grava,     OperacaoArquivo::LeRegistro,
    OperacaoArquivo::LeBytes,    OperacaoArquivo::GravaBytes, OperacaoArquivo::Posiciona,
    OperacaoArquivo::Fecha,
};

TEST(FalhaArquivo, EveryCauseOfEveryOperation) {
  for (const Linha& linha : kTabela) {
    std::istringstream colunas(linha.colunas);
    for (OperacaoArquivo operacao : kColunas) {
      std::string celula;
      colunas >> celula;
      const FalhaArquivo falha = TraduzFalha(operacao, linha.causa);
      // Names the failing cell in the message, since the same assertions run for all combinations.
      const std::string onde =
          "cause " + std::to_string(linha.causa) + " op " + std::to_string(int(operacao));
      if (celula == "r") {
        EXPECT_EQ(falha.regra, FalhaArquivo::Repete) << onde;
        // Only the try before the last is asked here; the code for the last one is checked through
        // the field itself.
        EXPECT_EQ(falha.CodigoNaTentativa(false), 0) << onde;
        EXPECT_EQ(falha.codigo, VQ_ERRO_GENERICO) << onde;
      } else if (celula.back() == '!') {
        EXPECT_EQ(falha.regra, FalhaArquivo::NaUltimaTentativa) << onde;
        EXPECT_EQ(falha.CodigoNaTentativa(false), 0) << onde;
        // std::stoi stops at the first character that is not a digit, so "16071!" reads as 16071
        // without removing the mark.
        EXPECT_EQ(falha.CodigoNaTentativa(true), std::stoi(celula)) << onde;
      } else {
        EXPECT_EQ(falha.regra, FalhaArquivo::Imediata) << onde;
        // Asking with ultima false proves that the code comes at once and does not wait for the
        // last try.
        EXPECT_EQ(falha.CodigoNaTentativa(false), std::stoi(celula)) << onde;
      }
    }
  }
}

TEST(FalhaArquivo, UnknownCausesReadAsGeneric) {
  // -1 and 15 lie just outside the table on either side, 0 is none, and 1000 is far beyond the
  // end.
  for (int causa : {-1, 0, 15, 1000}) {
    EXPECT_EQ(TraduzFalha(OperacaoArquivo::Abre, causa).regra, FalhaArquivo::Repete);
    // Abre shows the generic rule as a repetition, LeRegistro as an immediate code, so both forms
    // of the generic row are seen.
    EXPECT_EQ(CodigoDaFalha(OperacaoArquivo::LeRegistro, causa), VQ_ERRO_GENERICO);
  }
}

TEST(FalhaArquivo, PlatformErrorsMapOntoCauses) {
  struct Caso {
    DWORD erro;
    int causa;
  } casos[] = {
      {ERROR_FILE_NOT_FOUND, CVQFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CVQFileException::badPath},
      {ERROR_INVALID_NAME, CVQFileException::badPath},
      {ERROR_FILENAME_EXCED_RANGE, CVQFileException::badPath},
      {ERROR_TOO_MANY_OPEN_FILES, CVQFileException::tooManyOpenFiles},
      {ERROR_ACCESS_DENIED, CVQFileException::accessDenied},
      {ERROR_INVALID_HANDLE, CVQFileException::invalidFile},
      {ERROR_NEGATIVE_SEEK, CVQFileException::badSeek},
      {ERROR_READ_FAULT, CVQFileException::hardIO},
      {ERROR_WRITE_FAULT, CVQFileException::hardIO},
      {ERROR_SHARING_VIOLATION, CVQFileException::sharingViolation},
      {ERROR_LOCK_VIOLATION, CVQFileException::lockViolation},
      {ERROR_DISK_FULL, CVQFileException::diskFull},
      {ERROR_HANDLE_EOF, CVQFileException::endOfFile},
      {ERROR_NOT_ENOUGH_MEMORY, CVQFileException::genericException},
  };
  // Several errors may share one cause, as the three path errors do with badPath.
  // ERROR_NOT_ENOUGH_MEMORY has no case in the switch and checks the default.
  for (const Caso& c : casos) EXPECT_EQ(CVQFileException::CausaDoErroSO(c.erro), c.causa) << c.erro;
}

}  // namespace
