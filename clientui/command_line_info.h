// CCommandLineInfo: the class library's record of a program's command line, and
// ParseCommandLine, which feeds it one argument at a time.
//
// Each argument goes to ParseParam; one that starts with '-' or '/' arrives without
// that character and with bFlag TRUE. The record keeps the first argument that is
// not an option as the file name. This program family knows no standard options of
// the class library (printing, DDE, automation), so none is recognised here, and a
// file name does not change the shell command: every start is a new document.
//
// REQUIRES: the arguments are Windows-1252 texts (see TextoDoArgumento).
#pragma once

#include <string>
#include <string_view>

class CCommandLineInfo {
 public:
  enum { FileNew = 0, FileOpen = 1, FileNothing = 5 };

  virtual ~CCommandLineInfo() = default;

  // One argument: pszParam without its leading '-' or '/' when bFlag.
  virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

  int m_nShellCommand = FileNew;
  std::string m_strFileName;
};

// Hands argv[1..argc-1] to rInfo.ParseParam in their order.
void ParseCommandLine(int argc, const char* const* argv, CCommandLineInfo& rInfo);

// One argument of the process as the system's text: arguments typed at a terminal
// are UTF-8 and are converted; arguments that are not valid UTF-8 come from a
// program of the family that passes its Windows-1252 bytes as they are.
std::string TextoDoArgumento(std::string_view argumento);

// Whether the argument is well-formed UTF-8, as the terminal and the toolkit give
// every argument they can read.
bool EhUtf8Valido(std::string_view argumento);
