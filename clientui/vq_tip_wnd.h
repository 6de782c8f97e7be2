// CVQTipWnd: the in-place tip bound to one control. Shown, it lies over its
// control, hides it and shows the control's whole text wrapped in the default
// user-interface font; hidden, the control comes back. Whoever owns the tip
// shows and hides it; the tip reacts only to that.
//
// This is the tip's logic: the place the shown tip takes (CalculaRetangulo,
// from the control's text, the control's rectangle and the parent's client
// area, with the text measured by the caller in the tip's font) and what
// showing and hiding do to the control and to the parent's clipping of its
// children. Its window is CVQTipWndWx.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct RETANGULO_DICA {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Largura() const { return right - left; }
  int Altura() const { return bottom - top; }
  friend bool operator==(const RETANGULO_DICA&, const RETANGULO_DICA&) = default;
};

class CVQTipWnd {
 public:
  // The width of a text in the tip's font, in pixels.
  using Medidor = std::function<int(std::string_view)>;

  // A control lower than this widens its tip to the parent's right edge.
  static constexpr int kAlturaUmaLinha = 20;

  // The rectangle the text needs from (left, top) when lines break at blanks
  // to keep within `largura` (explicit line feeds also break; a word wider
  // than that widens it): as wide as its widest line, as high as its lines.
  static RETANGULO_DICA RetanguloDoTexto(std::string_view texto, int left, int top, int largura, int alturaLinha,
                                         const Medidor& mede);
  // The lines of that text.
  static std::vector<std::string> Linhas(std::string_view texto, int largura, const Medidor& mede);

  // The shown tip's place in the parent's client coordinates: the control's
  // rectangle (to the parent's right edge when it is lower than 20 pixels) fitted
  // to the text, 2 pixels of margin left and up, 2 more to the right and 4
  // below (4 more to the right when the text ends where the control does),
  // then moved back inside the parent's client area.
  static RETANGULO_DICA CalculaRetangulo(std::string_view texto, const RETANGULO_DICA& clientePai,
                                         const RETANGULO_DICA& dono, int alturaLinha, const Medidor& mede);

  // At creation: whether the parent clips its children.
  void Cria(bool bPaiRecortaFilhos) { m_bRecorte = bPaiRecortaFilhos; }
  bool Recorte() const { return m_bRecorte; }

  // What showing or hiding the tip does.
  struct Efeitos {
    bool bMostraDono;           // the control is shown (tip hidden) or hidden (tip shown)
    bool bMudaRecorte;          // the parent's clipping is changed
    bool bPaiRecortaFilhos;     // to this
  };
  Efeitos OnShowWindow(bool bMostrada) const { return {!bMostrada, m_bRecorte, !bMostrada}; }

 private:
  bool m_bRecorte = true;
};
