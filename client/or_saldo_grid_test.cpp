/*
 * Checks the texts of one item and then the grid built on them, without a window. Cells are asked
 * for through Celula, so the kit's path from row and column to GetValorCelula is covered as well.
 * Expected texts are written out in full, which pins the number format, the column order and the
 * total row.
 */
#include "client/or_saldo_grid.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/dates/mes_ano.h"
#include "foundation/money/cy_operacoes.h"

namespace {

CY Reais(double v) { return CYdeDouble(v); }

// Goes through the setters, so the tests depend on no constructor with values.
COrSaldoItem Item(WORD ma, double orcado, double realizado) {
  COrSaldoItem item;
  item.SetMesAno(ma);
  item.SetOrcado(Reais(orcado));
  item.SetRealizado(Reais(realizado));
  return item;
}

// Counts the grid's change notices in place of a real window.
struct Observador : IObservadorGrid {
  int avisos = 0;
  void AoMudarGrid() override { ++avisos; }
};

// The cases cover four decimals, thousands, negatives and zero. Decimals beyond the second appear
// only when they are needed: 1000 less 1234,5678 gives "-234,5678", while -10,50 less -20,00 gives
// "9,50". Month 0 prints as "00/00", which is why the grid puts "TOTAL" there.
TEST(COrSaldoItem, TextsOfMonthAndAmounts) {
  struct Caso {
    WORD ma;
    double orcado, realizado;
    const char *mes, *textoOrcado, *textoRealizado, *diferenca;
  } casos[] = {
      {MesAnoComoMA(1, 2025), 1000, 1234.5678, "01/25", "1.000,00", "1.234,5678", "-234,5678"},
      {MesAnoComoMA(12, 1999), 1234567.89, 0.05, "12/99", "1.234.567,89", "0,05", "1.234.567,84"},
      {MesAnoComoMA(3, 2031), -10.5, -20, "03/31", "-10,50", "-20,00", "9,50"},
      {0, 0, 0, "00/00", "0,00", "0,00", "0,00"},
  };
  for (const auto& c : casos) {
    COrSaldoItem item = Item(c.ma, c.orcado, c.realizado);
    EXPECT_EQ(item.GetMesAnoTexto(), c.mes);
    EXPECT_EQ(item.GetOrcadoTexto(), c.textoOrcado);
    EXPECT_EQ(item.GetRealizadoTexto(), c.textoRealizado);
    EXPECT_EQ(item.GetDiferencaTexto(), c.diferenca) << c.mes;
  }
  COrSaldoItem novo;
  EXPECT_EQ(novo.vOrcado.int64, 0);
  EXPECT_EQ(novo.vRealizado.int64, 0);
  EXPECT_EQ(novo.iMesAno, 0);
}

TEST(COrSaldoGrid, ItsColumnsAndOptions) {
  COrSaldoGrid grid;
  grid.OnInitialUpdate();
  EXPECT_EQ(grid.GetTipoSelecao(), 1);
  EXPECT_FALSE(grid.GetPodeMoverColunas());
  EXPECT_FALSE(grid.GetPodeMudarTamanhoColunas());
  EXPECT_FALSE(grid.GetGravarConfiguracoes());
  EXPECT_FALSE(grid.GetPodeOrdenar());
  EXPECT_EQ(grid.GetMostraLinha(), 0);
  EXPECT_FALSE(grid.GetPodeConfigurar());
  EXPECT_TRUE(grid.Inicializado());
  EXPECT_EQ(grid.GetRowCount(), 0u) << "no query yet: captions only";

  struct Caso {
    const char* titulo;
    LONG largura, alinhamento;
  } casos[] = {{"M\xEAs/Ano", 60, 1}, {"Or\xE7" "ado", 100, 2}, {"Realizado", 100, 2}, {"Diferen\xE7" "a", 100, 2}};
  auto colunas = grid.Colunas();
  ASSERT_EQ(colunas.size(), 4u);
  // The literal numbers pin the values handed to the kit, so a changed constant shows up here.
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    EXPECT_STREQ(colunas[i].szTitulo, casos[i].titulo);
    EXPECT_EQ(colunas[i].iLargura, casos[i].largura);
    EXPECT_EQ(colunas[i].iAlinhamento, casos[i].alinhamento);
    EXPECT_EQ(colunas[i].iTamanhoFonte, 10);
    EXPECT_EQ(colunas[i].wFormato, 256);
    EXPECT_EQ(colunas[i].cTipoCelula, 3);
  }
  VQ_INFO_COLUNA alem;
  // Zeroed first, so that a width or title left untouched by GetInfoColuna can be recognised.
  std::memset(&alem, 0, sizeof alem);
  grid.GetInfoColuna(4, alem);
  EXPECT_EQ(alem.iTamanhoFonte, 10);
  EXPECT_EQ(alem.wFormato, 256);
  EXPECT_EQ(alem.iLargura, 0) << "a column beyond the fourth gets only the common values";
  EXPECT_EQ(alem.szTitulo[0], '\0');
}

TEST(COrSaldoGrid, RowsShowTheItemsAndTheLastOneIsTheBoldTotal) {
  COrSaldoGrid grid;
  Observador observador;
  grid.SetObservador(&observador);
  grid.OnInitialUpdate();
  // The total is an ordinary item supplied by the caller: 40 + 80 + 12,34 makes 132,34, and 150
  // less that gives 17,66. The grid adds up nothing itself.
  grid.m_arrayItens = {Item(MesAnoComoMA(11, 2026), 100, 40), Item(MesAnoComoMA(12, 2026), 50, 80),
                       Item(MesAnoComoMA(1, 2027), 0, 12.34), Item(0, 150, 132.34)};
  // Earlier calls may already have sent notices, so only the increase counts.
  const int antes = observador.avisos;
  grid.Atualiza();
  EXPECT_GT(observador.avisos, antes) << "the window is told to draw again";
  ASSERT_EQ(grid.GetRowCount(), 4u);

  const char* esperado[4][4] = {{"11/26", "100,00", "40,00", "60,00"},
                                {"12/26", "50,00", "80,00", "-30,00"},
                                {"01/27", "0,00", "12,34", "-12,34"},
                                {"TOTAL", "150,00", "132,34", "17,66"}};
  for (ROWCOL linha = 1; linha <= 4; ++linha)
    for (ROWCOL coluna = 1; coluna <= 4; ++coluna) {
      CVQEstiloCelula celula = grid.Celula(linha, coluna);
      EXPECT_EQ(celula.GetValor(), esperado[linha - 1][coluna - 1]) << linha << "," << coluna;
      EXPECT_EQ(celula.GetNegrito(), linha == 4) << linha << "," << coluna;
    }
  // Header cells, a row after the total and a fifth column must all come back without a value.
  struct Fora {
    ROWCOL linha, coluna;
  } fora[] = {{0, 1}, {1, 0}, {0, 0}, {5, 1}, {1, 5}};
  for (const auto& f : fora) EXPECT_FALSE(grid.Celula(f.linha, f.coluna).TemValor()) << f.linha << "," << f.coluna;

  // A second query with fewer months shrinks the grid.
  grid.m_arrayItens = {Item(MesAnoComoMA(2, 2027), 1, 2), Item(0, 1, 2)};
  // Going from four rows to two must leave no old row behind: the total moves to row 2 and row 3
  // is empty.
  grid.Atualiza();
  EXPECT_EQ(grid.GetRowCount(), 2u);
  EXPECT_EQ(grid.Celula(2, 1).GetValor(), "TOTAL");
  EXPECT_FALSE(grid.Celula(3, 1).TemValor());
  // The observer was declared after the grid and is destroyed before it, so the grid must drop its
  // pointer first.
  grid.SetObservador(nullptr);
}

}  // namespace
