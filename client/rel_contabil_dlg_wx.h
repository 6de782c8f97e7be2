// CRelContabilDlgWx: the window of the accounting/financial report dialog over its
// logic (CRelContabilDlg): the controls of the template, laid out by sizers.
// Opening it runs the logic's opening; OK runs the logic's OnOK and the window
// ends when the logic ends the dialog.
// REQUIRES: the logic outlives the window; COM on the user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/dialog.h>

#include <functional>
#include <memory>

#include "client/rel_contabil_dlg.h"
#include "clientui/dialogo_logico_wx.h"

class CComboPlanoAlternativoWx;
class CPedeContaExWx;

class CRelContabilDlgWx : public wxDialog {
 public:
  CRelContabilDlgWx(wxWindow* pai, CRelContabilDlg& logica);
  ~CRelContabilDlgWx() override;

  // Runs the logic's opening and shows the window modally; wxID_OK or wxID_CANCEL.
  int Executa();
  CControlesWx& Controles() { return *m_controles; }
  CPedeContaExWx* Conta() const { return m_conta; }

 private:
  void Constroi();
  void Ok();

  CRelContabilDlg& m_logica;
  std::unique_ptr<CControlesWx> m_controles;
  CPedeContaExWx* m_conta = nullptr;
  CComboPlanoAlternativoWx* m_plano = nullptr;
};
