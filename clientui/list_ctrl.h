// CListCtrl: the platform's report-style list control as a model without a
// window: columns (text, format, width), items (data, one text per column, state
// bits), the row geometry, hit testing and the control's own handling of clicks and
// of the arrow keys. Every change of an item's state is announced to the owner
// (the list's LVN_ITEMCHANGED). A toolkit view draws and feeds it events.
//
// Geometry: rows of m_iAlturaLinha pixels below a header of m_iAlturaCabecalho,
// starting at the first visible row; columns side by side from x = 0. The list
// shows no icons unless a state-image width is given.
// REQUIRES: one thread; the owner's callbacks do not destroy the list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clientui/dc.h"
#include "platform/thread_queue.h"  // POINT
#include "platform/win_types.h"

// Styles.
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;

// Item states.
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;
inline constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
constexpr UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }

// Hit-test flags.
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;

// Column formats.
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
inline constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

// Item rectangles.
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;

// Keys.
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_DECIMAL = 0x6E;

struct LVCOLUMN {
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  std::string texto;
};

class CListCtrl {
 public:
  virtual ~CListCtrl() = default;

  DWORD GetStyle() const { return m_dwStyle; }
  void SetStyle(DWORD estilo) { m_dwStyle = estilo; }

  int InsertColumn(int coluna, const std::string& texto, int formato = LVCFMT_LEFT, int largura = -1);
  // False when there is no such column.
  bool GetColumn(int coluna, LVCOLUMN* pColuna) const;
  int GetColumnCount() const { return static_cast<int>(m_colunas.size()); }

  int GetItemCount() const { return static_cast<int>(m_itens.size()); }
  // Inserts before index (the end when beyond it); the new item's index.
  int InsertItem(int indice, const std::string& texto, std::uintptr_t dados = 0);
  bool SetItemText(int item, int coluna, const std::string& texto);
  std::string GetItemText(int item, int coluna) const;
  std::uintptr_t GetItemData(int item) const;
  // Item −1 addresses every item.
  bool SetItemState(int item, UINT estado, UINT mascara);
  UINT GetItemState(int item, UINT mascara) const;
  bool DeleteItem(int item);
  bool DeleteAllItems();
  // The first selected item after `depois` (−1 from the start); −1 when none.
  int ProximoSelecionado(int depois = -1) const;

  RECT GetItemRect(int item, int codigo) const;
  // The item under the point (−1 for none) and the hit flags.
  int HitTest(POINT ponto, UINT* pFlags) const;

  // Whether the focus window is this control (kept by the view).
  bool TemFoco() const { return m_bTemFoco; }
  void SetTemFoco(bool foco) { m_bTemFoco = foco; }

  // The control's own handling: a click selects the item under it (and only it)
  // and gives it the focus state; a click beside every item clears the selection.
  void CliquePadrao(POINT ponto);
  // The arrow, Home and End keys move the selection and the focus state.
  void TeclaPadrao(UINT tecla);

  // Announced after an item's state changed: (item, old state, new state).
  std::function<void(int, UINT, UINT)> m_aoMudarItem;
  // Announced before an item is deleted (the list's LVN_DELETEITEM).
  std::function<void(int)> m_aoExcluirItem;
  // Asked when the list must be drawn again (invalidation).
  std::function<void()> m_aoInvalidar;

  int m_iAlturaLinha = 18;
  int m_iAlturaCabecalho = 0;
  int m_iPrimeiraVisivel = 0;
  int m_iLarguraImagemEstado = 0;

 protected:
  void Invalida() const {
    if (m_aoInvalidar) m_aoInvalidar();
  }

 private:
  struct Item {
    std::vector<std::string> textos;
    std::uintptr_t dados = 0;
    UINT estado = 0;
  };
  void MudaEstado(int item, UINT estado, UINT mascara);
  int LarguraTotal() const;

  DWORD m_dwStyle = LVS_REPORT;
  bool m_bTemFoco = false;
  std::vector<LVCOLUMN> m_colunas;
  std::vector<Item> m_itens;
};
