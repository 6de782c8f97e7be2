// Result codes of the COM runtime that win_types.h does not carry.
//
// Kept apart from win_types.h so that the codes of each stand-in stay with it;
// every value is the platform's own.
#pragma once

#include "platform/win_types.h"

constexpr HRESULT CO_S_NOTALLINTERFACES = MakeHresult(0x00080012);
constexpr HRESULT CO_E_OBJNOTREG = MakeHresult(0x800401FB);

// RPC conditions, as HRESULTs of their Win32 codes.
constexpr DWORD RPC_S_INVALID_BOUND = 1734;
constexpr DWORD RPC_X_NULL_REF_POINTER = 1780;
constexpr HRESULT RPC_S_INVALID_BOUND_HR = HRESULT_FROM_WIN32(RPC_S_INVALID_BOUND);
constexpr HRESULT RPC_X_NULL_REF_POINTER_HR = HRESULT_FROM_WIN32(RPC_X_NULL_REF_POINTER);
