// CInversaoDlgTab2Wx: the "Detalhes" page's window over its logic: the level
// list with its mark buttons, the sign style and the list options.
// REQUIRES: the logic outlives the window.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/panel.h>

#include <memory>

#include "client/inversao_dlg_tab2.h"
#include "clientui/dialogo_logico_wx.h"
#include "clientui/vq_list_ctrl_wx.h"

class CInversaoDlgTab2Wx : public wxPanel {
 public:
  CInversaoDlgTab2Wx(wxWindow* pai, CInversaoDlgTab2& logica);
  ~CInversaoDlgTab2Wx() override;

  void Atualiza();
  CControlesWx& Controles() { return *m_controles; }

 private:
  CInversaoDlgTab2& m_logica;
  std::unique_ptr<CControlesWx> m_controles;
  CVQListCtrlWx* m_lista;
};
