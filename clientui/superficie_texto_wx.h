// CVQSuperficieWx: the markup renderer's surface over a wxDC. Fonts are made from
// their descriptions; texts are converted from Windows-1252 to the toolkit's text.
// REQUIRES: the DC outlives the surface.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/dc.h>

#include "clientui/superficie_texto.h"

class CVQSuperficieWx : public CVQSuperficieTexto {
 public:
  explicit CVQSuperficieWx(wxDC& dc) : dc_(dc) {}

  FONTE_LOGICA FonteAtual() const override { return DescricaoDe(dc_.GetFont()); }
  FONTE_LOGICA FontePadrao() const override;
  void SelecionaFonte(const FONTE_LOGICA& fonte) override { dc_.SetFont(FonteDe(fonte)); }
  int AlturaFonte() const override { return dc_.GetCharHeight(); }
  void SetCorTexto(COLORREF cor) override;
  int DesenhaTexto(int x, int yBase, std::string_view texto) override;
  int LarguraTexto(std::string_view texto) const override;

  static FONTE_LOGICA DescricaoDe(const wxFont& fonte);
  static wxFont FonteDe(const FONTE_LOGICA& descricao);

 private:
  wxDC& dc_;
};

// A Windows-1252 text as the toolkit's text.
wxString TextoWx(std::string_view cp1252);
// The toolkit's text as Windows-1252.
std::string TextoCp1252(const wxString& texto);
