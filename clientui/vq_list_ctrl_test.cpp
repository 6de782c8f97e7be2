/*
 * Checks CVQListCtrl without a window. The ListaVQ fixture holds a list with three columns and
 * records the item numbers the list reports through m_aoMudarItem, while DCFalso stands in for the
 * device context and keeps what DrawItem asks it to paint. The tests feed items in, then click,
 * press keys or draw rows, and read back item states, recorded rectangles and formats. The tables
 * of InsereItem and AlternaMarca steps run on one list without a reset, so their order matters and
 * the expected values build on the steps before.
 */
#include "clientui/vq_list_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Measures every character as 7 pixels and records what is drawn.
class DCFalso : public CDC {
 public:
  // One recorded DrawText call. The text is copied because the list hands over shared buffers that
  // the next row overwrites.
  struct Texto {
    std::string texto;
    RECT r;
    UINT formato;
  };
  // Width is simply 7 times the byte count, so the expected cuts can be worked out by hand: "abcd"
  // measures 28.
  int GetTextExtent(std::string_view texto) const override { return static_cast<int>(texto.size()) * 7; }
  void FillSolidRect(const RECT& r, COLORREF cor) override { fills.push_back({r, cor}); }
  void DrawText(std::string_view texto, const RECT& r, UINT formato) override {
    textos.push_back({std::string(texto), r, formato});
  }
  void DrawFocusRect(const RECT& r) override { focos.push_back(r); }
  // Returns the colour that was in force, as the platform's call does. A drawer can save that
  // value and put it back, which the highlight test checks through texto_ and fundo_.
  COLORREF SetTextColor(COLORREF cor) override { return std::exchange(texto_, cor); }
  COLORREF SetBkColor(COLORREF cor) override { return std::exchange(fundo_, cor); }

  std::vector<std::pair<RECT, COLORREF>> fills;
  std::vector<Texto> textos;
  std::vector<RECT> focos;
  // Starting colours that differ from each other, so a text or background colour left unrestored,
  // or restored into the wrong slot, shows up.
  COLORREF texto_ = RGB(1, 2, 3);
  COLORREF fundo_ = RGB(4, 5, 6);
};

class ListaVQ : public testing::Test {
 protected:
  // Takes the style PreCreateWindow produces but removes LVS_SHOWSELALWAYS, so that a selected row
  // is highlighted or not according to focus; the highlight test switches the style on again for
  // one case. The column widths add up to 230 pixels (100 + 50 + 80), with left edges at 0, 100
  // and 150, and later expectations rest on these numbers.
  void SetUp() override {
    DWORD estilo = 0;
    lista_.PreCreateWindow(estilo);
    lista_.SetStyle(estilo & ~LVS_SHOWSELALWAYS);
    lista_.InsertColumn(0, "Nível", LVCFMT_LEFT, 100);
    lista_.InsertColumn(1, "Tipo", LVCFMT_RIGHT, 50);
    lista_.InsertColumn(2, "Outro", LVCFMT_CENTER, 80);
    lista_.m_aoMudarItem = [this](int item, UINT, UINT) { mudados_.push_back(item); };
  }
  CVQListCtrl lista_;
  std::vector<int> mudados_;
};

// The view bits are replaced, not merged: small-icon view gives way to report view, while
// LVS_SINGLESEL, which is unrelated to the view, survives.
TEST(ListaVQEstilo, PreCreateWindowDesenhaOsItensEmRelatorio) {
  CVQListCtrl lista;
  DWORD estilo = LVS_SMALLICON | LVS_SINGLESEL;
  lista.PreCreateWindow(estilo);
  EXPECT_EQ(estilo, LVS_SINGLESEL | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
  EXPECT_EQ(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED, 0x409u);
}

TEST_F(ListaVQ, InsereItemRecusaDuplicadosEDadoZero) {
  // The steps are cumulative and quantidade is the running row count. Item data 7 is refused the
  // second time, then accepted once duplicates are allowed; item data 0 is refused in both
  // settings.
  struct Caso {
    DWORD dados;
    bool duplicados;
    int resultado;
    int quantidade;
  } casos[] = {
      {7, false, kItemInserido, 1}, {7, false, kItemDuplicado, 1}, {0, false, kItemSemDados, 1},
      {8, false, kItemInserido, 2}, {7, true, kItemInserido, 3},   {0, true, kItemSemDados, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dados);
    lista_.m_bDuplicados = c.duplicados;
    EXPECT_EQ(lista_.InsereItem(c.dados, "a", "b", "c"), c.resultado);
    EXPECT_EQ(lista_.GetItemCount(), c.quantidade);
  }
  // Row 1 is the item with data 8, the second one accepted, which shows that refused items leave
  // no gap and that new ones go to the end.
  EXPECT_EQ(lista_.GetItemText(1, 0), "a");
  EXPECT_EQ(lista_.GetItemText(1, 2), "c");
  EXPECT_EQ(lista_.GetItemData(1), 8u);
}

TEST_F(ListaVQ, AlternaMarcaMoveOuTiraAMarca) {
  for (DWORD d : {1, 2, 3}) lista_.InsereItem(d, "x", "", "");
  // Each step starts from the states the previous one left. A row that was never marked keeps 0,
  // whereas a row that lost its mark keeps 0x1000, so the two can be told apart.
  struct Passo {
    int modo;
    int item;
    int marcado;
    UINT estados[3];
  } passos[] = {
      {0, 1, 1, {0, 0x2100, 0}},
      {0, 2, 2, {0, 0x1000, 0x2100}},       // the mark moves
      {0, 2, -1, {0, 0x1000, 0x1000}},      // on the marked item: unmarked
      {0, 0, 0, {0x2100, 0x1000, 0x1000}},
      {0, -1, -1, {0x1000, 0x1000, 0x1000}},  // −1 only unmarks
      {1, 1, 1, {0x1000, 0x2000, 0x1000}},    // the other mode: state image only
      {1, 1, -1, {0x1000, 0x1000, 0x1000}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.item);
    lista_.m_iModoMarca = p.modo;
    lista_.AlternaMarca(p.item);
    EXPECT_EQ(lista_.ItemMarcado(), p.marcado);
    // The mask 0xFF00 reads the state image (0xF000) together with the overlay (0x0F00). That is
    // how 0x2100, image 2 with overlay 1, is distinguished from the 0x2000 of the other mode.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lista_.GetItemState(i, 0xFF00), p.estados[i]) << i;
  }
}

TEST_F(ListaVQ, AjustaTextoCortaComReticencias) {
  DCFalso dc;
  // A text fits when 7 times its length plus the margin does not exceed the width. For "abcdef" at
  // width 45, 42 + 4 = 46 is one pixel too many; "abc..." would need the same 46, so the result is
  // "ab..." at 35 + 4 = 39.
  struct Caso {
    const char* texto;
    int largura;
    int margem;
    const char* esperado;
  } casos[] = {
      {"", 0, 4, ""},
      {"abcd", 32, 4, "abcd"},           // 28 + 4 fits exactly
      {"abcde", 32, 4, "a..."},          // 21 + 4 + 7 = 32
      {"abcdef", 46, 4, "abcdef"},
      {"abcdef", 45, 4, "ab..."},
      {"x", 5, 4, "x..."},               // one character that does not fit keeps it
      {"abcdef", 0, 12, "a..."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const char* r = CVQListCtrl::AjustaTexto(dc, c.texto, c.largura, c.margem);
    EXPECT_STREQ(r, c.esperado);
    // Compares addresses, not characters: an unshortened text must come back as the very pointer
    // passed in, and a shortened one as a different pointer.
    EXPECT_EQ(r == c.texto, std::string(c.esperado) == c.texto);
  }
}

TEST_F(ListaVQ, DesenhoDasColunasEAlinhamento) {
  lista_.InsereItem(1, "curto", "99", "centro");
  lista_.InsereItem(2, "um texto longo demais", "1234567", "");
  DCFalso dc;
  lista_.DrawItem(dc, 0);
  ASSERT_EQ(dc.textos.size(), 3u);
  EXPECT_EQ(dc.textos[0].texto, "curto");
  // The first column's text is inset 2 pixels on both sides (0..100 becomes 2..98). The second
  // column is inset 6, so 100..150 becomes 106..144. Rows are 18 pixels high.
  EXPECT_EQ(dc.textos[0].r, (RECT{2, 0, 98, 18}));
  EXPECT_EQ(dc.textos[0].formato, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  EXPECT_EQ(dc.textos[1].r, (RECT{106, 0, 144, 18}));
  EXPECT_EQ(dc.textos[1].formato & 3u, DT_RIGHT);   // fits: keeps the column's alignment
  EXPECT_EQ(dc.textos[2].formato & 3u, DT_CENTER);
  dc.textos.clear();
  lista_.DrawItem(dc, 1);
  ASSERT_EQ(dc.textos.size(), 2u);  // an empty text is not drawn
  // The text area is 96 pixels wide. Ten characters and the dots take 13 * 7 = 91; one more
  // character would take 98.
  EXPECT_EQ(dc.textos[0].texto, "um texto l...");
  EXPECT_EQ(dc.textos[0].r.top, 18);
  // Here the area is 38 pixels: "12..." takes 35, while "123..." would take 42.
  EXPECT_EQ(dc.textos[1].texto, "12...");
  // The mask 3 isolates DT_CENTER and DT_RIGHT; DT_LEFT is 0. The column is right-aligned, so this
  // shows the shortened text overriding the column's own alignment.
  EXPECT_EQ(dc.textos[1].formato & 3u, DT_LEFT);  // shortened: left
}

TEST_F(ListaVQ, RealceDependeDoFocoEDoEstilo) {
  lista_.InsereItem(1, "a", "", "");
  lista_.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Highlighting needs selection plus either focus or LVS_SHOWSELALWAYS, or else the drop-target
  // state, which highlights on its own. The focus rectangle needs real focus: the third case is
  // highlighted through the style, yet has no rectangle.
  struct Caso {
    bool foco;
    bool sempre;
    UINT estado;
    bool realcado;
    bool retanguloFoco;
  } casos[] = {
      {false, false, LVIS_SELECTED, false, false},  // focus elsewhere: drawn like unselected
      {true, false, LVIS_SELECTED | LVIS_FOCUSED, true, true},
      {false, true, LVIS_SELECTED | LVIS_FOCUSED, true, false},
      {false, false, LVIS_DROPHILITED, true, false},
      {true, false, 0, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.estado);
    lista_.SetTemFoco(c.foco);
    lista_.SetStyle(c.sempre ? lista_.GetStyle() | LVS_SHOWSELALWAYS : lista_.GetStyle() & ~LVS_SHOWSELALWAYS);
    // The full mask replaces the whole item state, so no bit of the previous case remains.
    lista_.SetItemState(0, c.estado, ~0u);
    DCFalso dc;
    lista_.DrawItem(dc, 0);
    // A single fill covers the row's background, so its colour alone tells whether the row was
    // highlighted.
    ASSERT_EQ(dc.fills.size(), 1u);
    EXPECT_EQ(dc.fills[0].second, c.realcado ? GetSysColor(COLOR_HIGHLIGHT) : lista_.m_clrFundo);
    EXPECT_EQ(dc.focos.size(), c.retanguloFoco ? 1u : 0u);
    EXPECT_EQ(dc.texto_, RGB(1, 2, 3));  // colours put back
    EXPECT_EQ(dc.fundo_, RGB(4, 5, 6));
  }
}

TEST_F(ListaVQ, LinhaAlargadaAteABordaMinima) {
  lista_.InsereItem(1, "a", "", "");
  lista_.m_iBordaMinima = 400;
  DCFalso dc;
  lista_.DrawItem(dc, 0);
  // The columns end at 230, so the row is stretched to the minimum edge of 400. With m_bAlarga at
  // 0 it stops at the columns' 230 again.
  EXPECT_EQ(dc.fills[0].first.right, 400);
  lista_.m_bAlarga = 0;
  dc.fills.clear();
  lista_.DrawItem(dc, 0);
  EXPECT_EQ(dc.fills[0].first.right, 230);
}

TEST_F(ListaVQ, DeleteExcluiOItemDesenhadoRealcado) {
  for (DWORD d : {1, 2, 3}) lista_.InsereItem(d, std::to_string(d), "", "");
  lista_.SetTemFoco(true);
  lista_.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  DCFalso dc;
  // Drawing is what updates the current item: the highlighted row becomes ItemAtual when DrawItem
  // paints it. Without this loop the Delete key below would not act on row 2.
  for (int i = 0; i < 3; ++i) lista_.DrawItem(dc, i);
  EXPECT_EQ(lista_.ItemAtual(), 2);
  lista_.OnKeyDown(VK_DELETE, 1, 0);
  ASSERT_EQ(lista_.GetItemCount(), 2);
  EXPECT_EQ(lista_.GetItemText(1, 0), "2");
  // With the switch off a deleting key leaves the list alone; with it on again, an ordinary letter
  // must not delete either.
  lista_.m_bTeclaExcluir = false;
  lista_.OnKeyDown(VK_DECIMAL, 1, 0);
  EXPECT_EQ(lista_.GetItemCount(), 2);
  lista_.m_bTeclaExcluir = true;
  lista_.OnKeyDown('A', 1, 0);
  EXPECT_EQ(lista_.GetItemCount(), 2);
}

TEST_F(ListaVQ, CliqueNumaLinhaMarcaSemSelecionar) {
  for (DWORD d : {1, 2}) lista_.InsereItem(d, "x", "", "");
  // With rows 18 pixels high, y = 20 falls in the second row, which covers 18 to 35.
  lista_.OnLButtonDown(0, POINT{10, 20});  // row 1
  EXPECT_EQ(lista_.ItemMarcado(), 1);
  EXPECT_EQ(lista_.GetItemState(1, LVIS_SELECTED), 0u);
  EXPECT_EQ(lista_.GetItemState(1, 0xFF00), 0x2100u);
  EXPECT_EQ(mudados_.back(), 1);  // the owner hears of the row
  lista_.OnLButtonDown(0, POINT{10, 20});
  EXPECT_EQ(lista_.ItemMarcado(), -1);
  // Beside every item: every state image back to 1, and the selection cleared.
  lista_.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  // y = 200 lies below both rows, which end at 36. The mask in the next check includes
  // LVIS_SELECTED, so the exact value 0x1000 also proves that the selection bit is gone.
  lista_.OnLButtonDown(0, POINT{10, 200});
  EXPECT_EQ(lista_.GetItemState(0, LVIS_STATEIMAGEMASK | LVIS_SELECTED), 0x1000u);
  EXPECT_EQ(lista_.GetItemState(1, LVIS_STATEIMAGEMASK), 0x1000u);
}

TEST_F(ListaVQ, OutroModoMarcaSoAEsquerdaDoIcone) {
  for (DWORD d : {1, 2}) lista_.InsereItem(d, "x", "", "");
  lista_.m_iModoMarca = 1;
  // Gives the state image a width of 16 pixels, so x = 5 lands on it and x = 30 beside it. In this
  // mode that position decides between marking and selecting.
  lista_.m_iLarguraImagemEstado = 16;
  lista_.OnLButtonDown(0, POINT{30, 2});  // right of the state image: the list selects
  EXPECT_EQ(lista_.ItemMarcado(), -1);
  EXPECT_EQ(lista_.GetItemState(0, LVIS_SELECTED), LVIS_SELECTED);
  lista_.OnLButtonDown(0, POINT{5, 2});  // on the state image: marks
  EXPECT_EQ(lista_.ItemMarcado(), 0);
  EXPECT_EQ(lista_.GetItemState(0, 0xF000), 0x2000u);
}

}  // namespace
