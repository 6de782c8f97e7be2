/*
 * Puts an edit and a "..." button in a panel over the picker's logic. The button lists the
 * accounts the logic accepts. The choice goes back to the logic as a chart position, and the edit
 * then shows the text the logic holds.
 */
#include "family/controls/pede_conta_ex_wx.h"

#include <wx/choicdlg.h>
#include <wx/sizer.h>

#include "platform/text_encoding.h"

namespace {
wxString Wx(const std::string& cp1252) { return wxString::FromUTF8(vq::platform::Utf8FromCp1252(cp1252)); }
}  // namespace

CPedeContaExWx::CPedeContaExWx(wxWindow* pai, int id, CPedeContaEx& logica, int largura)
    : wxPanel(pai, wxID_ANY), m_logica(logica) {
  m_edit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(largura, -1));
  m_botao = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  m_botao->SetToolTip(wxString::FromUTF8("Escolher a conta na lista"));
  auto* s = new wxBoxSizer(wxHORIZONTAL);
  s->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL);
  s->Add(m_botao, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
  SetSizer(s);
  m_botao->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Escolhe(); });
}

void CPedeContaExWx::Escolhe() {
  const auto& contas = m_logica.Contas();
  wxArrayString textos;
  for (const _RegContaPS& c : contas) {
    const std::string classificacao(c.szClassificacao, strnlen(c.szClassificacao, sizeof c.szClassificacao));
    const std::string nome(c.szNome, strnlen(c.szNome, sizeof c.szNome));
    textos.Add(Wx(classificacao + "   " + nome));
  }
  wxSingleChoiceDialog dlg(this, wxString::FromUTF8("Contas do plano"), wxString::FromUTF8("Escolha a conta"), textos);
  // Positions count from 1 and list entries from 0: position 6 preselects entry 5, and position 0
  // (no account) becomes -1, so no entry is set.
  const int atual = static_cast<int>(m_logica.GetPosicao()) - 1;
  if (atual >= 0) dlg.SetSelection(atual);
  if (dlg.ShowModal() != wxID_OK) return;
  m_logica.SetPosicao(static_cast<unsigned>(dlg.GetSelection() + 1));
  // ChangeValue sends no text event, so m_aoEscolher alone tells the owner of the choice; it runs
  // last, when logic and edit already agree.
  m_edit->ChangeValue(Wx(m_logica.GetTexto()));
  if (m_aoEscolher) m_aoEscolher();
}
