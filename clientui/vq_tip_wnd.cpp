/*
 * Works out how a tip's text wraps and where the tip sits, with widths supplied by the caller's
 * measuring function, so no window is needed. CalculaRetangulo picks the available width,
 * RetanguloDoTexto fits a rectangle to the lines that Linhas returns, and the margins and the
 * shift into the parent come last.
 */
#include "clientui/vq_tip_wnd.h"

#include <algorithm>

std::vector<std::string> CVQTipWnd::Linhas(std::string_view texto, int largura, const Medidor& mede) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (true) {
    std::size_t fim = texto.find('\n', inicio);
    std::string_view paragrafo = texto.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio);
    if (!paragrafo.empty() && paragrafo.back() == '\r') paragrafo.remove_suffix(1);
    std::string linha;
    std::size_t p = 0;
    bool vazio = true;
    // With <= a trailing blank yields one last empty word, so "a " keeps its blank.
    while (p <= paragrafo.size()) {
      std::size_t q = paragrafo.find(' ', p);
      if (q == std::string_view::npos) q = paragrafo.size();
      const std::string palavra(paragrafo.substr(p, q - p));
      const std::string tentativa = vazio ? palavra : linha + " " + palavra;
      // The first word of a line is not measured, so one that is too wide takes a line itself
      // instead of leaving an empty one before it.
      if (!vazio && mede(tentativa) > largura) {
        linhas.push_back(linha);
        linha = palavra;
      } else {
        linha = tentativa;
      }
      vazio = false;
      p = q + 1;
    }
    linhas.push_back(linha);
    if (fim == std::string_view::npos) break;
    inicio = fim + 1;
  }
  return linhas;
}

RETANGULO_DICA CVQTipWnd::RetanguloDoTexto(std::string_view texto, int left, int top, int largura, int alturaLinha,
                                           const Medidor& mede) {
  const std::vector<std::string> linhas = Linhas(texto, largura, mede);
  int maior = 0;
  for (const auto& l : linhas) maior = std::max(maior, mede(l));
  RETANGULO_DICA r;
  r.left = left;
  r.top = top;
  r.right = left + maior;
  r.bottom = top + alturaLinha * static_cast<int>(linhas.size());
  return r;
}

RETANGULO_DICA CVQTipWnd::CalculaRetangulo(std::string_view texto, const RETANGULO_DICA& clientePai,
                                           const RETANGULO_DICA& dono, int alturaLinha, const Medidor& mede) {
  RETANGULO_DICA r = dono;
  if (r.Altura() < kAlturaUmaLinha) r.right = clientePai.Largura();
  r = RetanguloDoTexto(texto, r.left, r.top, r.Largura(), alturaLinha, mede);
  if (r.bottom == dono.bottom) r.right += 4;
  // Net effect of these steps: a text 35 wide and 13 high at (10, 10) ends as left 8, top 8, right
  // 45, bottom 25.
  r.right += 2;
  r.bottom += 4;
  r.left -= 2;
  r.right -= 2;
  r.top -= 2;
  r.bottom -= 2;
  // Moves without shrinking, so a text wider than the parent gets a negative left: with right at
  // 430 in a parent of 300, left goes from 8 to -122.
  if (r.right > clientePai.right) {
    const int excesso = r.right - clientePai.right;
    r.left -= excesso;
    r.right -= excesso;
  }
  if (r.bottom > clientePai.bottom) {
    const int excesso = r.bottom - clientePai.bottom;
    r.top -= excesso;
    r.bottom -= excesso;
  }
  return r;
}
