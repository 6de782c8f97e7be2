// COrSaldoGrid: the read-only grid of the budgeted/realised values dialog: one row
// per month (month, budgeted, realised, difference) and a last row "TOTAL" in
// bold. The dialog fills m_arrayItens (months, then the total item) and then
// refreshes the grid; the grid only answers the kit's questions.
#pragma once

#include <vector>

#include "client/or_saldo_item.h"
#include "family/controls/vq_browser_wnd.h"

inline constexpr int kColunasSaldo = 4;

class COrSaldoGrid : public CVQBrowserWnd {
 public:
  void OnInitialUpdate() override;
  void GetInfoColuna(int iColuna, VQ_INFO_COLUNA& info) override;
  BOOL GetValorCelula(ROWCOL nRow, ROWCOL nCol, CVQEstiloCelula& estilo) override;

  // After the items changed: the grid is emptied and shows every item again.
  void Atualiza();

  std::vector<COrSaldoItem> m_arrayItens;
};
