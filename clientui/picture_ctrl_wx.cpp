/*
 * Puts on the screen what a CPictureCtrl holds. Each loader lets m_dados fetch and check the bytes
 * and passes the outcome to Conclui, which decodes them into m_bmpFluxo and repaints. OnPaint then
 * draws the static bitmap or, in the owner-drawn style, leaves the work to DesenhaItem. Create
 * must have run first, as it sets the style and binds the paint handler.
 */
#include "clientui/picture_ctrl_wx.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

void InicializaLeitoresImagem() {
  // The initialiser of a function's static runs only on the first call, which keeps the handlers
  // from being registered again.
  static bool prontos = [] {
    wxInitAllImageHandlers();
    return true;
  }();
  (void)prontos;
}

wxImage ImagemDeBytes(std::span<const BYTE> bytes) {
  InicializaLeitoresImagem();
  if (bytes.empty()) return wxImage();
  wxLogNull semMensagens;  // a picture that cannot be read is an answer, not a message
  // The stream reads the caller's bytes in place, so they must stay valid until LoadFile is done.
  wxMemoryInputStream fluxo(bytes.data(), bytes.size());
  wxImage imagem;
  if (!imagem.LoadFile(fluxo, wxBITMAP_TYPE_ANY)) return wxImage();
  return imagem;
}

bool DecodificaImagemWx(std::span<const BYTE> bytes) { return ImagemDeBytes(bytes).IsOk(); }

// The check on loading and the decoding in Conclui share ImagemDeBytes, so what m_dados accepts
// can also be drawn.
CPictureCtrlWx::CPictureCtrlWx() : m_dados(DecodificaImagemWx) {}

bool CPictureCtrlWx::Create(wxWindow* pPai, wxWindowID id, const wxPoint& pos, const wxSize& tamanho, Estilo estilo) {
  m_estilo = estilo;
  if (!wxWindow::Create(pPai, id, pos, tamanho, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) return false;
  // wxAutoBufferedPaintDC needs this style, under which OnPaint must fill the whole background
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CPictureCtrlWx::OnPaint, this);
  return true;
}

void CPictureCtrlWx::LiberaImagem() {
  m_dados.LiberaImagem();
  m_bmpFluxo = wxBitmap();
}

BOOL CPictureCtrlWx::Conclui(BOOL bCarregou, bool bParaEstatico) {
  // Dropped before the outcome is looked at: a failed load has already emptied m_dados, and the
  // old bitmap must not outlast its bytes.
  m_bmpFluxo = wxBitmap();
  if (!bCarregou) return FALSE;
  wxImage imagem = ImagemDeBytes(m_dados.Fluxo());
  m_bmpFluxo = wxBitmap(imagem);
  // Only the resource loader passes true; the other sources leave the static bitmap as it was.
  if (bParaEstatico && m_estilo == Estilo::kBitmap) {
    m_bmpEstatico = m_bmpFluxo;
    SetSize(m_bmpEstatico.GetSize());
  }
  Refresh(true);
  // Paints at once instead of waiting for the event loop.
  Update();
  return TRUE;
}

BOOL CPictureCtrlWx::CarregaDeRecurso(UINT iId, const std::string& tipo) {
  return Conclui(m_dados.CarregaDeRecurso(iId, tipo), true);
}
BOOL CPictureCtrlWx::CarregaDeStream(std::istream* pStream) { return Conclui(m_dados.CarregaDeStream(pStream), false); }
BOOL CPictureCtrlWx::CarregaDeMemoria(const void* pDados, std::size_t iTamanho) {
  return Conclui(m_dados.CarregaDeMemoria(pDados, iTamanho), false);
}
BOOL CPictureCtrlWx::CarregaDeArquivo(const std::string& caminho) {
  return Conclui(m_dados.CarregaDeArquivo(caminho), false);
}

void CPictureCtrlWx::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
  dc.Clear();
  if (m_estilo == Estilo::kDonoDesenha) {
    DesenhaItem(dc);
  } else if (m_bmpEstatico.IsOk()) {
    dc.DrawBitmap(m_bmpEstatico, 0, 0, true);
  }
}

void CPictureCtrlWx::DesenhaItem(wxDC& dc) {
  if (!m_dados.Carregada() || !m_bmpFluxo.IsOk()) return;
  wxImage imagem = m_bmpFluxo.ConvertToImage();
  const int iw = imagem.GetWidth(), ih = imagem.GetHeight();
  if (m_dados.GetAjusta()) {
    // Resizing only on a difference lets this settle: a new size brings another paint, which then
    // finds the sizes equal.
    if (GetParent() && GetParent()->GetClientSize() != wxSize(iw, ih)) GetParent()->SetClientSize(iw, ih);
    if (GetPosition() != wxPoint(0, 0) || GetSize() != wxSize(iw, ih)) SetSize(0, 0, iw, ih);
    wxSize cliente = GetClientSize();
    // Once the control has the picture's size, the scale is 1; it differs only if the window did
    // not take that size.
    TAMANHO_IMAGEM t = TamanhoAjustado(iw, ih, cliente.x, cliente.y);
    if (t.largura > 0 && t.altura > 0)
      dc.DrawBitmap(wxBitmap(imagem.Scale(t.largura, t.altura, wxIMAGE_QUALITY_HIGH)), 0, 0, true);
  } else {
    wxSize cliente = GetClientSize();
    // Scale needs sides above zero. The proportions are not kept here: a 200 x 100 picture fills a
    // 100 x 100 area.
    if (cliente.x > 0 && cliente.y > 0)
      dc.DrawBitmap(wxBitmap(imagem.Scale(cliente.x, cliente.y, wxIMAGE_QUALITY_HIGH)), 0, 0, true);
  }
}
