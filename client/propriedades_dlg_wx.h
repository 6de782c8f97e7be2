// CPropriedadesDlgWx: the window of the properties dialog: the tab control with the
// page "Gerais" (CPropriedadesDataWx), OK and Cancelar. It opens the logic
// (CPropriedadesDlg::OnInitDialog), shows the page's state, and on OK hands the
// controls back to the logic, which writes the record.
// REQUIRES: the logic outlives the window; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/dialog.h>
#include <wx/notebook.h>

#include "client/propriedades_data_wx.h"
#include "client/propriedades_dlg.h"

class CPropriedadesDlgWx : public wxDialog {
 public:
  CPropriedadesDlgWx(wxWindow* pai, CPropriedadesDlg& logica);

  // Shows the dialog modally; the logic's result (IDOK or IDCANCEL).
  int DoModal();
  CPropriedadesDataWx* Pagina() const { return m_pPagina; }

 private:
  void OnOK(wxCommandEvent& evento);
  void OnCancelar(wxCommandEvent& evento);

  CPropriedadesDlg& m_logica;
  wxNotebook* m_pAbas = nullptr;
  CPropriedadesDataWx* m_pPagina = nullptr;
};
