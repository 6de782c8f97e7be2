/*
 * Builds the page from native controls and copies its state to and from a CPropriedadesData held
 * by reference. Mostra pushes the logic's radio index and check flag into the controls and Salva
 * pulls them back. Clicks alone do not reach the logic, so Salva has to run before the logic
 * stores anything.
 */
#include "client/propriedades_data_wx.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "clientui/superficie_texto_wx.h"

CPropriedadesDataWx::CPropriedadesDataWx(wxWindow* pai, CPropriedadesData& logica)
    : wxPanel(pai, IDD_PROPRIEDADES_DATA), m_logica(logica) {
  auto* grupo = new wxStaticBoxSizer(wxVERTICAL, this, TextoWx("Formato de Datas nos Relat\xF3rios"));
  // wxRB_GROUP starts the group; the next radio button, created without it, joins it, which makes
  // the two exclusive.
  m_pDois = new wxRadioButton(grupo->GetStaticBox(), IDC_DATA_DOIS_DIGITOS, TextoWx("Dois D\xEDgitos (DD/MM/AA)"),
                              wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pQuatro = new wxRadioButton(grupo->GetStaticBox(), IDC_DATA_QUATRO_DIGITOS, TextoWx("Quatro D\xEDgitos (DD/MM/AAAA)"));
  grupo->Add(m_pDois, 0, wxALL, 4);
  grupo->Add(m_pQuatro, 0, wxALL, 4);
  m_pManter = new wxCheckBox(this, IDC_MANTER_TELA_RELATORIO, TextoWx("Manter tela de relat\xF3rio ativa"));
  auto* coluna = new wxBoxSizer(wxVERTICAL);
  coluna->Add(grupo, 0, wxEXPAND | wxALL, 8);
  coluna->Add(m_pManter, 0, wxALL, 8);
  SetSizer(coluna);
  // The page keeps Enter and Esc to itself: they do not end the dialog.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    switch (e.GetKeyCode()) {
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
        m_logica.OnOK();
        break;
      case WXK_ESCAPE:
        m_logica.OnCancel();
        break;
      default:
        // Without Skip the other keys would be swallowed here and typing or Tab would stop
        // working.
        e.Skip();
        break;
    }
  });
}

void CPropriedadesDataWx::Mostra() {
  const int radio = m_logica.GetRadioFormato();
  m_pDois->SetValue(radio == 0);
  m_pQuatro->SetValue(radio == 1);
  m_pManter->SetValue(m_logica.GetManterTela());
}

void CPropriedadesDataWx::Salva() {
  // With neither button checked the logic gets -1, its value for no choice.
  m_logica.SetRadioFormato(m_pQuatro->GetValue() ? 1 : m_pDois->GetValue() ? 0 : -1);
  m_logica.SetManterTela(m_pManter->GetValue());
}
