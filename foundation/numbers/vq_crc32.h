// CalculaCRC32: the family's 32-bit CRC (reflected polynomial 0xEDB88320), started
// from a given value and without a final inversion. Starting from 0xFFFFFFFF and
// inverting the result gives the common CRC-32.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

// REQUIRES: dados holds tamanho bytes (may be null when tamanho is 0).
DWORD CalculaCRC32(const void* dados, std::size_t tamanho, DWORD inicio = 0);
