// MultiploRelacionamentoWx: the window of the multiple-relationships dialog over
// its logic: the list of relationships, "Todos", OK and Cancel.
// REQUIRES: the logic outlives the window; COM on the user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/dialog.h>

#include <memory>

#include "client/multiplo_relacionamento.h"
#include "clientui/dialogo_logico_wx.h"
#include "clientui/vq_list_ctrl_wx.h"

class MultiploRelacionamentoWx : public wxDialog {
 public:
  MultiploRelacionamentoWx(wxWindow* pai, MultiploRelacionamento& logica);
  ~MultiploRelacionamentoWx() override;

  // Opens the logic and shows the window modally; true after OK.
  bool Executa();
  CVQListCtrlWx* Lista() const { return m_lista; }

 private:
  MultiploRelacionamento& m_logica;
  std::unique_ptr<CControlesWx> m_controles;
  CVQListCtrlWx* m_lista;
};
