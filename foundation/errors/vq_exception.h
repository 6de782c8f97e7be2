// CVQException: the family's class-library exception, carrying the family's error
// code (or a text), the product it belongs to (a row of the product table) and the
// operating-system error. Its text is looked up in the product's message file on
// first use and kept. Created with new and thrown by pointer; the handler deletes it.
//
// CVQExceptionEx: a plain exception value with a code and five further members,
// thrown and caught by value.
#pragma once

#include <string>

#include "foundation/errors/cexception.h"
#include "platform/win_types.h"

class CVQException : public CException {
 public:
  CVQException(LONG iCodigo, LONG iSistema, DWORD dwErroSO);
  CVQException(const std::string& texto, LONG iSistema, DWORD dwErroSO);

  // The text given, or the product's message of the code (looked up again while it
  // comes back empty).
  std::string GetErrorText();
  // At most size - 1 characters of the text, NULs after it; TRUE when not empty.
  BOOL GetErrorMessage(char* buffer, UINT size, UINT* help_context = nullptr) override;
  // Shows the text in a box captioned with the product name; without an icon in the
  // style, the exclamation icon. Returns the box's answer.
  int ReportError(UINT style = 0, UINT message_id = 0) override;
  DWORD GetErroSO() const { return m_dwErroSO; }

 private:
  LONG m_iCodigo;
  LONG m_iSistema;
  DWORD m_dwErroSO;
  std::string m_strTexto;
};

class CVQExceptionEx {
 public:
  CVQExceptionEx(LONG iCodigo, LONG iValor2, LONG iValor3, std::string texto1, std::string texto2, LONG iValor6)
      : m_iCodigo(iCodigo),
        m_iValor2(iValor2),
        m_iValor3(iValor3),
        m_strTexto1(std::move(texto1)),
        m_strTexto2(std::move(texto2)),
        m_iValor6(iValor6) {}
  virtual ~CVQExceptionEx() = default;

  LONG GetCodigo() const { return m_iCodigo; }
  LONG GetValor2() const { return m_iValor2; }
  LONG GetValor3() const { return m_iValor3; }
  const std::string& GetTexto1() const { return m_strTexto1; }
  const std::string& GetTexto2() const { return m_strTexto2; }
  LONG GetValor6() const { return m_iValor6; }

 private:
  LONG m_iCodigo;
  LONG m_iValor2;
  LONG m_iValor3;
  std::string m_strTexto1;
  std::string m_strTexto2;
  LONG m_iValor6;
};
