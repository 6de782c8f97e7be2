// CriaServidorPorTipo: creates one of six of the family's servers by its number,
// with retries and diagnostics (InstanciaServidor, context 23, flags 3).
//
//   0 chart of accounts   1, 2, 3, 5 other servers of the family   4 branch permissions
//
// REQUIRES: the caller owns the reference returned in *ppv and releases it.
#pragma once

#include "platform/com/com.h"

// The creation's HRESULT for kinds 0 to 5; 0 for any other kind, *ppv untouched.
HRESULT CriaServidorPorTipo(int tipo, void** ppv);
