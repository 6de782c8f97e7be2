/*
 * Turns a file failure into an answer in two steps. CausaDoErroWin32 reduces a Win32 error number
 * to a CFileException cause, and TraduzFalha looks up that cause and the operation in a constant
 * table. The entry says both which code to report and whether the failure is immediate, left for
 * the last attempt or to be repeated. There is no changing state, so calls may come in any order
 * and from any thread.
 */
#include "foundation/vq_falha_arquivo.h"

#include "foundation/cexception.h"
#include "foundation/vq_erro.h"

namespace {

using R = FalhaArquivo;
// These two helpers are constexpr so that the whole table is a compile-time constant.
constexpr R Ja(int codigo) { return {R::Imediata, codigo}; }
constexpr R Ultima(int codigo) { return {R::NaUltimaTentativa, codigo}; }
// Repeating still carries the generic code, so the code field has a usable value in each entry.
constexpr R kRepete{R::Repete, VQ_ERRO_GENERICO};
constexpr R kGenerico = Ja(VQ_ERRO_GENERICO);

// Error numbers the platform does not name elsewhere.
constexpr DWORD kErroNaoPodeCriar = 82;          // ERROR_CANNOT_MAKE: directory full
constexpr DWORD kErroDiscoCheioHandle = 39;      // ERROR_HANDLE_DISK_FULL
constexpr DWORD kErroSemArquivosAbertos = 84;    // ERROR_OUT_OF_STRUCTURES
constexpr DWORD kErroDiretorioAtual = 16;        // ERROR_CURRENT_DIRECTORY
constexpr DWORD kErroSetorNaoEncontrado = 27;    // ERROR_SECTOR_NOT_FOUND
constexpr DWORD kErroCrc = 23;                   // ERROR_CRC
constexpr DWORD kErroUnidadeInvalida = 15;       // ERROR_INVALID_DRIVE
constexpr DWORD kErroDiretorio = 267;            // ERROR_DIRECTORY
constexpr DWORD kErroSemDiscoNaUnidade = 21;     // ERROR_NOT_READY

// Both sizes are tied to the order of the cause and operation enumerations, which serve directly
// as indexes. A new cause or operation needs its row or column in the same position; a row left
// out at the end would be filled with zeros without a compile error.
constexpr int kCausas = 15;
constexpr int kOperacoes = 7;

// Rows: causes 0..14 (none, generic, not found, bad path, too many open files,
// access denied, invalid file, remove current directory, directory full, bad
// seek, hardware I/O, sharing, lock, disk full, end of file). Columns: the
// operations in the order of OperacaoArquivo.
constexpr R kTabela[kCausas][kOperacoes] = {
    // Abre, Grava, LeRegistro, LeBytes, GravaBytes, Posiciona, Fecha
    {kRepete, kRepete, kGenerico, kGenerico, kGenerico, kGenerico, kGenerico},
    {kRepete, kRepete, kGenerico, kGenerico, kGenerico, kGenerico, kGenerico},
    {Ja(VQ_ERRO_NAO_ENCONTRADO), Ja(VQ_ERRO_NAO_ENCONTRADO), kGenerico, kGenerico,
     Ja(VQ_ERRO_NAO_ENCONTRADO), kGenerico, kGenerico},
    {Ja(VQ_ERRO_CAMINHO), Ja(VQ_ERRO_CAMINHO), kGenerico, kGenerico, Ja(VQ_ERRO_CAMINHO),
     kGenerico, kGenerico},
    {Ultima(VQ_ERRO_MUITOS_ABERTOS), kRepete, kGenerico, kGenerico, kGenerico, kGenerico,
     kGenerico},
    {Ultima(VQ_ERRO_ACESSO_NEGADO), Ultima(VQ_ERRO_ACESSO_NEGADO), Ja(VQ_ERRO_ACESSO_NEGADO),
     Ja(VQ_ERRO_ACESSO_NEGADO), Ja(VQ_ERRO_ACESSO_NEGADO), Ja(VQ_ERRO_ACESSO_NEGADO),
     Ja(VQ_ERRO_ACESSO_NEGADO)},
    {Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO),
     Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO),
     Ja(VQ_ERRO_ARQUIVO_INVALIDO)},
    {kRepete, kRepete, kGenerico, kGenerico, kGenerico, kGenerico, kGenerico},
    {Ja(VQ_ERRO_DIRETORIO_CHEIO), kRepete, kGenerico, kGenerico, kGenerico, kGenerico,
     kGenerico},
    {kRepete, Ja(VQ_ERRO_POSICIONA), Ja(VQ_ERRO_POSICIONA), Ja(VQ_ERRO_POSICIONA),
     Ja(VQ_ERRO_POSICIONA), Ja(VQ_ERRO_POSICIONA), kGenerico},
    {kRepete, Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE),
     Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE)},
    {Ultima(VQ_ERRO_COMPARTILHAMENTO), Ultima(VQ_ERRO_COMPARTILHAMENTO),
     Ja(VQ_ERRO_COMPARTILHAMENTO), Ja(VQ_ERRO_COMPARTILHAMENTO), Ja(VQ_ERRO_COMPARTILHAMENTO),
     Ja(VQ_ERRO_COMPARTILHAMENTO), Ja(VQ_ERRO_COMPARTILHAMENTO)},
    {Ultima(VQ_ERRO_BLOQUEIO), Ultima(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO),
     Ja(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO)},
    {Ultima(VQ_ERRO_DISCO_CHEIO), Ultima(VQ_ERRO_DISCO_CHEIO), kGenerico, kGenerico,
     Ja(VQ_ERRO_DISCO_CHEIO), kGenerico, kGenerico},
    {kRepete, kRepete, Ja(VQ_ERRO_FIM_ARQUIVO), Ja(VQ_ERRO_FIM_ARQUIVO), kGenerico,
     Ja(VQ_ERRO_FIM_ARQUIVO), kGenerico},
};

}  // namespace

// For example, sharingViolation is row 11: on Abre it gives the sharing code at the last attempt,
// on LeBytes the same code at once. endOfFile is row 14: LeBytes reports end of file, while Abre
// repeats.
FalhaArquivo TraduzFalha(OperacaoArquivo operacao, int causa) {
  // Causes outside the table and "none" are handled as the generic cause, so the index stays
  // within the rows and a failure that arrives without a cause still gets an answer.
  if (causa < 0 || causa >= kCausas || causa == CFileException::none)
    causa = CFileException::genericException;
  // The operation is not range-checked; it must be one of the seven in the column order.
  return kTabela[causa][static_cast<int>(operacao)];
}

// Many error numbers share one cause, because the table distinguishes causes only. The detail of
// the original number is lost here, so a caller that needs it must keep it.
int CausaDoErroWin32(DWORD erro) {
  switch (erro) {
    // Success maps to "none", which TraduzFalha would treat as a generic failure; translate only
    // after an operation has really failed.
    case ERROR_SUCCESS:
      return CFileException::none;
    case ERROR_FILE_NOT_FOUND:
      return CFileException::fileNotFound;
    // Malformed names, names that are too long, unknown drives and unreachable network paths all
    // count as a bad path, unlike a missing file in a valid folder.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case kErroUnidadeInvalida:
    case kErroDiretorio:
      return CFileException::badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case kErroSemArquivosAbertos:
      return CFileException::tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
      return CFileException::accessDenied;
    case ERROR_INVALID_HANDLE:
      return CFileException::invalidFile;
    case kErroDiretorioAtual:
      return CFileException::removeCurrentDir;
    case kErroNaoPodeCriar:
      return CFileException::directoryFull;
    case ERROR_NEGATIVE_SEEK:
      return CFileException::badSeek;
    // A drive that is not ready is grouped with read, write and checksum errors as a hardware
    // failure.
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case kErroCrc:
    case kErroSetorNaoEncontrado:
    case kErroSemDiscoNaUnidade:
      return CFileException::hardIO;
    case ERROR_SHARING_VIOLATION:
      return CFileException::sharingViolation;
    case ERROR_LOCK_VIOLATION:
      return CFileException::lockViolation;
    // The system has two numbers for a full disk; both lead to the same cause.
    case ERROR_DISK_FULL:
    case kErroDiscoCheioHandle:
      return CFileException::diskFull;
    case ERROR_HANDLE_EOF:
      return CFileException::endOfFile;
    // An unlisted number becomes the generic cause, which Abre and Grava repeat and the other
    // operations report at once.
    default:
      return CFileException::genericException;
  }
}
