/*
 * Keeps the columns and items of a report list and turns points and keys into state changes.
 * Clicks, keys and SetItemState all pass through MudaEstado, which stores the new bits and tells
 * the owner, while the redraw request is left to the caller so that it comes once per operation.
 * Painting and hit testing share one geometry, built from the public height, width and
 * first-visible fields.
 */
#include "clientui/list_ctrl.h"

#include <algorithm>

int CListCtrl::InsertColumn(int coluna, const std::string& texto, int formato, int largura) {
  coluna = std::clamp(coluna, 0, GetColumnCount());
  // The index is clamped first: with 3 columns, 10 becomes 3 and appends. A negative width means
  // 100.
  m_colunas.insert(m_colunas.begin() + coluna, LVCOLUMN{formato, largura < 0 ? 100 : largura, texto});
  for (Item& item : m_itens) {
    // Keeps texts under their columns: {a, b} with a column inserted at 1 becomes {a, empty, b}.
    // Shorter rows need no change, since GetItemText reads missing texts as empty.
    if (static_cast<int>(item.textos.size()) > coluna) item.textos.insert(item.textos.begin() + coluna, "");
  }
  Invalida();
  return coluna;
}

bool CListCtrl::GetColumn(int coluna, LVCOLUMN* pColuna) const {
  if (coluna < 0 || coluna >= GetColumnCount()) return false;
  if (pColuna) *pColuna = m_colunas[coluna];
  return true;
}

int CListCtrl::InsertItem(int indice, const std::string& texto, std::uintptr_t dados) {
  indice = std::clamp(indice, 0, GetItemCount());
  Item item;
  item.textos.push_back(texto);
  item.dados = dados;
  m_itens.insert(m_itens.begin() + indice, std::move(item));
  Invalida();
  return indice;
}

bool CListCtrl::SetItemText(int item, int coluna, const std::string& texto) {
  if (item < 0 || item >= GetItemCount() || coluna < 0) return false;
  auto& textos = m_itens[item].textos;
  // Rows hold only the texts set so far, so the gap up to this column is filled with empty ones.
  if (static_cast<int>(textos.size()) <= coluna) textos.resize(coluna + 1);
  textos[coluna] = texto;
  Invalida();
  return true;
}

std::string CListCtrl::GetItemText(int item, int coluna) const {
  if (item < 0 || item >= GetItemCount() || coluna < 0) return "";
  const auto& textos = m_itens[item].textos;
  return coluna < static_cast<int>(textos.size()) ? textos[coluna] : "";
}

std::uintptr_t CListCtrl::GetItemData(int item) const {
  if (item < 0 || item >= GetItemCount()) return 0;
  return m_itens[item].dados;
}

// Replaces only the bits in the mask: old 0x0003 with state 0 and mask 0x0002 gives 0x0001. An
// unchanged result is not announced. The index must already be valid, as it is not checked here.
void CListCtrl::MudaEstado(int item, UINT estado, UINT mascara) {
  const UINT antigo = m_itens[item].estado;
  const UINT novo = (antigo & ~mascara) | (estado & mascara);
  if (novo == antigo) return;
  m_itens[item].estado = novo;
  if (m_aoMudarItem) m_aoMudarItem(item, antigo, novo);
}

bool CListCtrl::SetItemState(int item, UINT estado, UINT mascara) {
  if (item == -1) {
    for (int i = 0; i < GetItemCount(); ++i) MudaEstado(i, estado, mascara);
  } else if (item >= 0 && item < GetItemCount()) {
    MudaEstado(item, estado, mascara);
  } else {
    return false;
  }
  Invalida();
  return true;
}

UINT CListCtrl::GetItemState(int item, UINT mascara) const {
  if (item < 0 || item >= GetItemCount()) return 0;
  return m_itens[item].estado & mascara;
}

bool CListCtrl::DeleteItem(int item) {
  if (item < 0 || item >= GetItemCount()) return false;
  // Called before the erase, so the owner can still read the item's data by this index.
  if (m_aoExcluirItem) m_aoExcluirItem(item);
  m_itens.erase(m_itens.begin() + item);
  Invalida();
  return true;
}

bool CListCtrl::DeleteAllItems() {
  // Runs from last to first with every item still in place, so each index announced stays valid.
  if (m_aoExcluirItem)
    for (int i = GetItemCount() - 1; i >= 0; --i) m_aoExcluirItem(i);
  m_itens.clear();
  Invalida();
  return true;
}

int CListCtrl::ProximoSelecionado(int depois) const {
  // Passing each result back in walks the whole selection; anything below -1 also starts at item
  // 0.
  for (int i = std::max(depois + 1, 0); i < GetItemCount(); ++i) {
    if (m_itens[i].estado & LVIS_SELECTED) return i;
  }
  return -1;
}

int CListCtrl::LarguraTotal() const {
  int largura = 0;
  for (const LVCOLUMN& c : m_colunas) largura += c.cx;
  return largura;
}

RECT CListCtrl::GetItemRect(int item, int codigo) const {
  // With a header of 20, rows of 18 and first visible row 2, item 5 starts at 20 + 3 * 18 = 74.
  // Items scrolled off above get a top smaller than the header height.
  const LONG topo = m_iAlturaCabecalho + (item - m_iPrimeiraVisivel) * m_iAlturaLinha;
  RECT r{0, topo, LarguraTotal(), topo + m_iAlturaLinha};
  const LONG inicioIcone = m_iLarguraImagemEstado;
  const LONG inicioRotulo = inicioIcone;  // no small icons
  const LONG fimColuna0 = m_colunas.empty() ? 0 : m_colunas[0].cx;
  switch (codigo) {
    case LVIR_ICON:
      r.left = inicioIcone;
      // Both edges coincide, so the icon rectangle has no width.
      r.right = inicioRotulo;
      break;
    case LVIR_LABEL:
      r.left = inicioRotulo;
      // The maximum keeps the width from going negative when column 0 is narrower than the state
      // image.
      r.right = std::max(fimColuna0, inicioRotulo);
      break;
    default:
      break;
  }
  return r;
}

int CListCtrl::HitTest(POINT ponto, UINT* pFlags) const {
  UINT flags = LVHT_NOWHERE;
  int item = -1;
  if (ponto.y >= m_iAlturaCabecalho && ponto.x >= 0 && ponto.x < LarguraTotal()) {
    // The inverse of GetItemRect: y = 75 with those values gives 2 + 55 / 18 = 5. The row height
    // must not be zero.
    const int linha = m_iPrimeiraVisivel + (ponto.y - m_iAlturaCabecalho) / m_iAlturaLinha;
    if (linha < GetItemCount()) {
      item = linha;
      if ((m_dwStyle & LVS_OWNERDRAWFIXED) && (m_dwStyle & LVS_REPORT)) {
        flags = LVHT_ONITEM;  // the whole row of an owner-drawn report list
      } else if (ponto.x < m_iLarguraImagemEstado) {
        flags = LVHT_ONITEMSTATEICON;
      } else if (ponto.x < GetItemRect(item, LVIR_LABEL).right) {
        flags = LVHT_ONITEMLABEL;
      } else {
        // Right of column 0 only an owner-drawn report list reports a hit; here the flags stay
        // LVHT_NOWHERE.
        item = -1;
      }
    }
  }
  if (pFlags) *pFlags = flags;
  return item;
}

void CListCtrl::CliquePadrao(POINT ponto) {
  const int item = HitTest(ponto, nullptr);
  // The other items are cleared first, so the owner hears of deselections before the new
  // selection.
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i != item) MudaEstado(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  }
  if (item >= 0) MudaEstado(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Invalida();
}

void CListCtrl::TeclaPadrao(UINT tecla) {
  if (GetItemCount() == 0) return;
  int atual = -1;
  for (int i = 0; i < GetItemCount(); ++i) {
    if (m_itens[i].estado & LVIS_FOCUSED) atual = i;
  }
  int novo = atual;
  switch (tecla) {
    // Without a focused item atual is -1, and both Up and Down lead to item 0; at either end the
    // position stays put.
    case VK_UP: novo = std::max(atual - 1, 0); break;
    case VK_DOWN: novo = std::min(atual + 1, GetItemCount() - 1); break;
    case VK_HOME: novo = 0; break;
    case VK_END: novo = GetItemCount() - 1; break;
    default: return;
  }
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i != novo) MudaEstado(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  }
  MudaEstado(novo, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Invalida();
}
