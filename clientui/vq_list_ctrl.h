// CVQListCtrl: the client library's report-style list. It draws its rows itself,
// one text per column, shortening each text with "..." to its column, with the
// system's selection colours; it marks one item at a time through the item's state
// image, appends items with a check against duplicate item data, and deletes the
// current item on the Delete key. No icon, state image or overlay is drawn: the
// marks live only in the item states.
//
// The row drawing shares two module-level buffers among all instances (the row's
// text and the shortened text); they hold until the next row is drawn.
// REQUIRES: user-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "clientui/dc.h"
#include "clientui/list_ctrl.h"

// Results of CVQListCtrl::InsereItem.
inline constexpr int kItemInserido = 0;
inline constexpr int kItemDuplicado = 1;
inline constexpr int kItemSemDados = 2;

class CVQListCtrl : public CListCtrl {
 public:
  CVQListCtrl();

  int InsereItem(DWORD dados, const std::string& texto0, const std::string& texto1, const std::string& texto2);
  void AlternaMarca(int item);
  // The text itself when it fits, else the shortened copy in the shared buffer.
  static const char* AjustaTexto(const CDC& dc, const char* texto, int largura, int margem);

  // Style adjustments when the class creates its own window.
  void PreCreateWindow(DWORD& estilo);
  // Draws row `item` (the platform's owner-draw request of one row).
  void DrawItem(CDC& dc, int item);
  void OnLButtonDown(UINT flags, POINT ponto);
  void OnKeyDown(UINT tecla, UINT repeticoes, UINT flags);
  virtual void OnKillFocus() {}
  virtual void OnSetFocus() {}

  int ItemMarcado() const { return m_iItemMarcado; }
  int ItemAtual() const { return m_iItemAtual; }

  bool m_bTeclaExcluir = true;
  int m_iBordaMinima = 0;
  int m_iCorteColuna0 = 0;
  COLORREF m_clrTexto;
  COLORREF m_clrFundo;
  COLORREF m_clrFundo2;
  int m_bAlarga = 1;
  int m_iModoMarca = 0;
  bool m_bDuplicados = false;

 private:
  UINT EstadoMarca() const { return m_iModoMarca == 0 ? 0x2100u : 0x2000u; }
  UINT EstadoDesmarca() const { return 0x1000u; }
  UINT MascaraMarca() const { return m_iModoMarca == 0 ? 0xFF00u : 0xF000u; }

  int m_iItemMarcado = -1;
  int m_iItemAtual = 0;
};
