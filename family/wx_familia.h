// For the family's toolkit views: include before any toolkit header, so that the
// toolkit keeps the platform's TRUE and FALSE constants (it defines them as
// macros only where they are not defined).
#pragma once

#include "platform/win_types.h"

#ifndef TRUE
#define TRUE TRUE
#endif
#ifndef FALSE
#define FALSE FALSE
#endif
