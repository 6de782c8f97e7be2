/*
 * Builds the form panel and links frame, document and picture. Cria must succeed before
 * OnInitialUpdate, which uses m_pFrame without a check. Keys come in through the char hook bound
 * in Cria, and Enter goes from OnTecla to OnOK.
 */
#include "client/orcamento_form_wx.h"

#include <wx/utils.h>

#include "client/main_frame_wx.h"
#include "client/orcamento_doc.h"
#include "client/recursos_vekgui.h"

bool COrcamentoFormWx::Cria(CMainFrameWx* pFrame) {
  m_pFrame = pFrame;
  if (!Create(pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)) return false;
  SetSize(ConvertDialogToPixels(wxSize(375, 192)));
  if (!m_imagem.Create(this, IDC_IMAGEM_FUNDO, ConvertDialogToPixels(wxPoint(13, 14)),
                       ConvertDialogToPixels(wxSize(15, 13))))
    return false;
  Bind(wxEVT_CHAR_HOOK, &COrcamentoFormWx::OnTecla, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    // Skip lets other handlers see the colour change too.
    e.Skip();
    CarregaImagemFundo();
  });
  return true;
}

void COrcamentoFormWx::OnInitialUpdate(COrcamentoDoc* pDoc) {
  m_pDoc = pDoc;
  const wxSize tamanho = GetSize();  // before the frame lays the form out
  m_pFrame->SetFormulario(this);
  m_pFrame->AjustaAoFormulario(tamanho);
  CarregaImagemFundo();
  m_pFrame->SetUsuarioEmpresa(pDoc->LeNomeUsuario(), pDoc->GetEmpresa());
}

BOOL COrcamentoFormWx::CarregaImagemFundo() { return m_imagem.CarregaDeRecurso(kIdImagemFundo, kTipoImagemFundo); }

void COrcamentoFormWx::OnOK() {
  wxWindow* pFoco = wxWindow::FindFocus();
  int id = pFoco ? pFoco->GetId() : 0;
  // Without a focused window the id is 0, which AvancaComEnter accepts, so pFoco is tested again
  // before Navigate.
  if (m_pDoc && AvancaComEnter(m_pDoc->m_bTestarEnter, id, wxGetMouseState().LeftIsDown()) && pFoco)
    pFoco->Navigate();
}

void COrcamentoFormWx::OnTecla(wxKeyEvent& evento) {
  switch (evento.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      OnOK();
      return;
    case WXK_ESCAPE:
      return;  // Esc does nothing in the form
    default:
      // Without Skip the hook would swallow the key before the focused control got it.
      evento.Skip();
  }
}
