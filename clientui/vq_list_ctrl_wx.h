// CVQListCtrlWx: the thin view of a CVQListCtrl: a column header and a body whose
// rows the logic draws (DrawItem) on the toolkit's device context. Clicks, double
// clicks, keys and focus changes go to the logic; a double click is handed to the
// owner (the list's NM_DBLCLK).
// REQUIRES: the logic outlives the view; user-interface thread only.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/headerctrl.h>
#include <wx/panel.h>
#include <wx/vscroll.h>

#include <functional>

#include "clientui/vq_list_ctrl.h"

class CVQListCtrlWx : public wxPanel {
 public:
  CVQListCtrlWx(wxWindow* pai, int id, CVQListCtrl& lista, const wxSize& tamanho);

  // Shows the logic's columns and rows again.
  void Atualiza();
  std::function<void()> m_aoDuploClique;
  CVQListCtrl& Logica() { return m_lista; }

 private:
  class Corpo;
  CVQListCtrl& m_lista;
  wxHeaderCtrlSimple* m_cabecalho;
  Corpo* m_corpo;
  int m_iColunas = -1;
};
