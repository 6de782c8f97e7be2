/*
 * Holds the grid's row count and passes changes on to one observer, which then asks for columns
 * and cells again. The base class describes nothing; derived grids override GetInfoColuna and
 * GetValorCelula, and Colunas and Celula call those overrides with cleared structures.
 */
#include "family/controls/vq_grid.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<bool> g_bGridInicializado{false};

}  // namespace

void InicializaGrid() { g_bGridInicializado = true; }

bool GridInicializado() { return g_bGridInicializado; }

void CVQGrid::GetInfoColuna(int, VQ_INFO_COLUNA&) {}

BOOL CVQGrid::GetValorCelula(ROWCOL, ROWCOL, CVQEstiloCelula&) { return FALSE; }

BOOL CVQGrid::SetRowCount(ROWCOL nRows, UINT flags) {
  m_nLinhas = nRows;
  if (flags & GX_INVALIDATE) Avisa();
  return TRUE;
}

void CVQGrid::Reset(bool bRedesenha) {
  m_nLinhas = 0;
  if (bRedesenha) Avisa();
}

void CVQGrid::Invalida() { Avisa(); }

// Without an observer a change is kept but not announced.
void CVQGrid::Avisa() {
  if (m_pObservador) m_pObservador->AoMudarGrid();
}

std::vector<VQ_INFO_COLUNA> CVQGrid::Colunas() {
  std::vector<VQ_INFO_COLUNA> colunas;
  for (int i = 0; i < m_iNumeroColunas; ++i) {
    VQ_INFO_COLUNA info;
    std::memset(&info, 0, sizeof info);
    GetInfoColuna(i, info);
    // An override may fill the whole caption, so the last byte is forced to end it.
    info.szTitulo[sizeof info.szTitulo - 1] = '\0';
    colunas.push_back(info);
  }
  return colunas;
}

CVQEstiloCelula CVQGrid::Celula(ROWCOL nRow, ROWCOL nCol) {
  CVQEstiloCelula estilo;
  GetValorCelula(nRow, nCol, estilo);
  return estilo;
}
