// CComboPlanoAlternativoWx: the alternative-chart combo's window: position 0 is
// "(nenhum)", then the company's alternative charts; a change of selection goes to
// the logic and then to the dialog's handler.
// REQUIRES: the logic outlives the window; user-interface thread only.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/choice.h>

#include <functional>

#include "family/controls/combo_plano_alternativo.h"

class CComboPlanoAlternativoWx : public wxChoice {
 public:
  CComboPlanoAlternativoWx(wxWindow* pai, int id, CComboPlanoAlternativo& logica);

  // The logic's texts and position again.
  void Atualiza();
  std::function<void()> m_aoMudar;

 private:
  CComboPlanoAlternativo& m_logica;
};
