// Registered window messages: RegisterWindowMessageA gives every caller of the
// process the same number for the same name (compared without regard to case,
// as the platform does), from 0xC000 up; an empty name gives 0. Safe from any
// thread.
#pragma once

#include "platform/win_types.h"

UINT RegisterWindowMessageA(LPCSTR name);
