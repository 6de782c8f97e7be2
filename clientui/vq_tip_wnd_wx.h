// CVQTipWndWx: the tip's window, of the class "VQ_TOOLTIP_WND": a bordered child
// with the system's tooltip background, made over its control and hidden. When
// shown it takes the place CVQTipWnd computes for the control's current text
// and rectangle, hides the control and, when the parent clipped its children
// at creation, stops that while it is shown; hidden, it puts both back.
// A control on a page of a notebook gets its tip in the notebook's parent, so
// the tip may lie over the page and the tabs.
// REQUIRES: user-interface thread; the control outlives the tip.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/font.h>
#include <wx/window.h>

#include <string>

#include "clientui/vq_tip_wnd.h"

class CVQTipWndWx : public wxWindow {
 public:
  CVQTipWndWx();

  // Creates the hidden tip over the control; false when the window cannot be made.
  bool Cria(wxWindow* pPai, wxWindow* pDono);
  // The rectangle the shown tip takes, in its parent's client coordinates.
  wxRect CalculaRetangulo();
  // The control's text (Windows-1252; empty without a control).
  std::string TextoDono() const;

  const CVQTipWnd& Logica() const { return m_logica; }

 private:
  void OnShowWindow(wxShowEvent& evento);
  void OnPaint(wxPaintEvent& evento);

  CVQTipWnd m_logica;
  wxWindow* m_pDono = nullptr;
  wxFont m_fonte;
};
