// CNoPaintMessageFilter: the message filter that keeps a waiting program from
// repainting. While an outgoing COM call waits, pending messages (paint messages
// among them) stay in the thread's queue.
//
// VQSetNoPaintMessageFilter installs one as the calling thread's filter, replacing
// the one it had. The COM runtime of this platform runs every call in the
// multithreaded apartment and dispatches no messages while a call waits, so the
// filter only answers what it is asked.
#pragma once

#include "platform/thread_queue.h"

class CNoPaintMessageFilter {
 public:
  virtual ~CNoPaintMessageFilter() = default;
  // Handles nothing: the message stays in the queue.
  virtual BOOL OnMessagePending(const MSG* mensagem);
};

void VQSetNoPaintMessageFilter();

// The calling thread's filter, or null.
CNoPaintMessageFilter* GetFiltroMensagensThread();
