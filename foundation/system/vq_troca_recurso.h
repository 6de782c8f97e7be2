// CTrocaRecurso: makes a module the current resource module of the calling code for
// the object's lifetime, and puts the previous one back when destroyed.
//
// The current resource module is one process-wide handle, none at start.
// REQUIRES: used on the user-interface thread, in nested scopes.
#pragma once

#include "platform/dynlib.h"

HMODULE GetModuloRecursos();
void SetModuloRecursos(HMODULE modulo);

class CTrocaRecurso {
 public:
  // The named library, which must already be loaded; when it cannot be found the
  // current module stays as it was.
  explicit CTrocaRecurso(const char* modulo);
  explicit CTrocaRecurso(HMODULE modulo);
  ~CTrocaRecurso();
  CTrocaRecurso(const CTrocaRecurso&) = delete;
  CTrocaRecurso& operator=(const CTrocaRecurso&) = delete;

 private:
  HMODULE m_hAnterior;
  HMODULE m_hCarregado = nullptr;  // a reference held while the named module is current
};
