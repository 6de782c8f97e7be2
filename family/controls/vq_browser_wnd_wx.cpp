/*
 * Shows a browser grid in a wxGrid. The table class stores no cells: it answers each request from
 * the grid and keeps only a copy of the column list. The window registers as the grid's observer,
 * and AoMudarGrid brings the toolkit up to date by renewing that copy, reporting the change in row
 * and column counts and setting the widths.
 */
#include "family/controls/vq_browser_wnd_wx.h"

#include <wx/settings.h>

#include <algorithm>

#include "platform/text_encoding.h"

namespace {

wxString Texto(const std::string& cp1252) {
  return wxString::FromUTF8(vq::platform::Utf8FromCp1252(cp1252));
}

// The grid's cells as the toolkit asks for them (rows and columns from 0 there,
// from 1 in the grid, whose row 0 and column 0 are the headers).
class TabelaGrid : public wxGridTableBase {
 public:
  explicit TabelaGrid(CVQBrowserWnd& grid) : m_grid(grid) { Recarrega(); }

  void Recarrega() { m_colunas = m_grid.Colunas(); }
  const std::vector<VQ_INFO_COLUNA>& Colunas() const { return m_colunas; }

  int GetNumberRows() override { return static_cast<int>(m_grid.GetRowCount()); }
  int GetNumberCols() override { return static_cast<int>(m_colunas.size()); }
  wxString GetValue(int row, int col) override {
    return Texto(m_grid.Celula(static_cast<ROWCOL>(row + 1), static_cast<ROWCOL>(col + 1)).GetValor());
  }
  // The base class requires this method; the list is read-only, so a value is dropped.
  void SetValue(int, int, const wxString&) override {}
  bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
  wxString GetColLabelValue(int col) override {
    if (col < 0 || col >= GetNumberCols()) return {};
    return Texto(m_colunas[static_cast<std::size_t>(col)].szTitulo);
  }
  bool CanHaveAttributes() override { return true; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override {
    // Each call makes a new attribute and passes its reference to the caller, so it is not
    // released here.
    auto* attr = new wxGridCellAttr();
    attr->SetReadOnly(true);
    if (col >= 0 && col < GetNumberCols()) {
      const VQ_INFO_COLUNA& info = m_colunas[static_cast<std::size_t>(col)];
      // Any alignment other than right or centre is shown as left.
      int horizontal = wxALIGN_LEFT;
      if (info.iAlinhamento == kAlinhamentoDireita) horizontal = wxALIGN_RIGHT;
      if (info.iAlinhamento == kAlinhamentoCentro) horizontal = wxALIGN_CENTRE;
      attr->SetAlignment(horizontal, wxALIGN_CENTRE);
    }
    wxFont fonte = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (m_grid.Celula(static_cast<ROWCOL>(row + 1), static_cast<ROWCOL>(col + 1)).GetNegrito())
      fonte.MakeBold();
    attr->SetFont(fonte);
    return attr;
  }

 private:
  CVQBrowserWnd& m_grid;
  std::vector<VQ_INFO_COLUNA> m_colunas;
};

}  // namespace

CVQBrowserWndWx::CVQBrowserWndWx(wxWindow* pai, wxWindowID id, CVQBrowserWnd& grid)
    : wxGrid(pai, id), m_grid(grid) {
  // With true the wxGrid owns the table and deletes it. The browser grid is only referenced and
  // must outlive this window, whose destructor still calls it.
  SetTable(new TabelaGrid(grid), true, wxGridSelectRows);
  SetRowLabelSize(0);
  EnableEditing(false);
  DisableDragRowSize();
  // Registered after SetTable, because AoMudarGrid works on the table it finds in the window. The
  // direct call below applies the column widths and options the grid already has.
  m_grid.SetObservador(this);
  AoMudarGrid();
}

// Takes the observer away so that the grid does not keep a pointer to a destroyed window.
CVQBrowserWndWx::~CVQBrowserWndWx() { m_grid.SetObservador(nullptr); }

void CVQBrowserWndWx::AoMudarGrid() {
  auto* tabela = static_cast<TabelaGrid*>(GetTable());
  // These are the wxGrid's own counts, which change only through table messages. The table reads
  // its row count straight from the grid, so comparing the two shows what the toolkit has not yet
  // been told.
  const int linhasAntes = GetNumberRows(), colunasAntes = GetNumberCols();
  tabela->Recarrega();
  const int linhas = tabela->GetNumberRows(), colunas = tabela->GetNumberCols();
  // Holds back repainting until EndBatch, so the steps in between are not drawn.
  BeginBatch();
  // The table answers from the grid: the toolkit only learns how many rows and
  // columns came or went.
  if (linhas > linhasAntes) {
    wxGridTableMessage m(tabela, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, linhas - linhasAntes);
    ProcessTableMessage(m);
  } else if (linhas < linhasAntes) {
    // Rows are reported as deleted from the end: going from 10 to 7 gives position 7 and count 3.
    // Which rows really left does not matter, since the cells are read again.
    wxGridTableMessage m(tabela, wxGRIDTABLE_NOTIFY_ROWS_DELETED, linhas, linhasAntes - linhas);
    ProcessTableMessage(m);
  }
  if (colunas > colunasAntes) {
    wxGridTableMessage m(tabela, wxGRIDTABLE_NOTIFY_COLS_APPENDED, colunas - colunasAntes);
    ProcessTableMessage(m);
  } else if (colunas < colunasAntes) {
    wxGridTableMessage m(tabela, wxGRIDTABLE_NOTIFY_COLS_DELETED, colunas, colunasAntes - colunas);
    ProcessTableMessage(m);
  }
  for (std::size_t i = 0; i < tabela->Colunas().size(); ++i) {
    const VQ_INFO_COLUNA& info = tabela->Colunas()[i];
    // The width asked for, but never narrower than the caption.
    const int legenda = GetTextExtent(Texto(info.szTitulo)).GetWidth() + 16;
    // A width of 0 or less leaves the column as it is. Otherwise the caption's width plus 16 is
    // the minimum: 40 asked for with a caption of 60 gives 76.
    if (info.iLargura > 0) SetColSize(static_cast<int>(i), std::max<int>(info.iLargura, legenda));
  }
  EnableDragColMove(m_grid.GetPodeMoverColunas());
  if (m_grid.GetPodeMudarTamanhoColunas())
    EnableDragColSize();
  else
    DisableDragColSize();
  EndBatch();
  // Cell texts may change while the counts stay the same, and no message reports that, so
  // everything is drawn again.
  ForceRefresh();
}
