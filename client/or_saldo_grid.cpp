/*
 * Supplies the grid kit with column descriptions and cell values taken on demand from
 * m_arrayItens. The last item counts as the total, whatever its month, so the total must be put in
 * last. After changing the items the owner must call Atualiza, because the row count is set only
 * there and at the start.
 */
#include "client/or_saldo_grid.h"

#include <cstdio>

namespace {

struct Coluna {
  const char* titulo;  // Windows-1252
  LONG largura;
  LONG alinhamento;
};

// Titles are split after \xE7 because the letter a that follows is a hex digit and would be read
// as part of the escape.
constexpr Coluna kColunas[kColunasSaldo] = {
    {"M\xEAs/Ano", 60, kAlinhamentoEsquerda},
    {"Or\xE7" "ado", 100, kAlinhamentoDireita},
    {"Realizado", 100, kAlinhamentoDireita},
    {"Diferen\xE7" "a", 100, kAlinhamentoDireita},
};

}  // namespace

void COrSaldoGrid::OnInitialUpdate() {
  SetTipoSelecao(1);
  SetPodeMoverColunas(false);
  SetPodeMudarTamanhoColunas(false);
  SetGravarConfiguracoes(false);
  SetPodeOrdenar(false);
  SetMostraLinha(0);
  SetPodeConfigurar(false);
  SetNumeroColunas(kColunasSaldo);
  CVQBrowserWnd::OnInitialUpdate();
  SetRowCount(0, GX_INVALIDATE);
}

// Columns count from 0 here but from 1 in GetValorCelula. An index outside 0 to 3 gets just the
// font size and format.
void COrSaldoGrid::GetInfoColuna(int iColuna, VQ_INFO_COLUNA& info) {
  info.iTamanhoFonte = 10;
  info.wFormato = kFormatoSoLeitura;
  if (iColuna < 0 || iColuna >= kColunasSaldo) return;
  const Coluna& c = kColunas[iColuna];
  std::snprintf(info.szTitulo, sizeof info.szTitulo, "%s", c.titulo);
  info.iLargura = c.largura;
  info.iAlinhamento = c.alinhamento;
  info.cTipoCelula = kCelulaTexto;
}

// Row 0 and column 0 are headers and get no value here. With four items, row 4 leads to item 3,
// which shows "TOTAL" in bold instead of its month.
BOOL COrSaldoGrid::GetValorCelula(ROWCOL nRow, ROWCOL nCol, CVQEstiloCelula& estilo) {
  if (nRow == 0 || nCol == 0) return TRUE;
  const LONG iItem = GetRecordFromRow(nRow);
  if (iItem < 0 || static_cast<std::size_t>(iItem) >= m_arrayItens.size()) return TRUE;
  const COrSaldoItem& item = m_arrayItens[static_cast<std::size_t>(iItem)];
  const bool bTotal = static_cast<std::size_t>(iItem) == m_arrayItens.size() - 1;
  switch (nCol) {
    case 1:
      estilo.SetValor(bTotal ? std::string("TOTAL") : item.GetMesAnoTexto());
      break;
    case 2:
      estilo.SetValor(item.GetOrcadoTexto());
      break;
    case 3:
      estilo.SetValor(item.GetRealizadoTexto());
      break;
    case 4:
      estilo.SetValor(item.GetDiferencaTexto());
      break;
    default:
      break;
  }
  if (bTotal) estilo.SetNegrito(true);
  return TRUE;
}

void COrSaldoGrid::Atualiza() {
  Reset(true);
  SetRowCount(static_cast<ROWCOL>(m_arrayItens.size()), GX_INVALIDATE);
  Invalida();
}
