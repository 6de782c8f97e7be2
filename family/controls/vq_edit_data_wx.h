// CVQEditDataWx: the date edit's window, a text control that keeps its CVQEditData
// in step with what the user types (and shows what the logic holds).
// REQUIRES: the logic object outlives the window.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/textctrl.h>

#include "family/controls/vq_edit_data.h"

class CVQEditDataWx : public wxTextCtrl {
 public:
  CVQEditDataWx(wxWindow* pai, int id, CVQEditData& dados);
  // Shows the logic's text again.
  void Atualiza();

 private:
  CVQEditData& m_dados;
};
