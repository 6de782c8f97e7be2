// CPedeContaExWx: the account picker's window: an edit for the classification or
// short code (its id is the control's id) and a button that lists the chart's
// accepted accounts to choose from. The dialog that holds it reads the edit and
// runs its own handler when the edit loses the focus or an account was chosen.
// REQUIRES: the logic outlives the window; user-interface thread only.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <functional>

#include "family/controls/pede_conta_ex.h"

class CPedeContaExWx : public wxPanel {
 public:
  CPedeContaExWx(wxWindow* pai, int id, CPedeContaEx& logica, int largura = 140);

  wxTextCtrl* Edit() const { return m_edit; }
  wxButton* Botao() const { return m_botao; }
  // After an account was chosen from the list (the edit already shows it).
  std::function<void()> m_aoEscolher;

 private:
  void Escolhe();

  CPedeContaEx& m_logica;
  wxTextCtrl* m_edit;
  wxButton* m_botao;
};
