// CVQParametros: the three options with which the family's programs start one
// another: -E company, -U user, -L session (upper-case letters only; '/' works as
// '-'). A later option of the same letter replaces an earlier one. Every argument is
// also handed to the class library's own parsing.
//
// A company name that does not fit its 24-byte field (more than 23 characters) is
// refused, never cut, since a cut name could name another company: the member stays
// empty and m_bEmpresaRecusada is set until a later -E fits. Numbers are read by the
// C library's decimal rule (blanks, a sign, digits up to the first other character,
// 0 without digits), kept within 32 bits. A user code above 65535 does not fit the
// 16-bit code every server takes and is refused the same way (the member stays 0,
// m_bUsuarioRecusado is set until a later -U fits), never wrapped to another user.
//
// REQUIRES: texts in Windows-1252 (see TextoDoArgumento).
#pragma once

#include <cstdint>
#include <string>

#include "clientui/command_line_info.h"

class CVQParametros : public CCommandLineInfo {
 public:
  static constexpr std::size_t kTamanhoEmpresa = 24;

  CVQParametros();

  void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;

  std::int32_t m_lNumeroSecao;
  std::int32_t m_iUsuario;
  char m_szEmpresa[kTamanhoEmpresa];
  // The last -E held a name longer than the field; m_strEmpresaRecusada keeps it.
  bool m_bEmpresaRecusada;
  std::string m_strEmpresaRecusada;
  // The last -U held a code above 65535; m_strUsuarioRecusado keeps its text.
  bool m_bUsuarioRecusado;
  std::string m_strUsuarioRecusado;

  static constexpr std::int32_t kMaiorUsuario = 65535;
};

// The C library's decimal conversion (strtol/atoi) with the platform's 32-bit long:
// values beyond the range give its nearest end.
std::int32_t ConverteDecimal32(const char* pszTexto);
