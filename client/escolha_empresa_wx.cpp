/*
 * Asks for a company and a user code in one modal window, built anew at each call, and registers
 * that function with the family code as a callback. The results are written only when the user
 * confirms with a row selected.
 */
#include "client/escolha_empresa_wx.h"

#include "clientui/wx_plataforma.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "clientui/superficie_texto_wx.h"
#include "family/vq_empresa.h"

bool EscolheEmpresa(const std::vector<std::string>& empresas, std::string* pEscolhida, WORD* piUsuario) {
  wxDialog dialogo(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, wxString::FromUTF8("Empresas"));
  auto* lista = new wxListBox(&dialogo, wxID_ANY, wxDefaultPosition, wxSize(320, 200));
  // Rows keep the vector's order, since the list isn't created as a sorted one, so the selected
  // row number is also the index into empresas.
  for (const auto& e : empresas) lista->Append(TextoWx(e));
  if (!empresas.empty()) lista->SetSelection(0);
  // The limits 1 to 65535 keep the value within a WORD, so the cast below loses nothing.
  auto* usuario = new wxSpinCtrl(&dialogo, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 65535, 1);

  auto* coluna = new wxBoxSizer(wxVERTICAL);
  coluna->Add(new wxStaticText(&dialogo, wxID_ANY, wxString::FromUTF8("Empresa:")), 0, wxALL, 8);
  coluna->Add(lista, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* linha = new wxBoxSizer(wxHORIZONTAL);
  linha->Add(new wxStaticText(&dialogo, wxID_ANY, wxString::FromUTF8("Usuário:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  linha->Add(usuario, 0);
  coluna->Add(linha, 0, wxALL, 8);
  coluna->Add(dialogo.CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  dialogo.SetSizerAndFit(coluna);
  lista->Bind(wxEVT_LISTBOX_DCLICK, [&](wxCommandEvent&) { dialogo.EndModal(wxID_OK); });

  // With an empty list even OK ends here with false, and both outputs keep their values.
  if (dialogo.ShowModal() != wxID_OK || lista->GetSelection() == wxNOT_FOUND) return false;
  *pEscolhida = empresas[static_cast<std::size_t>(lista->GetSelection())];
  *piUsuario = static_cast<WORD>(usuario->GetValue());
  return true;
}

void InstalaEscolhaEmpresa() { vq::family::SetCompanyChooser(EscolheEmpresa); }
