/*
 * Checks the relationships dialog's logic without a window, against in-process servers and a small
 * test company. That company has a gap in its numbers (3 and 4 are missing), so a row index and a
 * relationship number differ from the third row on. The tests drive the list through clicks and
 * keys and then read the marks from m_Relacionamentos, as a caller would.
 */
#include "client/multiplo_relacionamento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/family_class_table.h"
#include "family/fault_plan.h"
#include "platform/text_encoding.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace {

const std::string kNao = vq::platform::Cp1252FromUtf8("Não");

// The small test company: relationships 1 (3.1.01 / 1.1), 2 (4.1.01 / 1.2) and 5 (3 / 1).
class Multiplos : public testing::Test {
 protected:
  Multiplos() {
    dlg_.m_strEmpresa = "TESTE";
    dlg_.m_iUsuario = 1;
    dlg_.m_lNumeroSecao = 7;
  }
  // Collects the marked relationship numbers, not rows: entry 4 is reported as 5.
  std::vector<int> Marcados() const {
    std::vector<int> m;
    for (int n = 1; n <= 100; ++n)
      if (dlg_.m_Relacionamentos[n - 1].bConsiderar) m.push_back(n);
    return m;
  }
  // Rows are taken as 18 pixels high, and the click falls 2 pixels inside: row 2 is clicked at y =
  // 38.
  void Clique(int linha) { dlg_.Lista().OnLButtonDown(0, POINT{10, linha * 18 + 2}); }

  // Order matters: members are destroyed in reverse, so the dialog goes before the servers, and
  // those before the COM thread and the company's files.
  vq::test::TestCompanyRoot raiz_;
  vq::test::ScopedComThread com_;
  vq::family::InProcessFamilyServers servidores_;
  MultiploRelacionamento dlg_;
};

TEST_F(Multiplos, UmaLinhaPorRelacionamentoCadastrado) {
  ASSERT_TRUE(dlg_.OnInitDialog());
  const CVQListCtrl& l = dlg_.Lista();
  ASSERT_EQ(l.GetItemCount(), 3);
  struct Linha {
    const char* contabil;
    const char* gerencial;
    ULONG dados;
  } linhas[] = {{"3.1.01   Vendas de mercadorias", "1.1   Comercial", 12},
                {"4.1.01   Sal\xE1rios", "1.2   Administrativo", 22},
                {"3   RECEITAS", "1   RESULTADO", 10}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l.GetItemText(i, 0), linhas[i].contabil);
    EXPECT_EQ(l.GetItemText(i, 1), linhas[i].gerencial);
    EXPECT_EQ(l.GetItemText(i, 2), kNao);
    EXPECT_EQ(l.GetItemData(i), linhas[i].dados);
  }
  // Relationship 5 sits in entry 4 although it is on row 2; entry 2, for the missing number 3,
  // stays zero.
  EXPECT_EQ(dlg_.m_Relacionamentos[4].iContaContabil, 10u);
  EXPECT_EQ(dlg_.m_Relacionamentos[4].iContaGerencial, 1u);
  EXPECT_EQ(dlg_.m_Relacionamentos[2].iContaContabil, 0u);
  EXPECT_EQ(dlg_.Lista().GetColumnCount(), 3);
}

TEST_F(Multiplos, MarcasVaoParaORelacionamentoDaLinha) {
  ASSERT_TRUE(dlg_.OnInitDialog());
  struct Passo {
    const char* acao;
    int linha;
    std::vector<int> marcados;
  } passos[] = {
      {"duplo", 2, {5}},           // the third row is relationship 5
      {"duplo", 0, {1, 5}},
      {"duplo", 2, {1}},           // again: unmarked
      {"todos", -1, {2, 5}},       // marked rows come out unmarked, the others marked
      {"todos", -1, {1}},          // twice: as before
      {"duplo", -1, {1}},          // no current row: nothing
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(std::string(p.acao) + " " + std::to_string(p.linha));
    if (std::string(p.acao) == "todos") {
      dlg_.OnTodos();
    } else {
      // A click cannot produce "no current row", so -1 is set through the item notice.
      if (p.linha >= 0) Clique(p.linha);
      else dlg_.OnItemchangedLista(-1);
      EXPECT_EQ(dlg_.ItemAtual(), p.linha);
      dlg_.OnDblclkLista();
    }
    EXPECT_EQ(Marcados(), p.marcados);
  }
  EXPECT_EQ(dlg_.Lista().GetItemText(0, 2), "Sim");
}

TEST_F(Multiplos, LinhaExcluidaNaoDesviaAsMarcas) {
  ASSERT_TRUE(dlg_.OnInitDialog());
  dlg_.Lista().SetTemFoco(true);
  dlg_.Lista().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  CVQListCtrl& l = dlg_.Lista();
  // A drawing surface that paints nothing and measures 7 pixels a character, enough for DrawItem
  // to run without a screen.
  struct DC : CDC {
    int GetTextExtent(std::string_view t) const override { return static_cast<int>(t.size()) * 7; }
    void FillSolidRect(const RECT&, COLORREF) override {}
    void DrawText(std::string_view, const RECT&, UINT) override {}
    void DrawFocusRect(const RECT&) override {}
    COLORREF SetTextColor(COLORREF c) override { return c; }
    COLORREF SetBkColor(COLORREF c) override { return c; }
  } dc;
  l.DrawItem(dc, 1);
  l.OnKeyDown(VK_DELETE, 1, 0);  // relationship 2 leaves the list
  ASSERT_EQ(l.GetItemCount(), 2);
  // Relationship 5 has moved up from row 2 to row 1. Had the row map kept its old entry, this
  // click would mark 2.
  Clique(1);
  dlg_.OnDblclkLista();
  EXPECT_EQ(Marcados(), (std::vector<int>{5}));
}

// An injected E_FAIL must not stop the dialog: it still opens, with an empty list.
TEST_F(Multiplos, ListaQueFalhaNaoEhUsada) {
  vq::family::FaultPlan::Instance().FailSlot("branch", 16, E_FAIL);
  ASSERT_TRUE(dlg_.OnInitDialog());
  EXPECT_EQ(dlg_.Lista().GetItemCount(), 0);
}

}  // namespace
