// Message boxes of the foundation library.
//
// The library has no window of its own: every box it would show goes through
// CaixaMensagem. A program with a user interface installs a shower that opens a real
// box (owned by its main window); without one, as in the server, where no one could
// close a modal box, the text is written to the Application event log instead and
// the box counts as answered with IDOK.
//
// REQUIRES: DefineCaixaMensagem is called before other threads show boxes.
#pragma once

#include <functional>
#include <string>

#include "platform/win_types.h"

// Buttons, icons and answers of a message box.
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_OKCANCEL = 0x01;
inline constexpr UINT MB_YESNOCANCEL = 0x03;
inline constexpr UINT MB_YESNO = 0x04;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows text (Windows-1252) under caption with the box style; returns the answer.
using MostradorCaixaMensagem =
    std::function<int(const std::string& text, const std::string& caption, UINT style)>;

// Installs the shower of every later box; an empty one restores the event log.
void DefineCaixaMensagem(MostradorCaixaMensagem shower);

// Shows one box through the installed shower.
int CaixaMensagem(const std::string& text, const std::string& caption, UINT style);
