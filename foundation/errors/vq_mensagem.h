// CVQMensagem: the message texts of the family's products, and error boxes built on
// them.
//
// A product's texts are in "VQ<code>Mens.txt" (the product's two-letter code) in the
// family's message folder. Each line holds a message code (leading blanks, an optional
// sign and digits; 0 when there are none), padding up to the eighth character, and
// the text from the ninth on, where a backslash followed by n stands for a line break.
// The file is read on every lookup; nothing is cached. A file that cannot be opened
// is reported in a box (CaixaMensagem: in a program without windows, the event log).
#pragma once

#include <string>

#include "platform/win_types.h"

class CVQMensagem {
 public:
  virtual ~CVQMensagem() = default;

  // The text of the code in the product's file; "" when the file or the code is
  // missing. The first line with the code wins.
  static std::string GetMensagem(LONG iCodigo, LONG iSistema);
  // Shows the product's text of the code (or the unknown-error text) with the
  // system's text of the OS error, in a box with the caller's style.
  static void MostraErro(LONG iCodigo, LONG iSistema, DWORD dwErroSO, UINT estilo);
  // The system's text of an OS error; "" when it has none.
  static std::string TextoErroSO(DWORD dwErroSO);
};

// The text of an error box: texto, or "Erro desconhecido encontrado. Código (<code>)"
// when empty, followed by "\nErro do SO: <n> - <text>" when the OS error has a text.
std::string TextoDoErro(const std::string& texto, LONG iCodigo, DWORD dwErroSO);
