/*
 * A thread-local owning pointer holds the filter, so a new install, or the thread's end, destroys
 * the one GetFiltroMensagensThread returned earlier.
 */
#include "foundation/com/vq_filtro_mensagens.h"

#include <memory>

namespace {

thread_local std::unique_ptr<CNoPaintMessageFilter> t_filtro;

}  // namespace

BOOL CNoPaintMessageFilter::OnMessagePending(const MSG* /*mensagem*/) { return FALSE; }

void VQSetNoPaintMessageFilter() { t_filtro = std::make_unique<CNoPaintMessageFilter>(); }

CNoPaintMessageFilter* GetFiltroMensagensThread() { return t_filtro.get(); }
