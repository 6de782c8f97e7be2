/*
 * Sorts platform error numbers into the small set of causes that the failure table is indexed by.
 * It is a pure switch: it does not call GetLastError itself, so the caller must fetch the number
 * before another platform call replaces it.
 */
#include "foundation/recfile/vq_file_exception.h"

// Error numbers the platform does not name elsewhere.
namespace {
// These constants serve as case labels next to the platform's own names. Two labels of equal value
// do not compile, so a number may be listed under one cause only.
constexpr DWORD kErroNaoPodeCriar = 82;          // ERROR_CANNOT_MAKE: directory full
constexpr DWORD kErroDiscoCheioHandle = 39;      // ERROR_HANDLE_DISK_FULL
constexpr DWORD kErroSemArquivosAbertos = 84;    // ERROR_OUT_OF_STRUCTURES
constexpr DWORD kErroDiretorioAtual = 16;        // ERROR_CURRENT_DIRECTORY
constexpr DWORD kErroSetorNaoEncontrado = 27;    // ERROR_SECTOR_NOT_FOUND
constexpr DWORD kErroCrc = 23;                   // ERROR_CRC
constexpr DWORD kErroUnidadeInvalida = 15;       // ERROR_INVALID_DRIVE
constexpr DWORD kErroDiretorio = 267;            // ERROR_DIRECTORY
constexpr DWORD kErroSemDiscoNaUnidade = 21;     // ERROR_NOT_READY
}  // namespace

int CVQFileException::CausaDoErroSO(DWORD erro) {
  switch (erro) {
    // An error number of 0 becomes none, which TraduzFalha later reads as the generic cause.
    case ERROR_SUCCESS:
      return none;
    case ERROR_FILE_NOT_FOUND:
      return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    // An invalid drive and a bad directory name count as path faults, so an open that meets them
    // ends at once with 16063 and is not repeated.
    case kErroUnidadeInvalida:
    case kErroDiretorio:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case kErroSemArquivosAbertos:
      return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
      return invalidFile;
    case kErroDiretorioAtual:
      return removeCurrentDir;
    case kErroNaoPodeCriar:
      return directoryFull;
    case ERROR_NEGATIVE_SEEK:
      return badSeek;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case kErroCrc:
    case kErroSetorNaoEncontrado:
    // A drive that is not ready is grouped with the hardware faults: an open is tried again, while
    // a record write fails at once with 16039.
    case kErroSemDiscoNaUnidade:
      return hardIO;
    case ERROR_SHARING_VIOLATION:
      return sharingViolation;
    case ERROR_LOCK_VIOLATION:
      return lockViolation;
    case ERROR_DISK_FULL:
    case kErroDiscoCheioHandle:
      return diskFull;
    case ERROR_HANDLE_EOF:
      return endOfFile;
    default:
      return genericException;
  }
}
