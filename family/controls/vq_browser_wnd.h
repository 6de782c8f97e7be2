// CVQBrowserWnd: the control library's browser window, a read-only list on its
// grid (CVQGrid). A dialog attaches it to one of its controls (the kit's window
// class "GXWND"), and its initial update applies the options and columns that its
// user set before; the toolkit's view (vq_browser_wnd_wx.h) draws it.
// REQUIRES: InicializaGrid ran before the window is attached.
#pragma once

#include "family/controls/vq_grid.h"

class CVQBrowserWnd : public CVQGrid {
 public:
  // Takes over the dialog's control of that id; FALSE before InicializaGrid.
  BOOL SubclassDlgItem(int iIdControle);
  int GetIdControle() const { return m_iIdControle; }

  // Applies the options and columns; the window shows the captions and no row.
  virtual void OnInitialUpdate();
  bool Inicializado() const { return m_bInicializado; }

 private:
  int m_iIdControle = 0;
  bool m_bInicializado = false;
};
