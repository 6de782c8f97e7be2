// The class library's exception family, as the family's code throws and catches it.
//
// Objects are created with new and thrown as pointers; the handler that catches one
// owns it and frees it with Delete(). Derived classes add what their thrower knows
// (the cause of a file failure, an HRESULT of the COM runtime).
//
// REQUIRES: a caught exception is freed exactly once, by its handler.
#pragma once

#include <string>

#include "platform/win_types.h"

class CException {
 public:
  CException() = default;
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;
  virtual ~CException() = default;

  // Frees the object; the handler calls it instead of delete.
  void Delete() { delete this; }

  // Copies at most size - 1 characters of the message and a NUL into buffer.
  // TRUE when there is a message. The base class has none.
  virtual BOOL GetErrorMessage(char* buffer, UINT size, UINT* help_context = nullptr);

  // Shows the message in a message box; returns the box's answer.
  virtual int ReportError(UINT style = 0, UINT message_id = 0);

 protected:
  // Copies text into buffer the way every GetErrorMessage does.
  static BOOL CopiaMensagem(const std::string& text, char* buffer, UINT size);
};

// Memory could not be allocated.
class CMemoryException : public CException {};

// An argument out of its range, e.g. an array index past the end.
class CInvalidArgException : public CException {};

// A failed file operation, with the cause the file class saw.
class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  explicit CFileException(int cause = none, LONG os_error = -1, std::string file_name = {})
      : m_cause(cause), m_lOsError(os_error), m_strFileName(std::move(file_name)) {}

  int m_cause;
  LONG m_lOsError;
  std::string m_strFileName;
};

// A failure of the COM runtime, with its HRESULT.
class COleException : public CException {
 public:
  explicit COleException(SCODE sc) : m_sc(sc) {}
  SCODE m_sc;
};
