/*
 * Holds one process-wide table of colours, built with its defaults at first use. Its entries are
 * atomic, so each is read or written whole.
 */
#include "clientui/dc.h"

#include <array>
#include <atomic>

namespace {

constexpr int kCores = 31;

struct TabelaCores {
  std::array<std::atomic<COLORREF>, kCores> cores;
  TabelaCores() {
    for (auto& c : cores) c = RGB(0, 0, 0);
    cores[COLOR_WINDOW] = RGB(255, 255, 255);
    cores[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    cores[COLOR_HIGHLIGHT] = RGB(0, 120, 215);
    cores[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  }
};

TabelaCores& Tabela() {
  static TabelaCores tabela;
  return tabela;
}

}  // namespace

COLORREF GetSysColor(int indice) {
  // Outside 0 to 30 the answer is 0, black, and SetSysColor ignores the call.
  if (indice < 0 || indice >= kCores) return 0;
  return Tabela().cores[indice];
}

void SetSysColor(int indice, COLORREF cor) {
  if (indice >= 0 && indice < kCores) Tabela().cores[indice] = cor;
}
