/*
 * Mirrors the logic object's texts and position in a choice control. The user's changes go to the
 * logic, and Atualiza brings the logic's state back to the screen.
 */
#include "family/controls/combo_plano_alternativo_wx.h"

#include "platform/text_encoding.h"

CComboPlanoAlternativoWx::CComboPlanoAlternativoWx(wxWindow* pai, int id, CComboPlanoAlternativo& logica)
    : wxChoice(pai, id, wxDefaultPosition, wxSize(220, -1)), m_logica(logica) {
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // The logic is updated first, so the dialog's handler already reads the new position.
    m_logica.SetCurSel(GetSelection());
    if (m_aoMudar) m_aoMudar();
  });
  Atualiza();
}

void CComboPlanoAlternativoWx::Atualiza() {
  if (static_cast<int>(GetCount()) != m_logica.GetCount()) {
    Clear();
    for (int i = 0; i < m_logica.GetCount(); ++i) {
      const std::string& t = m_logica.Textos()[static_cast<std::size_t>(i)];
      Append(i == 0 ? wxString::FromUTF8("(nenhum)") : wxString::FromUTF8(vq::platform::Utf8FromCp1252(t)));
    }
  }
  // Clear also drops the selection, so it is set again after a refill. SetSelection sends no
  // choice event, so this does not call the handler.
  if (GetSelection() != m_logica.GetCurSel()) SetSelection(m_logica.GetCurSel());
}
