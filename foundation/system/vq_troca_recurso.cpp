/*
 * Keeps the current resource module in one atomic handle and swaps it for the lifetime of a
 * CTrocaRecurso. Each object remembers the handle it found, so nested objects must be destroyed in
 * reverse order.
 */
#include "foundation/system/vq_troca_recurso.h"

#include <atomic>

namespace {

std::atomic<HMODULE> g_modulo{nullptr};

}  // namespace

HMODULE GetModuloRecursos() { return g_modulo.load(); }

void SetModuloRecursos(HMODULE modulo) { g_modulo.store(modulo); }

CTrocaRecurso::CTrocaRecurso(const char* modulo) : m_hAnterior(GetModuloRecursos()) {
  m_hCarregado = modulo ? LoadLibraryA(modulo) : nullptr;
  if (m_hCarregado) SetModuloRecursos(m_hCarregado);
}

CTrocaRecurso::CTrocaRecurso(HMODULE modulo) : m_hAnterior(GetModuloRecursos()) { SetModuloRecursos(modulo); }

CTrocaRecurso::~CTrocaRecurso() {
  // The previous module is put back first, so the current handle does not name a library that has
  // just been released.
  SetModuloRecursos(m_hAnterior);
  if (m_hCarregado) FreeLibrary(m_hCarregado);
}
