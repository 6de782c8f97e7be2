// The family's message library (VQMENS):
//
// - VUVudezUdod2 reports a failed call of another component: the HRESULT, a
//   message number, the called component's code, the company (or null), the
//   caller's source file name, its line and the caller's build date and time.
//   The report goes to the call log (component "message_library") and to the
//   Application event log (source "VQMENS"); it never stops the caller.
// - VQMensagem shows the module's message of a number: the text of the
//   module's message file ("VQ<module>Mens.txt" in the family's message
//   folder), or the unknown-error text, in a message box of the foundation
//   library (foundation/errors/vq_caixa_mensagem.h) under the module's product name.
//
// Both may be called from any thread.
#pragma once

#include "platform/win_types.h"

// Returns 0.
LONG VUVudezUdod2(HRESULT hr, LONG lMensagem, LONG lComponente, const char* szEmpresa, const char* szArquivo,
                  LONG lLinha, const char* szDataCompilacao);

// The box's answer.
int VQMensagem(LONG lMensagem, const char* szModulo);
