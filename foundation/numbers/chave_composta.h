// Packed keys: a 32-bit word with a 20-bit high part in bits 12..31 and a
// 12-bit low part in bits 0..11 (a month number and a document number, for
// example), and the 16-bit cut of an int.
//
// REQUIRES: the low part is below 4096 (it is not masked); bits of the high
// part above its 20th are lost.
#pragma once

#include "platform/win_types.h"

constexpr DWORD CompoeChave(WORD baixa, DWORD alta) { return (alta << 12) | baixa; }
constexpr DWORD ParteAltaChave(DWORD chave) { return chave >> 12; }
constexpr DWORD ParteBaixaChave(DWORD chave) { return chave & 0xFFFu; }

// The low 16 bits.
constexpr WORD ParaWORD(int valor) { return static_cast<WORD>(valor); }
