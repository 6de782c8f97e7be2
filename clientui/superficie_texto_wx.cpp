/*
 * Implements drawing and measuring of Windows-1252 text on a wxDC, converting text, fonts and
 * colours between the plain types of the surface interface and those of wxWidgets.
 */
#include "clientui/superficie_texto_wx.h"

#include <wx/settings.h>

#include "platform/text_encoding.h"

wxString TextoWx(std::string_view cp1252) { return wxString::FromUTF8(vq::platform::Utf8FromCp1252(cp1252)); }

std::string TextoCp1252(const wxString& texto) {
  return vq::platform::Cp1252FromUtf8(std::string(texto.utf8_str()));
}

FONTE_LOGICA CVQSuperficieWx::DescricaoDe(const wxFont& fonte) {
  FONTE_LOGICA d;
  // An invalid font, such as that of a DC with none selected, is described as the default
  // interface font, since its properties cannot be queried.
  wxFont f = fonte.IsOk() ? fonte : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  d.face = TextoCp1252(f.GetFaceName());
  d.iPontos = f.GetPointSize();
  d.iPeso = f.GetNumericWeight();
  d.bSublinhado = f.GetUnderlined();
  // A slanted style is not counted as italic, so it does not survive a round trip through FonteDe.
  d.bItalico = f.GetStyle() == wxFONTSTYLE_ITALIC;
  return d;
}

wxFont CVQSuperficieWx::FonteDe(const FONTE_LOGICA& d) {
  wxFontInfo info(d.iPontos);
  info.FaceName(TextoWx(d.face)).Underlined(d.bSublinhado).Italic(d.bItalico);
  wxFont f(info);
  f.SetNumericWeight(d.iPeso);
  return f;
}

FONTE_LOGICA CVQSuperficieWx::FontePadrao() const {
  return DescricaoDe(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

void CVQSuperficieWx::SetCorTexto(COLORREF cor) {
  dc_.SetTextForeground(wxColour(static_cast<unsigned char>(GetRValue(cor)), static_cast<unsigned char>(GetGValue(cor)),
                                 static_cast<unsigned char>(GetBValue(cor))));
}

int CVQSuperficieWx::DesenhaTexto(int x, int yBase, std::string_view texto) {
  wxString t = TextoWx(texto);
  wxCoord w = 0, h = 0;
  dc_.GetTextExtent(t, &w, &h);
  // DrawText takes the top edge, so the height is subtracted: a bottom at 20 and a height of 14
  // draw from y = 6.
  dc_.DrawText(t, x, yBase - h);
  return w;
}

int CVQSuperficieWx::LarguraTexto(std::string_view texto) const {
  wxCoord w = 0, h = 0;
  dc_.GetTextExtent(TextoWx(texto), &w, &h);
  return w;
}
