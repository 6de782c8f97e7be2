/*
 * Ties the grid to a dialog control's id, refusing before the grid is initialised, and marks it
 * ready on the initial update.
 */
#include "family/controls/vq_browser_wnd.h"

BOOL CVQBrowserWnd::SubclassDlgItem(int iIdControle) {
  if (!GridInicializado()) return FALSE;
  m_iIdControle = iIdControle;
  return TRUE;
}

void CVQBrowserWnd::OnInitialUpdate() {
  m_bInicializado = true;
  Invalida();
}
