// The control library's grid (CVQGrid, the part of its browser window that sits
// on the grid kit), as its users program it: they set its options and column
// count, describe each column (CVQGrid::GetInfoColuna) and give each cell its
// value and style on the kit's request (CVQGrid::GetValorCelula); the grid keeps
// the row count and tells its window (a view of the toolkit, vq_browser_wnd_wx.h)
// when rows or contents change. Rows and columns count from 1; row 0 holds the
// column captions and column 0 the row headers. Without sorting, row r shows
// record r - 1.
//
// InicializaGrid prepares the grid kit once per program; a grid window can only
// be attached to a dialog's control after it.
// REQUIRES: one thread (the user-interface thread).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win_types.h"

using ROWCOL = ULONG;

#pragma pack(push, 1)
// A column's description, filled by CVQGrid::GetInfoColuna.
struct VQ_INFO_COLUNA {
  LONG iReservado;       // 0
  LONG iAlinhamento;     // 4: 1 left, 2 right, 3 centred; 0 the kit's own
  LONG iLargura;         // 8: width in pixels
  LONG iTamanhoFonte;    // 12: points; 0 the kit's own
  WORD wFormato;         // 16: kFormatoSoLeitura and others
  BYTE cReservado;       // 18
  BYTE cTipoCelula;      // 19: kCelulaTexto ...
  char szTitulo[64];     // 20: the caption (Windows-1252), NUL-terminated
};
#pragma pack(pop)
static_assert(sizeof(VQ_INFO_COLUNA) == 84);
static_assert(offsetof(VQ_INFO_COLUNA, iAlinhamento) == 4);
static_assert(offsetof(VQ_INFO_COLUNA, iLargura) == 8);
static_assert(offsetof(VQ_INFO_COLUNA, iTamanhoFonte) == 12);
static_assert(offsetof(VQ_INFO_COLUNA, wFormato) == 16);
static_assert(offsetof(VQ_INFO_COLUNA, cTipoCelula) == 19);

inline constexpr LONG kAlinhamentoEsquerda = 1;
inline constexpr LONG kAlinhamentoDireita = 2;
inline constexpr LONG kAlinhamentoCentro = 3;
inline constexpr WORD kFormatoSoLeitura = 0x0100;
inline constexpr BYTE kCelulaTexto = 3;

// The kit's row-count flag that repaints the grid at once.
inline constexpr UINT GX_INVALIDATE = 2;

// A cell's value and style as GetValorCelula gives them.
class CVQEstiloCelula {
 public:
  void SetValor(const std::string& valor) { m_strValor = valor; m_bTemValor = true; }
  void SetNegrito(bool b) { m_bNegrito = b; }
  bool TemValor() const { return m_bTemValor; }
  const std::string& GetValor() const { return m_strValor; }  // Windows-1252
  bool GetNegrito() const { return m_bNegrito; }

 private:
  std::string m_strValor;
  bool m_bTemValor = false;
  bool m_bNegrito = false;
};

// What the grid's window hears of it.
class IObservadorGrid {
 public:
  virtual ~IObservadorGrid() = default;
  // The row count or the contents changed: everything is asked again.
  virtual void AoMudarGrid() = 0;
};

class CVQGrid {
 public:
  virtual ~CVQGrid() = default;

  // Options.
  void SetTipoSelecao(int iTipo) { m_iTipoSelecao = iTipo; }
  void SetPodeMoverColunas(bool b) { m_bPodeMoverColunas = b; }
  void SetPodeMudarTamanhoColunas(bool b) { m_bPodeMudarTamanhoColunas = b; }
  void SetGravarConfiguracoes(bool b) { m_bGravarConfiguracoes = b; }
  void SetPodeOrdenar(bool b) { m_bPodeOrdenar = b; }
  void SetMostraLinha(int i) { m_iMostraLinha = i; }
  void SetPodeConfigurar(bool b) { m_bPodeConfigurar = b; }
  void SetNumeroColunas(int n) { m_iNumeroColunas = n; }
  int GetTipoSelecao() const { return m_iTipoSelecao; }
  bool GetPodeMoverColunas() const { return m_bPodeMoverColunas; }
  bool GetPodeMudarTamanhoColunas() const { return m_bPodeMudarTamanhoColunas; }
  bool GetGravarConfiguracoes() const { return m_bGravarConfiguracoes; }
  bool GetPodeOrdenar() const { return m_bPodeOrdenar; }
  int GetMostraLinha() const { return m_iMostraLinha; }
  bool GetPodeConfigurar() const { return m_bPodeConfigurar; }
  int GetNumeroColunas() const { return m_iNumeroColunas; }

  // A column's description (column index from 0). The base gives an empty one.
  virtual void GetInfoColuna(int iColuna, VQ_INFO_COLUNA& info);
  // A cell's value and style; TRUE when the cell was handled. The base leaves it.
  virtual BOOL GetValorCelula(ROWCOL nRow, ROWCOL nCol, CVQEstiloCelula& estilo);

  // The kit's row count (not counting the caption row).
  BOOL SetRowCount(ROWCOL nRows, UINT flags = GX_INVALIDATE);
  ROWCOL GetRowCount() const { return m_nLinhas; }
  // The record a row shows (row 1 = record 0), -1 for the caption row.
  LONG GetRecordFromRow(ROWCOL nRow) const { return static_cast<LONG>(nRow) - 1; }
  // Drops what the grid showed (rows 0); with bRedesenha it is drawn again.
  void Reset(bool bRedesenha);
  // The window is to draw the grid again.
  void Invalida();

  // The columns as GetInfoColuna describes them, read again at each call.
  std::vector<VQ_INFO_COLUNA> Colunas();
  // What a cell shows: GetValorCelula's answer on an empty style.
  CVQEstiloCelula Celula(ROWCOL nRow, ROWCOL nCol);

  void SetObservador(IObservadorGrid* p) { m_pObservador = p; }

 private:
  void Avisa();

  int m_iTipoSelecao = 0;
  bool m_bPodeMoverColunas = true;
  bool m_bPodeMudarTamanhoColunas = true;
  bool m_bGravarConfiguracoes = true;
  bool m_bPodeOrdenar = true;
  int m_iMostraLinha = 1;
  bool m_bPodeConfigurar = true;
  int m_iNumeroColunas = 0;
  ROWCOL m_nLinhas = 0;
  IObservadorGrid* m_pObservador = nullptr;
};

// Prepares the grid kit (its window class "GXWND") for the program.
void InicializaGrid();
bool GridInicializado();
inline constexpr const char* kClasseGrid = "GXWND";
