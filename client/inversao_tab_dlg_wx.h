// CInversaoTabDlgWx: the managerial report dialog's window: a notebook with the
// "Contas" page (made anew at each opening, as its logic is) and the "Detalhes"
// page, the configuration button, OK and Cancel.
// REQUIRES: the logic outlives the window; COM on the user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/dialog.h>
#include <wx/notebook.h>

#include <functional>
#include <memory>

#include "client/inversao_dlg_tab2_wx.h"
#include "client/inversao_tab_dlg.h"
#include "clientui/dialogo_logico_wx.h"

class CComboPlanoAlternativoWx;
class CPedeContaExWx;

// The "Contas" page's window.
class CRelGerencialDlgWx : public wxPanel {
 public:
  CRelGerencialDlgWx(wxWindow* pai, CRelGerencialDlg& logica);
  ~CRelGerencialDlgWx() override;
  CControlesWx& Controles() { return *m_controles; }

 private:
  CRelGerencialDlg& m_logica;
  std::unique_ptr<CControlesWx> m_controles;
};

class CInversaoTabDlgWx : public wxDialog {
 public:
  CInversaoTabDlgWx(wxWindow* pai, CInversaoTabDlg& logica);
  ~CInversaoTabDlgWx() override;

  // Opens the dialog (both pages) and shows it modally; wxID_OK or wxID_CANCEL.
  int Executa();
  // The opening without showing: false when the dialog already ended (export mode).
  bool Abre();
  CRelGerencialDlgWx* Contas() const { return m_contas; }
  CInversaoDlgTab2Wx* Detalhes() const { return m_detalhes; }
  wxNotebook* Abas() const { return m_abas; }

 private:
  void Atualiza();
  void Ok();

  CInversaoTabDlg& m_logica;
  std::unique_ptr<CControlesWx> m_controles;
  wxNotebook* m_abas;
  CRelGerencialDlgWx* m_contas = nullptr;
  CInversaoDlgTab2Wx* m_detalhes;
};
