// Include before any toolkit header: the toolkit defines TRUE and FALSE as macros
// unless they are defined already, which would break the platform's constants of
// the same names. Naming each macro after itself keeps the constants.
#pragma once

#include "platform/win_types.h"

#ifndef TRUE
#define TRUE TRUE
#endif
#ifndef FALSE
#define FALSE FALSE
#endif

#include <wx/defs.h>
