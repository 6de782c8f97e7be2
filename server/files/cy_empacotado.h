// CY fields of packed records may lie at any offset, so they are copied by
// bytes: never bound to a reference or read through a CY pointer.
#pragma once

#include <cstring>

#include "platform/currency.h"

inline CY CyEm(const void* campo) {
  CY valor;
  std::memcpy(&valor, campo, sizeof valor);
  return valor;
}

inline void PoeCy(void* campo, CY valor) { std::memcpy(campo, &valor, sizeof valor); }

inline void PoeCy(void* campo, LONGLONG dezMilesimos) {
  CY valor;
  valor.int64 = dezMilesimos;
  PoeCy(campo, valor);
}
