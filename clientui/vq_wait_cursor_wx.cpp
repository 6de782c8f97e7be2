/*
 * Ties the status animation to the object's lifetime; its text can be replaced in between.
 */
#include "clientui/vq_wait_cursor_wx.h"

#include "clientui/vq_interface_status.h"

CVQWaitCursor::CVQWaitCursor(const std::string& texto, int iPrimeiro, int iUltimo) {
  VQStatusAnimacao(texto, iPrimeiro, iUltimo);
}

CVQWaitCursor::~CVQWaitCursor() { VQStatusParaAnimacao(""); }

void CVQWaitCursor::SetTexto(const std::string& texto) { VQStatusTexto(texto); }
