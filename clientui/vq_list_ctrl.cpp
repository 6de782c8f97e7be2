/*
 * Draws a report list row by row and handles its mark, insertion and delete key. DrawItem reads
 * each cell into a shared buffer, shortens it with AjustaTexto to fit the column and paints it; it
 * also records the highlighted row as the current item, which OnKeyDown deletes. OnLButtonDown
 * decides whether a click toggles the mark, kept on one item at a time by AlternaMarca, or gets
 * the default handling. The text buffers are static, so painting belongs on one thread.
 */
#include "clientui/vq_list_ctrl.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kTamanhoTexto = 260;
// Overwritten by each LeTexto call, so a returned pointer is good only until the next one.
char g_szTextoLinha[kTamanhoTexto];
// Room for the longest cut text: 259 bytes, three dots and the terminator make 263.
char g_szTextoAjustado[kTamanhoTexto + 3];

constexpr UINT kFormatoTexto = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;

// The item's text into the row buffer, cut to the buffer.
const char* LeTexto(const CListCtrl& lista, int item, int coluna) {
  const std::string texto = lista.GetItemText(item, coluna);
  std::memset(g_szTextoLinha, 0, sizeof g_szTextoLinha);
  // Copies at most 259 bytes, so the zero fill always leaves a terminator.
  std::memcpy(g_szTextoLinha, texto.data(), std::min(texto.size(), kTamanhoTexto - 1));
  return g_szTextoLinha;
}

RECT Estreita(RECT r, LONG pixels) {
  r.left += pixels;
  r.right -= pixels;
  return r;
}

}  // namespace

CVQListCtrl::CVQListCtrl()
    : m_clrTexto(GetSysColor(COLOR_WINDOWTEXT)),
      m_clrFundo(GetSysColor(COLOR_WINDOW)),
      m_clrFundo2(GetSysColor(COLOR_WINDOW)) {}

int CVQListCtrl::InsereItem(DWORD dados, const std::string& texto0, const std::string& texto1,
                            const std::string& texto2) {
  // Zero is refused as item data, before anything is added.
  if (dados == 0) return kItemSemDados;
  const auto quantidade = static_cast<std::uint16_t>(GetItemCount());
  if (!m_bDuplicados) {
    for (int i = 0; i < quantidade; ++i) {
      // Compares the data value only, not the texts; the list is unchanged when a match is found.
      if (GetItemData(i) == dados) return kItemDuplicado;
    }
  }
  const int indice = InsertItem(quantidade, texto0, dados);
  SetItemText(indice, 1, texto1);
  SetItemText(indice, 2, texto2);
  return kItemInserido;
}

// With item 3 marked, a call with 3 clears it, a call with 5 moves the mark to 5, and a call with
// -1 only clears.
void CVQListCtrl::AlternaMarca(int item) {
  if (m_iItemMarcado != -1) SetItemState(m_iItemMarcado, EstadoDesmarca(), MascaraMarca());
  if (item == m_iItemMarcado) {
    m_iItemMarcado = -1;
    return;
  }
  m_iItemMarcado = item;
  if (item != -1) SetItemState(item, EstadoMarca(), MascaraMarca());
}

const char* CVQListCtrl::AjustaTexto(const CDC& dc, const char* texto, int largura, int margem) {
  const std::size_t tamanho = std::strlen(texto);
  // Text that fits comes back as the same pointer, which DrawItem uses to tell whole text from
  // shortened text.
  if (tamanho == 0 || dc.GetTextExtent(texto) + margem <= largura) return texto;
  std::size_t resta = std::min(tamanho, kTamanhoTexto - 1);
  std::memcpy(g_szTextoAjustado, texto, resta);
  const int pontos = dc.GetTextExtent("...");
  // Drops one byte at a time until text, dots and margin fit. With width 100, margin 12 and dots 9
  // wide, the text may take 79. One byte stays even if it does not fit.
  while (resta > 1 && pontos + margem + dc.GetTextExtent(std::string_view(g_szTextoAjustado, resta)) > largura)
    --resta;
  // Four bytes, because the terminator is copied too.
  std::memcpy(g_szTextoAjustado + resta, "...", 4);
  return g_szTextoAjustado;
}

void CVQListCtrl::PreCreateWindow(DWORD& estilo) {
  // The view type is a two-bit value, not separate flags: small icon (2) combined with report (1)
  // would mean list view (3), so the old bit is cleared first.
  estilo &= ~LVS_SMALLICON;
  estilo |= LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED;
  m_iItemAtual = 0;
}

void CVQListCtrl::DrawItem(CDC& dc, int item) {
  const char* texto = LeTexto(*this, item, 0);
  const UINT estado = GetItemState(item, ~0u);
  const bool foco = TemFoco();
  // A selected row is highlighted with focus, or without it if the style asks; a drop target is
  // highlighted either way.
  const bool realcado =
      ((foco || (GetStyle() & LVS_SHOWSELALWAYS)) && (estado & LVIS_SELECTED)) || (estado & LVIS_DROPHILITED);

  const RECT rotulo = GetItemRect(item, LVIR_LABEL);
  RECT linha = GetItemRect(item, LVIR_BOUNDS);
  // Starts at the label, so the background fill leaves the icon and mark area alone.
  linha.left = rotulo.left;
  if (m_bAlarga && linha.right < m_iBordaMinima) linha.right = m_iBordaMinima;

  COLORREF textoAnterior = 0, fundoAnterior = 0;
  if (realcado) {
    m_iItemAtual = item;
    textoAnterior = dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    fundoAnterior = dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    dc.FillSolidRect(linha, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    dc.FillSolidRect(linha, m_clrFundo);
  }

  RECT coluna = rotulo;
  // Later columns start from this reduced edge: a label from 20 to 120 cut by 10 ends at 110, and
  // a next column 50 wide spans 110 to 160.
  coluna.right -= m_iCorteColuna0;
  // Drawn before the loop, which reuses the buffer texto points to. The margin of 4 is the 2
  // pixels taken from each side; below, 12 matches 6 and 6.
  dc.DrawText(AjustaTexto(dc, texto, coluna.right - coluna.left, 4), Estreita(coluna, 2), kFormatoTexto);

  LVCOLUMN info;
  for (int c = 1; GetColumn(c, &info); ++c) {
    coluna.left = coluna.right;
    coluna.right += info.cx;
    const char* sub = LeTexto(*this, item, c);
    // The edges have already moved, so an empty cell still keeps its space.
    if (!*sub) continue;
    const char* ajustado = AjustaTexto(dc, sub, coluna.right - coluna.left, 12);
    UINT alinhamento = DT_LEFT;
    // The column's alignment applies only to whole text; shortened text stays on the left.
    if (ajustado == sub) {
      if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) alinhamento = DT_RIGHT;
      if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) alinhamento = DT_CENTER;
    }
    dc.DrawText(ajustado, Estreita(coluna, 6), kFormatoTexto | alinhamento);
  }

  if ((estado & LVIS_FOCUSED) && foco) dc.DrawFocusRect(linha);
  if (realcado) {
    dc.SetTextColor(textoAnterior);
    dc.SetBkColor(fundoAnterior);
  }
}

void CVQListCtrl::OnLButtonDown(UINT /*flags*/, POINT ponto) {
  UINT acerto = 0;
  const int item = HitTest(ponto, &acerto);
  bool alterna;
  // LVHT_ONITEM combines the icon, label and state-icon bits, so equality means the hit test did
  // not say which part was hit; the click's position left of the icon decides instead.
  if (acerto == LVHT_ONITEM && (GetStyle() & LVS_OWNERDRAWFIXED) && m_iModoMarca != 0) {
    alterna = ponto.x < GetItemRect(item, LVIR_ICON).left;
  } else {
    alterna = (acerto & LVHT_ONITEMSTATEICON) != 0;
  }
  SetItemState(item, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
  if (alterna) {
    AlternaMarca(item);
    // A click on the mark skips the default handling, which would otherwise treat it as an
    // ordinary click.
    return;
  }
  CliquePadrao(ponto);
  Invalida();
}

void CVQListCtrl::OnKeyDown(UINT tecla, UINT /*repeticoes*/, UINT /*flags*/) {
  TeclaPadrao(tecla);
  // Runs after the default key handling; the keypad's decimal key counts as delete, and a negative
  // current item deletes nothing.
  if ((tecla == VK_DELETE || tecla == VK_DECIMAL) && m_bTeclaExcluir && m_iItemAtual >= 0) DeleteItem(m_iItemAtual);
}
