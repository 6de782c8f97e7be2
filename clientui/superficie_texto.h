// CVQSuperficieTexto: where the markup renderer draws: a device context that knows
// fonts by their description, a text colour, and draws a text whose bottom edge
// lies on a given y. The wx view supplies one over a wxDC; tests supply a recorder.
//
// REQUIRES: texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// A logical font: what a font is made from.
struct FONTE_LOGICA {
  std::string face;
  int iPontos = 9;
  int iPeso = FW_NORMAL;
  bool bSublinhado = false;
  bool bItalico = false;

  bool operator==(const FONTE_LOGICA&) const = default;
};

class CVQSuperficieTexto {
 public:
  virtual ~CVQSuperficieTexto() = default;

  // The font in use now, and the system's default user-interface font.
  virtual FONTE_LOGICA FonteAtual() const = 0;
  virtual FONTE_LOGICA FontePadrao() const = 0;
  virtual void SelecionaFonte(const FONTE_LOGICA& fonte) = 0;
  // Height of a line of the font in use (the text metrics' height).
  virtual int AlturaFonte() const = 0;
  virtual void SetCorTexto(COLORREF cor) = 0;
  // Draws the text with its bottom edge at y; returns its width.
  virtual int DesenhaTexto(int x, int yBase, std::string_view texto) = 0;
  virtual int LarguraTexto(std::string_view texto) const = 0;
};
