/*
 * Shows a CVQListCtrl through wxWidgets, leaving selection, marking and row drawing to the logic
 * object. Corpo, the scrolled body, passes input to the logic and paints the visible rows by
 * calling its DrawItem; the outer panel adds the column header and keeps the body's row count in
 * step through m_aoInvalidar. The scroll position lives in the body, so Sincroniza must copy it to
 * the logic before a hit test or a paint.
 */
#include "clientui/vq_list_ctrl_wx.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "clientui/dc_wx.h"
#include "clientui/superficie_texto_wx.h"

namespace {

// The toolkit and the platform number the same keys differently: WXK_DELETE is 127, VK_DELETE is
// 46. OnKeyDown of the logic takes the platform's numbers.
UINT TeclaVirtual(int codigo) {
  switch (codigo) {
    case WXK_UP: return VK_UP;
    case WXK_DOWN: return VK_DOWN;
    case WXK_HOME: return VK_HOME;
    case WXK_END: return VK_END;
    case WXK_DELETE: return VK_DELETE;
    case WXK_NUMPAD_DECIMAL: return VK_DECIMAL;
    default: return static_cast<UINT>(codigo);
  }
}

}  // namespace

class CVQListCtrlWx::Corpo : public wxVScrolledWindow {
 public:
  Corpo(CVQListCtrlWx* dono, CVQListCtrl& lista)
      : wxVScrolledWindow(dono, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE),
        m_dono(dono),
        m_lista(lista) {
    // wxAutoBufferedPaintDC requires this background style; the paint handler therefore clears the
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &Corpo::Pinta, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      // The handler does not skip the event, so the toolkit's own focus-on-click does not run and
      // focus is taken here.
      SetFocus();
      Sincroniza();
      m_lista.OnLButtonDown(0, POINT{e.GetX(), e.GetY()});
      Refresh();
    });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
      if (m_dono->m_aoDuploClique) m_dono->m_aoDuploClique();
      Refresh();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      const UINT tecla = TeclaVirtual(e.GetKeyCode());
      if (tecla == VK_UP || tecla == VK_DOWN || tecla == VK_HOME || tecla == VK_END || tecla == VK_DELETE ||
          tecla == VK_DECIMAL) {
        m_lista.OnKeyDown(tecla, 1, 0);
        // A key may have deleted an item, so the scrolled window's row count is brought up to date
        // before repainting.
        SetRowCount(static_cast<size_t>(m_lista.GetItemCount()));
        Refresh();
        return;
      }
      e.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      m_lista.SetTemFoco(true);
      m_lista.OnSetFocus();
      Refresh();
      // Focus events must be skipped so that the toolkit's own focus handling still runs.
      e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      m_lista.SetTemFoco(false);
      m_lista.OnKillFocus();
      Refresh();
      e.Skip();
    });
  }

  void Sincroniza() {
    m_lista.m_iPrimeiraVisivel = static_cast<int>(GetVisibleRowsBegin());
    // The header is a separate window, so row coordinates in the body start at 0.
    m_lista.m_iAlturaCabecalho = 0;
  }

 private:
  wxCoord OnGetRowHeight(size_t) const override { return m_lista.m_iAlturaLinha; }

  void Pinta(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    Sincroniza();
    // Lets the logic stretch row backgrounds to the right edge of the body when the columns are
    // narrower.
    m_lista.m_iBordaMinima = GetClientSize().GetWidth();
    CDCWx cdc(dc);
    // The logic's list may be shorter than the row count last given to the window, hence the
    // smaller of the two.
    const int fim = std::min<int>(static_cast<int>(GetVisibleRowsEnd()), m_lista.GetItemCount());
    for (int i = static_cast<int>(GetVisibleRowsBegin()); i < fim; ++i) m_lista.DrawItem(cdc, i);
  }

  CVQListCtrlWx* m_dono;
  CVQListCtrl& m_lista;
};

CVQListCtrlWx::CVQListCtrlWx(wxWindow* pai, int id, CVQListCtrl& lista, const wxSize& tamanho)
    : wxPanel(pai, id, wxDefaultPosition, tamanho, wxBORDER_SUNKEN), m_lista(lista) {
  DefineCoresSistemaWx();
  m_cabecalho = new wxHeaderCtrlSimple(this);
  m_corpo = new Corpo(this, lista);
  m_lista.m_iAlturaLinha = GetCharHeight() + 4;
  auto* s = new wxBoxSizer(wxVERTICAL);
  s->Add(m_cabecalho, 0, wxEXPAND);
  s->Add(m_corpo, 1, wxEXPAND);
  SetSizer(s);
  m_lista.m_aoInvalidar = [this] {
    m_corpo->SetRowCount(static_cast<size_t>(m_lista.GetItemCount()));
    m_corpo->Refresh();
  };
  Atualiza();
}

void CVQListCtrlWx::Atualiza() {
  // The header is rebuilt when the number of columns differs from the one last shown; the initial
  // -1 makes the first call fill it.
  if (m_iColunas != m_lista.GetColumnCount()) {
    m_iColunas = m_lista.GetColumnCount();
    m_cabecalho->DeleteAllColumns();
    LVCOLUMN c;
    for (int i = 0; m_lista.GetColumn(i, &c); ++i) {
      // The mask drops other format bits before comparing; a column that is neither right nor
      // centred is shown left-aligned.
      const wxAlignment a = (c.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? wxALIGN_RIGHT
                            : (c.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? wxALIGN_CENTER
                                                                            : wxALIGN_LEFT;
      m_cabecalho->AppendColumn(wxHeaderColumnSimple(TextoWx(c.texto), c.cx, a));
    }
  }
  m_corpo->SetRowCount(static_cast<size_t>(m_lista.GetItemCount()));
  m_corpo->Refresh();
}
