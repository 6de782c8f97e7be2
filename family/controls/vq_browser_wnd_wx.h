// CVQBrowserWndWx: the window of a CVQBrowserWnd on the toolkit's grid: captions
// and widths from the columns' descriptions, cells asked of the grid as they are
// drawn, bold where the style says so, nothing editable, no row labels. It
// follows the grid's row count and redraws when the grid tells it to.
// REQUIRES: the CVQBrowserWnd outlives the window; user-interface thread.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/grid.h>

#include "family/controls/vq_browser_wnd.h"

class CVQBrowserWndWx : public wxGrid, public IObservadorGrid {
 public:
  CVQBrowserWndWx(wxWindow* pai, wxWindowID id, CVQBrowserWnd& grid);
  ~CVQBrowserWndWx() override;

  CVQBrowserWnd& Grid() { return m_grid; }
  // The text a cell shows now (UTF-8), as drawn.
  wxString TextoCelula(int iLinha, int iColuna) const { return GetCellValue(iLinha, iColuna); }

  void AoMudarGrid() override;

 private:
  CVQBrowserWnd& m_grid;
};
