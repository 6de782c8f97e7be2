// The file exception of the record-file layer: the cause of a failed file
// operation, in the numbering the family's code has always used (0 none,
// 1 generic ... 14 end of file), with the operating-system error behind it.
//
// Record-file operations return codes and throw nothing, except the length
// query of CVQArqEx::Tamanho, which throws this by value. Callers that turn it
// into an HRESULT read m_cause and m_lOsError.
#pragma once

#include <exception>

#include "platform/win_types.h"

class CVQFileException : public std::exception {
 public:
  enum Causa : int {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  CVQFileException(int causa, LONG erroSO) : m_cause(causa), m_lOsError(erroSO) {}
  const char* what() const noexcept override { return "falha de arquivo"; }

  // The cause of a platform error number (GetLastError).
  static int CausaDoErroSO(DWORD erroSO);

  int m_cause;
  LONG m_lOsError;
};
