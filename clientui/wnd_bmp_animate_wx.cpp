#include "clientui/wnd_bmp_animate_wx.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

CWndBmpAnimateWx::CWndBmpAnimateWx() = default;

CWndBmpAnimateWx::~CWndBmpAnimateWx() {
  // The worker ends before the window: nothing is queued for it afterwards.
  m_animacao.Encerra();
}

bool CWndBmpAnimateWx::Cria(wxWindow* pPai, const wxRect& retangulo) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // the drawing covers the window
  if (!Create(pPai, wxID_ANY, retangulo.GetPosition(), retangulo.GetSize(), wxBORDER_NONE, "WNDBMPANIMATE"))
    return false;
  Hide();
  Bind(wxEVT_PAINT, &CWndBmpAnimateWx::OnPaint, this);
  m_bCriada = true;
  return true;
}

bool CWndBmpAnimateWx::SetImageList(std::unique_ptr<wxImageList> pLista) {
  m_pImagens = std::move(pLista);
  return m_pImagens != nullptr;
}

void CWndBmpAnimateWx::MostraQuadro(int) {
  // Called on the worker: the repaint is queued for the window's own thread.
  CallAfter([this] {
    Refresh(false);
    Update();
  });
}

void CWndBmpAnimateWx::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // The face colour under the frame's masked pixels, or alone without a frame.
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  dc.SetBrush(wxBrush(face));
  dc.SetPen(wxPen(face, 1));
  dc.DrawRectangle(GetClientRect());
  const int quadro = m_animacao.QuadroAtual();
  if (m_pImagens && quadro >= 0 && quadro < m_pImagens->GetImageCount())
    m_pImagens->Draw(quadro, dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
}
