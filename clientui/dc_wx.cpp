/*
 * Carries out the CDC drawing calls on a wxDC, converting texts, colours and rectangles at each
 * call. SetTextColor touches no DC state: DrawText and DrawFocusRect apply the stored colour when
 * they draw.
 */
#include "clientui/dc_wx.h"

#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "clientui/superficie_texto_wx.h"

namespace {

wxColour Cor(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF Cor(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }
// The right and bottom edges are exclusive: {10, 5, 30, 25} becomes a 20 by 20 rectangle at (10,
// 5).
wxRect Retangulo(const RECT& r) { return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

int CDCWx::GetTextExtent(std::string_view texto) const { return dc_.GetTextExtent(TextoWx(texto)).GetWidth(); }

void CDCWx::FillSolidRect(const RECT& r, COLORREF cor) {
  dc_.SetBrush(wxBrush(Cor(cor)));
  // With a visible pen the fill would get an outline in another colour.
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.DrawRectangle(Retangulo(r));
}

void CDCWx::DrawText(std::string_view texto, const RECT& r, UINT formato) {
  // Without DT_VCENTER the text sits at the top; DT_RIGHT wins over DT_CENTER when both are set.
  int alinhamento = (formato & DT_VCENTER) ? wxALIGN_CENTER_VERTICAL : wxALIGN_TOP;
  if (formato & DT_RIGHT)
    alinhamento |= wxALIGN_RIGHT;
  else if (formato & DT_CENTER)
    alinhamento |= wxALIGN_CENTER_HORIZONTAL;
  dc_.SetTextForeground(Cor(texto_));
  dc_.DrawLabel(TextoWx(texto), Retangulo(r), alinhamento);
}

void CDCWx::DrawFocusRect(const RECT& r) {
  // The transparent brush keeps what was already drawn inside the dotted frame.
  dc_.SetBrush(*wxTRANSPARENT_BRUSH);
  dc_.SetPen(wxPen(Cor(texto_), 1, wxPENSTYLE_DOT));
  dc_.DrawRectangle(Retangulo(r));
}

COLORREF CDCWx::SetTextColor(COLORREF cor) { return std::exchange(texto_, cor); }
COLORREF CDCWx::SetBkColor(COLORREF cor) { return std::exchange(fundo_, cor); }

void DefineCoresSistemaWx() {
  SetSysColor(COLOR_WINDOW, Cor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  SetSysColor(COLOR_WINDOWTEXT, Cor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
  SetSysColor(COLOR_HIGHLIGHT, Cor(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
  SetSysColor(COLOR_HIGHLIGHTTEXT, Cor(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)));
}
