// CDCWx: the owner-drawn controls' device context over a wxDC. Texts are
// converted from Windows-1252; colours are the platform's COLORREF values.
// REQUIRES: the DC outlives the object.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/dc.h>

#include "clientui/dc.h"

class CDCWx : public CDC {
 public:
  explicit CDCWx(wxDC& dc) : dc_(dc) {}

  int GetTextExtent(std::string_view texto) const override;
  void FillSolidRect(const RECT& r, COLORREF cor) override;
  void DrawText(std::string_view texto, const RECT& r, UINT formato) override;
  void DrawFocusRect(const RECT& r) override;
  COLORREF SetTextColor(COLORREF cor) override;
  COLORREF SetBkColor(COLORREF cor) override;

 private:
  wxDC& dc_;
  COLORREF texto_ = RGB(0, 0, 0);
  COLORREF fundo_ = RGB(255, 255, 255);
};

// The toolkit's colours for the system colour table (done once by the views).
void DefineCoresSistemaWx();
