// The system's texts of operating-system errors, as the platform's message table
// would give them in the users' language (Portuguese, Windows-1252): one line, no
// line break. Only the errors that the platform stand-ins report have a text.
#pragma once

#include <string>

#include "platform/win_types.h"

// The text of the error; "" when there is none.
std::string TextoDoErroSO(DWORD erro);
