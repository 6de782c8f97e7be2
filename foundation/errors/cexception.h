// The class library's exception family, as the family's code throws and catches it.
//
// Objects are created with new and thrown as pointers; the handler that catches one
// owns it and frees it with Delete(). Derived classes add what their thrower knows
// (an HRESULT of the COM runtime). File failures are CVQFileException
// (foundation/recfile/vq_file_exception.h).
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

// A failure of the COM runtime, with its HRESULT.
class COleException : public CException {
 public:
  explicit COleException(SCODE sc) : m_sc(sc) {}
  SCODE m_sc;
};
