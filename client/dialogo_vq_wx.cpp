/*
 * Builds the dialogs' button row and sends both help events through one search. The search climbs
 * from the window where help was asked to the first one whose id lies between 1000 and 32767, then
 * hands that id and window to CInversaoDlgTab2::OnHelpInfo.
 */
#include "client/dialogo_vq_wx.h"

#include <wx/button.h>

#include "client/inversao_dlg_tab2.h"

namespace {

// The dialogs' control ids (resource ids from here up); the toolkit's own windows
// inside a control have automatic ids.
constexpr int kMenorIdControle = 1000;
constexpr int kMaiorIdControle = 32767;

void PedeAjudaContexto(wxWindow* pAlvo, wxWindow* pDialogo) {
  while (pAlvo && pAlvo != pDialogo && (pAlvo->GetId() < kMenorIdControle || pAlvo->GetId() > kMaiorIdControle))
    pAlvo = pAlvo->GetParent();
  // Reaching the dialog itself, or having no window to start from because nothing has the focus,
  // asks for no help.
  if (!pAlvo || pAlvo == pDialogo) return;
  HELPINFO hi;
  hi.iCtrlId = pAlvo->GetId();
  hi.hItemHandle = pAlvo;
  CInversaoDlgTab2::OnHelpInfo(&hi);
}

}  // namespace

wxSizer* CriaBotoesOkCancelar(wxWindow* pDialogo) {
  auto* botoes = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(pDialogo, wxID_OK, "OK");
  ok->SetDefault();
  botoes->AddButton(ok);
  botoes->AddButton(new wxButton(pDialogo, wxID_CANCEL, "Cancelar"));
  botoes->Realize();
  return botoes;
}

void LigaAjudaContexto(wxWindow* pDialogo) {
  pDialogo->Bind(wxEVT_CHAR_HOOK, [pDialogo](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_F1) {
      PedeAjudaContexto(wxWindow::FindFocus(), pDialogo);
      return;
    }
    // Other keys must go on, or the dialog would swallow typing and navigation.
    e.Skip();
  });
  pDialogo->Bind(wxEVT_HELP, [pDialogo](wxHelpEvent& e) {
    PedeAjudaContexto(dynamic_cast<wxWindow*>(e.GetEventObject()), pDialogo);
  });
}
