// The application's own message box (as the class library's AfxMessageBox): the
// program's name as its caption, and the exclamation icon when the style names
// no icon and offers OK or OK/Cancel. The program sets its name once at start-up.
#pragma once

#include <string>

#include "platform/win_types.h"

// The caption of later boxes (Windows-1252).
void DefineNomeAplicacao(const std::string& nome);
const std::string& NomeAplicacao();

// Shows the text (Windows-1252) through the foundation's message box; the answer.
int MensagemAplicacao(const std::string& texto, UINT estilo);
