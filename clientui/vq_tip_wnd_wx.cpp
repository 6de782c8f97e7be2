/*
 * Connects the tip's logic to a real window. Cria must come first: it chooses the parent, creates
 * the window hidden and binds the show and paint handlers. From then on, each showing recomputes
 * the rectangle from the control's current text and position, and showing or hiding applies the
 * logic's effects to the parent and the control. Painting wraps the text again with the same
 * routine instead of keeping the lines.
 */
#include "clientui/vq_tip_wnd_wx.h"

#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/textentry.h>

#include "clientui/superficie_texto_wx.h"

namespace {

// The right and bottom of a wxRect are the last pixels inside, while those of RETANGULO_DICA are
// one past: x 20 with width 150 gives 169, so right becomes 170.
RETANGULO_DICA Dica(const wxRect& r) { return {r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1}; }

wxRect Wx(const RETANGULO_DICA& r) { return wxRect(r.left, r.top, r.Largura(), r.Altura()); }

// The control's rectangle in the client coordinates of `pai`.
wxRect RetanguloEm(wxWindow* controle, wxWindow* pai) {
  // Goes through screen coordinates because the control need not be a direct child of pai, as with
  // one on a notebook page.
  const wxRect tela = controle->GetScreenRect();
  return wxRect(pai->ScreenToClient(tela.GetPosition()), tela.GetSize());
}

}  // namespace

CVQTipWndWx::CVQTipWndWx() : m_fonte(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)) {}

bool CVQTipWndWx::Cria(wxWindow* pPai, wxWindow* pDono) {
  if (pPai->GetParent() && dynamic_cast<wxBookCtrlBase*>(pPai->GetParent()) && pPai->GetParent()->GetParent())
    pPai = pPai->GetParent()->GetParent();
  m_pDono = pDono;
  const wxRect lugar = RetanguloEm(pDono, pPai);
  if (!Create(pPai, wxID_ANY, lugar.GetPosition(), lugar.GetSize(), wxBORDER_SIMPLE, "VQ_TOOLTIP_WND")) return false;
  // Hidden before the show handler is bound, so this first hide does not touch the control or the
  // parent's style.
  Hide();
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  SetFont(m_fonte);
  SetSize(lugar.GetSize());
  // Uses pPai as possibly replaced above, since that is the window whose style OnShowWindow
  // changes.
  m_logica.Cria((pPai->GetWindowStyleFlag() & wxCLIP_CHILDREN) != 0);
  Bind(wxEVT_SHOW, &CVQTipWndWx::OnShowWindow, this);
  Bind(wxEVT_PAINT, &CVQTipWndWx::OnPaint, this);
  return true;
}

std::string CVQTipWndWx::TextoDono() const {
  if (!m_pDono) return "";
  // What the user sees in a text entry is its value, not its label.
  if (auto* entrada = dynamic_cast<wxTextEntry*>(m_pDono)) return TextoCp1252(entrada->GetValue());
  return TextoCp1252(m_pDono->GetLabel());
}

wxRect CVQTipWndWx::CalculaRetangulo() {
  wxWindow* pai = GetParent();
  wxClientDC dc(this);
  dc.SetFont(m_fonte);
  const int alturaLinha = dc.GetCharHeight();
  const wxSize cliente = pai->GetClientSize();
  const RETANGULO_DICA r = CVQTipWnd::CalculaRetangulo(
      TextoDono(), RETANGULO_DICA{0, 0, cliente.GetWidth(), cliente.GetHeight()}, Dica(RetanguloEm(m_pDono, pai)),
      alturaLinha, [&](std::string_view t) { return dc.GetTextExtent(TextoWx(t)).GetWidth(); });
  return Wx(r);
}

void CVQTipWndWx::OnShowWindow(wxShowEvent& evento) {
  evento.Skip();
  if (!m_pDono) return;
  const bool mostrada = evento.IsShown();
  if (mostrada) SetSize(CalculaRetangulo());
  const CVQTipWnd::Efeitos efeitos = m_logica.OnShowWindow(mostrada);
  if (efeitos.bMudaRecorte) {
    wxWindow* pai = GetParent();
    // Read afresh at each change, so that only the clipping bit differs and other style bits
    // survive.
    const long estilo = pai->GetWindowStyleFlag();
    pai->SetWindowStyleFlag(efeitos.bPaiRecortaFilhos ? estilo | wxCLIP_CHILDREN : estilo & ~wxCLIP_CHILDREN);
  }
  m_pDono->Show(efeitos.bMostraDono);
  // Puts the tip above its sibling windows, which may overlap the same area.
  if (mostrada) Raise();
}

void CVQTipWndWx::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetFont(m_fonte);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The system's tooltip text colour goes with its tooltip background (black on
  // the platform's light yellow; light on a desktop whose tips are dark).
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  const wxSize cliente = GetClientSize();
  // The same lines the rectangle was computed for, from (1, 1).
  const int largura = cliente.GetWidth();
  int y = 1;
  for (const std::string& linha :
       CVQTipWnd::Linhas(TextoDono(), largura, [&](std::string_view t) { return dc.GetTextExtent(TextoWx(t)).GetWidth(); })) {
    dc.DrawText(TextoWx(linha), 1, y);
    y += dc.GetCharHeight();
  }
}
