/*
 * Keeps the text control and its date logic in step: typing writes into the logic, and Atualiza
 * copies the logic's text back.
 */
#include "family/controls/vq_edit_data_wx.h"

#include "platform/text_encoding.h"

CVQEditDataWx::CVQEditDataWx(wxWindow* pai, int id, CVQEditData& dados)
    : wxTextCtrl(pai, id, wxEmptyString, wxDefaultPosition, wxSize(100, -1)), m_dados(dados) {
  // The format is read once, so it must be set before the window is built.
  SetMaxLength(dados.GetFormato() == kFormatoDia ? 10 : 7);
  Atualiza();
  Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    m_dados.SetTexto(vq::platform::Cp1252FromUtf8(GetValue().utf8_string()));
    e.Skip();
  });
}

void CVQEditDataWx::Atualiza() {
  // ChangeValue sends no wxEVT_TEXT, so showing the text does not write it back.
  ChangeValue(wxString::FromUTF8(vq::platform::Utf8FromCp1252(m_dados.GetTexto())));
}
