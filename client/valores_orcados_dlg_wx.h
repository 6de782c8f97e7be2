// CValoresOrcadosDlgWx: the window of the budgeted/realised values dialog: the
// accounting and managerial accounts (edits whose text the account pickers read,
// each with the account's description beside it), the first month (the control
// library's date edit), the balance grid, OK (the query) and Cancelar. F1 asks the
// context help of the control that has the focus.
// REQUIRES: the logic outlives the window; InicializaGrid ran; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/valores_orcados_dlg.h"
#include "clientui/vq_enter_wx.h"
#include "family/controls/vq_edit_data_wx.h"
#include "family/controls/vq_browser_wnd_wx.h"

class CValoresOrcadosDlgWx : public wxDialog {
 public:
  CValoresOrcadosDlgWx(wxWindow* pai, CValoresOrcadosDlg& logica);
  ~CValoresOrcadosDlgWx() override;

  // Shows the dialog modally until it is closed; IDCANCEL.
  int DoModal();
  // What OK does: the query, then the descriptions, the grid and the focus again.
  void Consulta();

  wxTextCtrl* ContaContabil() const { return m_pContabil; }
  wxTextCtrl* ContaGerencial() const { return m_pGerencial; }
  CVQEditDataWx* MesAno() const { return m_pMesAno; }
  CVQBrowserWndWx* Grid() const { return m_pGrid; }
  wxStaticText* Descricao(int iIdStatic) const {
    return iIdStatic == IDC_DESCRICAO_CONTABIL ? m_pDescricaoContabil : m_pDescricaoGerencial;
  }

 private:
  wxTextCtrl* Conta(int id, CPedeContaEx& conta, int iIdStatic);
  void MostraDescricoes();
  void AplicaFoco();

  CValoresOrcadosDlg& m_logica;
  CJanelasEnterWx m_janelas;
  wxTextCtrl* m_pContabil = nullptr;
  wxTextCtrl* m_pGerencial = nullptr;
  wxStaticText* m_pDescricaoContabil = nullptr;
  wxStaticText* m_pDescricaoGerencial = nullptr;
  CVQEditDataWx* m_pMesAno = nullptr;
  CVQBrowserWndWx* m_pGrid = nullptr;
};
