// Starting the family's programs: ExecutaModulo starts a command line (program
// file, then its arguments, split by the platform's rules and started by
// argument vector, never through a shell) without waiting for it, on the drive
// that the command names, and shows MostraErroExecucao's message when the start
// fails.
//
// REQUIRES: user-interface thread (the current drive and folder are the
// process's, and a failed start shows a message box).
#pragma once

#include <string>

#include "platform/win_types.h"

// The start result: 32 and above when the program was started, else the
// platform's code (0 no memory, 2 no such file, 3 no such folder, 11 not a
// program, another number for another failure).
UINT ExecutaModulo(const std::string& comando);

// The message that belongs to a failed start's code, in an application message
// box with OK; the box's answer.
int MostraErroExecucao(UINT iCodigo);
// The text of that message (Windows-1252).
std::string TextoErroExecucao(UINT iCodigo);
