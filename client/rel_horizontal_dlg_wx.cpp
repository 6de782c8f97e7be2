/*
 * Shows the month-range dialog with wxWidgets on top of the logic object m_logica. DoModal lets
 * the logic fill its edits, builds controls bound to those same edits and runs the modal loop,
 * where OK goes through the logic's OnOK. The confirmed months stay in the logic, so GetPeriodo
 * still answers after the window is gone.
 */
#include "client/rel_horizontal_dlg_wx.h"

#include "clientui/wx_plataforma.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "clientui/superficie_texto_wx.h"
#include "family/controls/gera_configuracao_wx.h"
#include "family/controls/vq_edit_data_wx.h"

namespace {

// One hook for the whole process: it stays set for later dialogs until it is replaced, and an
// empty function turns it off.
std::function<void(wxDialog&)>& AoMostrar() {
  static std::function<void(wxDialog&)> f;
  return f;
}

}  // namespace

void CRelHorizontalDlgWx::DefineAoMostrar(std::function<void(wxDialog&)> aoMostrar) {
  AoMostrar() = std::move(aoMostrar);
}

INT_PTR CRelHorizontalDlgWx::DoModal() {
  // Comes before the controls are built, so that they are made over edits that already have their
  // values.
  const bool bConfirma = m_logica.OnInitDialog();
  // The dialog is on the stack. The controls made with new belong to their parent windows, and the
  // sizers to the dialog once SetSizerAndFit has run, so nothing is deleted here.
  wxDialog dialogo(nullptr, IDD_REL_HORIZONTAL, TextoWx(m_logica.Caption()), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE, kNomeDialogoRelHorizontal);
  auto* coluna = new wxBoxSizer(wxVERTICAL);
  auto* grupo = new wxStaticBoxSizer(wxVERTICAL, &dialogo, wxString::FromUTF8("Período do orçamento"));
  auto* grade = new wxFlexGridSizer(2, 6, 6);
  auto* inicial = new CVQEditDataWx(grupo->GetStaticBox(), IDC_DATA_INICIAL, m_logica.Edit(IDC_DATA_INICIAL));
  auto* final = new CVQEditDataWx(grupo->GetStaticBox(), IDC_DATA_FINAL, m_logica.Edit(IDC_DATA_FINAL));
  grade->Add(new wxStaticText(grupo->GetStaticBox(), wxID_ANY, "Inicial:"), 0, wxALIGN_CENTER_VERTICAL);
  grade->Add(inicial);
  grade->Add(new wxStaticText(grupo->GetStaticBox(), wxID_ANY, "Final:"), 0, wxALIGN_CENTER_VERTICAL);
  grade->Add(final);
  grupo->Add(grade, 0, wxALL, 8);
  coluna->Add(grupo, 0, wxEXPAND | wxALL, 8);
  auto* botoes = new wxBoxSizer(wxHORIZONTAL);
  botoes->Add(new VQAE::CGenerateCfgFileBtn(&dialogo, IDC_GERA_CONFIGURACAO,
                                            [this](VQAE::CCfgFileGenerator& g) { return m_logica.OnGenerateCfgFile(g); }),
              0, wxRIGHT, 16);
  auto* ok = new wxButton(&dialogo, wxID_OK, "OK");
  botoes->Add(ok, 0, wxRIGHT, 6);
  botoes->Add(new wxButton(&dialogo, wxID_CANCEL, "Cancelar"));
  coluna->Add(botoes, 0, wxALIGN_RIGHT | wxALL, 8);
  dialogo.SetSizerAndFit(coluna);
  ok->SetDefault();

  // Captures the locals by reference, which holds because ShowModal returns before they go out of
  // scope.
  auto confirma = [&] {
    if (m_logica.OnOK()) {
      dialogo.EndModal(IDOK);
      return;
    }
    if (bConfirma) {
      dialogo.EndModal(IDCANCEL);
      return;
    }
    (m_logica.Foco() == IDC_DATA_FINAL ? final : inicial)->SetFocus();
  };
  dialogo.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { confirma(); }, wxID_OK);
  dialogo.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { dialogo.EndModal(IDCANCEL); }, wxID_CANCEL);
  dialogo.Bind(wxEVT_INIT_DIALOG, [&](wxInitDialogEvent& e) {
    e.Skip();
    // EndModal needs a running modal loop, so the confirmation is queued for it instead of being
    // called here. It is queued ahead of the test hook.
    if (bConfirma) dialogo.CallAfter(confirma);
    if (AoMostrar()) dialogo.CallAfter([&] { AoMostrar()(dialogo); });
  });
  int resultado = dialogo.ShowModal();
  // Any other way of ending the dialog counts as Cancel.
  return resultado == IDOK ? IDOK : IDCANCEL;
}
