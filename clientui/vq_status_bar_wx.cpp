/*
 * Puts a CVQStatusBar model on the screen as a toolkit status bar. The model decides panes, texts
 * and widths; pane i of Paineis() is field i of the bar, and this code depends on that match
 * throughout. A message changes the model in TrataMensagem, directly on the main thread or through
 * the queue by Enfileira, and then the text, the widths and the animation window follow.
 * Owner-drawn panes are painted from the model in DrawField.
 */
#include "clientui/vq_status_bar_wx.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <vector>

#include "clientui/superficie_texto_wx.h"
#include "clientui/vq_bitmaps_status_wx.h"
#include "clientui/wnd_bmp_animate_wx.h"
#include "clientui/vq_texto_formatado.h"

CVQStatusBarWx::CVQStatusBarWx() = default;

CVQStatusBarWx::~CVQStatusBarWx() {
  // Whichever bar goes, the status window is cleared, before any queued message of
  // the interface can be dropped.
  if (m_bCriada) LiberaJanelaStatus();
  // The animation's worker ends while the bar is whole.
  m_estado.SetAnimacao(nullptr);
  // Deleting the child here also takes it off the bar's list of children, so the base destructor
  // does not delete it again.
  delete m_pAnimacao;
}

// Builds from the inside out: model, images, window, fields, animation, events. The bar is
// recorded as the status window last, so that no message reaches it before its panes exist.
bool CVQStatusBarWx::Cria(wxFrame* pFrame) {
  m_estado.Cria();
  if (m_estado.TemPainel(ID_INDICADOR_FILTRO)) {
    m_filtro[0] = CriaImagemFiltro(0);
    m_filtro[1] = CriaImagemFiltro(1);
  }
  if (m_estado.TemPainel(ID_INDICADOR_SEMAFORO)) CarregaSemaforo();
  // The toolkit keeps window ids below 32767; the bar is known by AFX_IDW_STATUS_BAR elsewhere.
  if (!Create(pFrame, wxID_ANY, wxSTB_DEFAULT_STYLE)) return false;
  m_bCriada = true;
  SetFieldsCount(static_cast<int>(m_estado.Paineis().size()));
  std::vector<int> estilos;
  for (std::size_t i = 0; i < m_estado.Paineis().size(); ++i) {
    const auto& p = m_estado.Paineis()[i];
    SetStatusText(TextoWx(p.texto), static_cast<int>(i));
    estilos.push_back(p.estilo & SBPS_NOBORDERS ? wxSB_FLAT : wxSB_SUNKEN);
  }
  SetStatusStyles(static_cast<int>(estilos.size()), estilos.data());
  AplicaLarguras();
  if (m_estado.TemPainel(ID_INDICADOR_ANIMACAO) && !CriaAnimacao()) return false;
  AtualizaIndicadores();
  Bind(wxEVT_IDLE, &CVQStatusBarWx::OnIdle, this);
  Bind(wxEVT_SIZE, &CVQStatusBarWx::OnSize, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CVQStatusBarWx::OnSysColourChanged, this);
  DefineJanelaStatus(this);
  return true;
}

int CVQStatusBarWx::MedeTexto(std::string_view texto) const {
  // The device context wants a window it may change; measuring leaves the bar as it was.
  wxClientDC dc(const_cast<CVQStatusBarWx*>(this));
  dc.SetFont(GetFont());
  return dc.GetTextExtent(TextoWx(texto)).GetWidth();
}

// Turns model widths into field widths. With a border of 2, a plain pane of 98 becomes 98 + 4 + 8
// = 110 and an owner-drawn one of 38 becomes 42.
void CVQStatusBarWx::AplicaLarguras() {
  std::vector<int> larguras;
  for (const auto& p : m_estado.Paineis()) {
    if (p.id == ID_SEPARATOR) {
      // A negative width tells the toolkit to share out the free space, so the separator pushes
      // the other panes to the right.
      larguras.push_back(-1);
    } else if (p.largura < 0) {
      // A negative model width means that the pane is to fit its own text, which can be measured
      // only here.
      larguras.push_back(MedeTexto(p.texto) + 2 * GetBorderX() + 6);
    } else if (!(p.estilo & SBT_OWNERDRAW) && p.largura > 0) {
      // The toolkit draws a plain pane's text inside a margin of its own.
      larguras.push_back(p.largura + 2 * GetBorderX() + 8);
    } else {
      // A plain pane of width 0 also comes here: the extra margin would open a pane that should
      // stay closed.
      larguras.push_back(p.largura + 2 * GetBorderX());
    }
  }
  SetStatusWidths(static_cast<int>(larguras.size()), larguras.data());
  Refresh();
}

wxRect CVQStatusBarWx::RetanguloPainel(UINT id) const {
  wxRect r;
  int i = m_estado.IndiceDoPainel(id);
  if (i >= 0) GetFieldRect(i, r);
  return r;
}

// The width is set instead of read because the pane may be closed when the window is placed. A
// pane at (100, 2), 20 high, gives (101, 3) and 24 by 18.
wxRect CVQStatusBarWx::RetanguloAnimacao() const {
  wxRect r = RetanguloPainel(ID_INDICADOR_ANIMACAO);
  r.width = kLarguraAnimacao;
  return r.Deflate(1);
}

// The two failures differ: without a window the bar lives on and just shows texts, but without the
// frame images the result is false and Cria fails too.
bool CVQStatusBarWx::CriaAnimacao() {
  if (wxWindow* pai = GetParent()) pai->Layout();  // the panes have their places
  auto* janela = new CWndBmpAnimateWx();
  if (janela->Cria(this, RetanguloAnimacao())) {
    m_pAnimacao = janela;
  } else {
    // The bar goes on without an animation window.
    delete janela;
  }
  // Pane 550 keeps its width 0 until an animation or a text fits it.
  wxBitmap quadros = CriaBitmapAnimacao();
  if (!quadros.IsOk()) return false;
  auto lista = std::make_unique<wxImageList>(kLarguraAnimacao, quadros.GetHeight(), true, 0);
  // One wide bitmap holds the frames side by side. The mask colour becomes transparent, and a
  // negative index means that the list refused the bitmap.
  if (lista->Add(quadros, kMascaraAnimacao) < 0) return false;
  if (m_pAnimacao) {
    m_pAnimacao->SetImageList(std::move(lista));
    m_estado.SetAnimacao(&m_pAnimacao->Animacao());
  }
  return true;
}

void CVQStatusBarWx::PosicionaAnimacao() {
  // Moves without resizing, so the window keeps the size it was created with.
  if (m_pAnimacao) m_pAnimacao->Move(RetanguloAnimacao().GetPosition());
}

void CVQStatusBarWx::OnSize(wxSizeEvent& evento) {
  // Without Skip the toolkit would not see the event and would not lay out its fields.
  evento.Skip();
  // The toolkit lays the panes out after this handler.
  CallAfter([this] { PosicionaAnimacao(); });
}

// The button face colour is drawn into the images, so they must be made again when the system
// colours change.
void CVQStatusBarWx::CarregaSemaforo() {
  wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  for (int i = 0; i < 3; ++i) m_semaforo[static_cast<std::size_t>(i)] = CriaBitmapSemaforo(i, face);
}

// Does not set the width itself: the repaint leads to DrawField, which measures the new text and
// adjusts the pane.
void CVQStatusBarWx::SetUsuarioEmpresa(const std::string& usuario, const std::string& empresa) {
  m_estado.SetUsuarioEmpresa(usuario, empresa);
  // The whole pane: one only 2 pixels wide (no text yet) has nothing left inside
  // its borders, and would never be painted again.
  wxRect r = RetanguloPainel(ID_INDICADOR_USUARIO);
  if (!r.IsEmpty()) RefreshRect(r, true);
}

void CVQStatusBarWx::DrawField(wxDC& dc, int i, int textHeight) {
  const auto& paineis = m_estado.Paineis();
  if (i < 0 || static_cast<std::size_t>(i) >= paineis.size() || !(paineis[static_cast<std::size_t>(i)].estilo & SBT_OWNERDRAW)) {
    wxStatusBar::DrawField(dc, i, textHeight);
    return;
  }
  wxRect r;
  if (!GetFieldRect(i, r)) return;
  switch (paineis[static_cast<std::size_t>(i)].id) {
    case ID_INDICADOR_SEMAFORO: {
      // The remainder keeps larger indexes within the three images: 4 shows image 1.
      const wxBitmap& bmp = m_semaforo[static_cast<std::size_t>(m_estado.IndiceSemaforo() % 3)];
      if (bmp.IsOk()) dc.DrawBitmap(bmp, r.GetTopLeft());
      break;
    }
    case ID_INDICADOR_FILTRO: {
      int f = m_estado.IndiceFiltro();
      if (f >= 0 && f < 2 && m_filtro[static_cast<std::size_t>(f)].IsOk())
        dc.DrawBitmap(m_filtro[static_cast<std::size_t>(f)], r.GetTopLeft(), true);
      break;
    }
    case ID_INDICADOR_USUARIO: {
      wxString texto = TextoWx(m_estado.TextoPainelUsuario());
      dc.SetFont(GetFont());
      // False means that the model has just taken a new width. The layout is queued because
      // changing it inside a paint would disturb that paint. The paint that follows finds the
      // width already right and gets true, which ends the cycle.
      if (!m_estado.AjustaPainelUsuario(dc.GetTextExtent(texto).GetWidth())) {
        // The new width repaints the pane, and that paint draws it.
        CallAfter([this] { AplicaLarguras(); });
        break;
      }
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(r);
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
      wxRect rTexto = r;
      // Uses up the 2 pixels that the model adds to the text's width.
      rTexto.x += 2;
      rTexto.width -= 2;
      wxString mostrado = wxControl::Ellipsize(texto, dc, wxELLIPSIZE_END, rTexto.width);
      dc.DrawLabel(mostrado, rTexto, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
      break;
    }
    case ID_INDICADOR_MENSAGEM: {
      // Text with an opaque background would paint boxes over the pane.
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      CVQSuperficieWx superficie(dc);
      // The bar's own font is the starting point for the marked-up text.
      FONTE_LOGICA fonte = CVQSuperficieWx::DescricaoDe(GetFont());
      ObtemTextoFormatadoStatus().Desenha(superficie, m_estado.TextoMensagem(), r.x + 2, 0, 0, &fonte);
      break;
    }
    default:
      break;
  }
}

void CVQStatusBarWx::AtualizaIndicadores() {
  struct {
    UINT id;
    wxKeyCode tecla;
    const char* texto;
  } const indicadores[] = {
      {ID_INDICATOR_CAPS, WXK_CAPITAL, "CAP"}, {ID_INDICATOR_NUM, WXK_NUMLOCK, "NUM"}, {ID_INDICATOR_SCRL, WXK_SCROLL, "SCRL"}};
  for (const auto& ind : indicadores) {
    int i = m_estado.IndiceDoPainel(ind.id);
    if (i < 0) continue;
    wxString texto = wxGetKeyState(ind.tecla) ? wxString(ind.texto) : wxString();
    // Writes just on a change; this runs at every idle event, and needless writes would make the
    // pane flicker.
    if (GetStatusText(i) != texto) SetStatusText(texto, i);
  }
}

// The key states are polled here. No further idle events are asked for, so a change shows after
// the next event the program handles.
void CVQStatusBarWx::OnIdle(wxIdleEvent& evento) {
  AtualizaIndicadores();
  evento.Skip();
}

void CVQStatusBarWx::OnSysColourChanged(wxSysColourChangedEvent& evento) {
  // Bit 16 is the traffic light pane; the other images do not depend on the face colour.
  if (m_estado.GetPaineis() & 16) CarregaSemaforo();
  Refresh();
  evento.Skip();
}

bool CVQStatusBarWx::NaLinhaDoReceptor() const { return wxThread::IsMain(); }

void CVQStatusBarWx::TrataMensagem(const MENSAGEM_STATUS& m) {
  int painel = m_estado.TrataMensagem(m, [this](std::string_view t) { return MedeTexto(t); });
  // Negative means nothing to show: an unknown message, a missing pane or an unchanged filter
  // index. Past this point the id belongs to an existing pane, so the index below is valid.
  if (painel < 0) return;
  int i = m_estado.IndiceDoPainel(static_cast<UINT>(painel));
  const auto& p = m_estado.Paineis()[static_cast<std::size_t>(i)];
  // Owner-drawn panes take their text from the model when painted, so the toolkit gets no copy.
  if (!(p.estilo & SBT_OWNERDRAW)) SetStatusText(TextoWx(p.texto), i);
  AplicaLarguras();
  // Must follow AplicaLarguras, since the new widths decide where the pane lies.
  if (p.id == ID_INDICADOR_ANIMACAO) PosicionaAnimacao();
}

void CVQStatusBarWx::Enfileira(MENSAGEM_STATUS m, std::shared_ptr<CVQConclusaoStatus> pConclusao) {
  // A message dropped with the bar still releases its sender: the token goes with
  // the queued call.
  CallAfter([this, m = std::move(m), pConclusao = std::move(pConclusao)]() mutable {
    TrataMensagem(m);
    // Releases the sender as soon as the message is handled, without waiting for the toolkit to
    // free the queued call. The lambda is mutable for this.
    pConclusao.reset();
  });
}
