/*
 * Wraps a text one source line at a time, cutting pieces off the front until the rest fits.
 */
#include "clientui/quebra_texto.h"

std::string QuebraTexto(std::string_view texto, std::size_t largura) {
  std::string saida;
  saida.reserve(texto.size() + texto.size() / largura + 1);
  while (!texto.empty()) {
    const std::size_t fimLinha = texto.find('\n');
    std::string_view linha = texto.substr(0, fimLinha);
    while (linha.size() > largura) {
      // Index largura is included because the blank itself is dropped: "abc def" at width 3 gives
      // "abc" and "def".
      std::size_t corte = linha.rfind(' ', largura);
      if (corte == std::string_view::npos || corte == 0) {
        saida.append(linha.substr(0, largura)).push_back('\n');
        linha.remove_prefix(largura);
      } else {
        saida.append(linha.substr(0, corte)).push_back('\n');
        linha.remove_prefix(corte + 1);
      }
    }
    saida.append(linha);
    if (fimLinha == std::string_view::npos) break;
    saida.push_back('\n');
    texto.remove_prefix(fimLinha + 1);
  }
  return saida;
}
