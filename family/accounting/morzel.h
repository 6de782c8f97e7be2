// The accounting module's registration library MORZel, as the budget client links
// it: the user registration and the company and branch registration, each a
// modal dialog for the company, user and session given. The result (1 OK, 0
// cancelled or the company could not be opened) is the callers' to ignore.
// REQUIRES: user-interface thread of a program whose toolkit is running.
#pragma once

#include "platform/win_types.h"

int ExecutaCadastroUsuario(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao);
int ExecutaCadastroEmpresa(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao);
