// Half-byte packing of classification texts (account classifications and
// similar codes): 2n characters in n bytes, the first character in the high
// half of the first byte.
//
//   0..9 the digits   A blank / end of text   B ;   C <   D -   E .   F /
//
// Packing takes the low four bits of any other character as well.
// REQUIRES: `bytes` holds n bytes; the unpacked text holds 2n + 1 characters.
#pragma once

#include "platform/win_types.h"

// Packs 2n characters of the text; from its terminator on every half-byte
// is A and the text is not read further.
void CompactaBCD(const char* texto, BYTE* bytes, int n);

// Unpacks n bytes into 2n characters and a terminator; the text read back
// ends at the first A.
void DescompactaBCD(char* texto, const BYTE* bytes, int n);
