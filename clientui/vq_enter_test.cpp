/*
 * Runs the navigator on windows modelled in memory, with no display. Janelas answers what CVQEnter
 * asks and records what it does: a focus request changes foco, a click is added to cliques, and
 * the page message lands in enviadas. Dialogo and Abas build two window trees on that model, and
 * the tables that use them build a fresh tree for each row, so no row depends on the one before. A
 * test sets the focus and modifier flags, gives FiltraTecla one key, and compares its answer and
 * the model's state with what is expected.
 */
#include "clientui/vq_enter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_messages.h"

namespace {

// A model of the windows as the platform's dialog manager sees them: every
// window has an id, a class, a style and its children in tab order; a tab
// control's children are its pages, one of them selected.
class Janelas : public IJanelasEnter {
 public:
  // pai and filhos are plain links that own nothing; the windows belong to janelas_ and live as
  // long as the model.
  struct Janela {
    int id = 0;
    std::string classe;
    LONG estilo = 0;
    Janela* pai = nullptr;
    std::vector<Janela*> filhos;
    bool visivel = true;
    int selecionada = 0;                 // tab controls
    std::map<UINT, LRESULT> respostas;   // registered messages a page answers
  };

  // Each window has its own allocation, so its address stays valid while the list grows; links and
  // handles depend on that. The order of calls under one parent becomes the tab order.
  Janela* Cria(Janela* pai, int id, const std::string& classe, LONG estilo = 0) {
    janelas_.push_back(std::make_unique<Janela>());
    Janela* j = janelas_.back().get();
    j->id = id;
    j->classe = classe;
    j->estilo = estilo;
    j->pai = pai;
    if (pai) pai->filhos.push_back(j);
    return j;
  }
  // A handle is the address of the Janela itself, so H and J undo each other and null stays null.
  static HWND H(Janela* j) { return reinterpret_cast<HWND>(j); }
  static Janela* J(HWND h) { return reinterpret_cast<Janela*>(h); }

  // IJanelasEnter
  HWND Foco() override { return H(foco); }
  // Accepts null and answers null, also for a top window, which ends the climb through the
  // parents. The queries for id, class and style read through the handle and need a real window.
  HWND Pai(HWND h) override { return h ? H(J(h)->pai) : nullptr; }
  int IdControle(HWND h) override { return J(h)->id; }
  std::string NomeClasse(HWND h) override { return J(h)->classe; }
  LONG Estilo(HWND h) override { return J(h)->estilo; }
  bool EhControleAbas(HWND h) override { return J(h)->classe == "SysTabControl32"; }
  HWND ProximoItemTab(HWND dialogo, HWND controle, bool anterior) override {
    // Candidates are the visible direct children. A tab control offers none, since its children
    // are pages, but it counts as one item in its own parent.
    std::vector<Janela*> itens;
    for (Janela* f : J(dialogo)->filhos)
      if (f->visivel && J(dialogo)->classe != "SysTabControl32") itens.push_back(f);
    if (itens.empty()) return nullptr;
    if (!controle) return H(anterior ? itens.back() : itens.front());
    for (std::size_t i = 0; i < itens.size(); ++i)
      if (itens[i] == J(controle)) {
        std::size_t n = itens.size();
        // Adding n before taking 1 away keeps the unsigned index from passing below zero: with
        // seven items, a step back from 0 is (0 + 7 - 1) % 7 = 6. A lone item is its own
        // neighbour, which TabEhUnicoItem relies on.
        return H(itens[anterior ? (i + n - 1) % n : (i + 1) % n]);
      }
    // The starting control is hidden or is not a direct child of this dialog.
    return nullptr;
  }
  bool TeclaPressionada(int tecla) override { return (tecla == VK_SHIFT && shift) || (tecla == VK_CONTROL && ctrl); }
  void PostaMensagem(HWND h, UINT m, WPARAM, LPARAM) override {
    if (m == BM_CLICK) cliques.push_back(J(h)->id);
  }
  LRESULT EnviaMensagem(HWND h, UINT m, WPARAM w, LPARAM) override {
    // wParam carries the handle of the control to focus, as FocaControle sends it; the receiving
    // window makes no difference here.
    if (m == WM_NEXTDLGCTL) {
      foco = J(reinterpret_cast<HWND>(w));
      return 0;
    }
    // A prepared answer is returned before anything is recorded, so a message that has one does
    // not show up in enviadas.
    auto it = J(h)->respostas.find(m);
    if (it != J(h)->respostas.end()) return it->second;
    // Registered messages are numbered from 0xC000 up, while the default page message is WM_USER +
    // 101 = 1125. The limit therefore keeps page messages and drops the two registered questions.
    if (m < 0xC000) enviadas.push_back({J(h)->id, m, w});  // the page queries are not kept
    return 0;
  }
  int PaginaAtual(HWND abas) override { return J(abas)->selecionada; }
  int QuantidadePaginas(HWND abas) override { return static_cast<int>(J(abas)->filhos.size()); }
  int SelecionaPagina(HWND abas, int pagina) override {
    // An index outside the pages is refused and the selection stays. Visibility is not touched by
    // a selection; the navigator has to show and hide the pages itself.
    if (pagina < 0 || pagina >= QuantidadePaginas(abas)) return -1;
    int anterior = J(abas)->selecionada;
    J(abas)->selecionada = pagina;
    return anterior;
  }
  HWND JanelaDaPagina(HWND abas, int pagina) override {
    if (pagina < 0 || pagina >= QuantidadePaginas(abas)) return nullptr;
    return H(J(abas)->filhos[static_cast<std::size_t>(pagina)]);
  }
  // Only the window's own flag changes. The fields of a hidden page keep theirs, so ProximoItemTab
  // still finds them when asked about that page.
  void Mostra(HWND h, bool mostra) override { J(h)->visivel = mostra; }

  struct Enviada {
    int id;
    UINT mensagem;
    WPARAM w;
  };
  Janela* foco = nullptr;
  bool shift = false, ctrl = false;
  std::vector<int> cliques;
  std::vector<Enviada> enviadas;

 private:
  std::vector<std::unique_ptr<Janela>> janelas_;
};

MSG Tecla(int vk) { return MSG{nullptr, WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {0, 0}}; }

// A dialog that is not a tab page: two edits, two check boxes (one with its
// text on the left), a radio button, OK and Cancel, and a last edit.
struct Dialogo {
  // Has to be the first member, since the initialisers below create their windows in it. Their
  // order is the tab order: 1001 to 1004, then 1, 2 and 1005.
  Janelas j;
  Janelas::Janela* dlg = j.Cria(nullptr, 0, "#32770");
  Janelas::Janela* nome = j.Cria(dlg, 1001, "Edit");
  Janelas::Janela* marca = j.Cria(dlg, 1002, "Button", BS_AUTOCHECKBOX);
  Janelas::Janela* marcaEsquerda = j.Cria(dlg, 1003, "Button", BS_AUTOCHECKBOX | BS_LEFTTEXT);
  Janelas::Janela* opcao = j.Cria(dlg, 1004, "Button", BS_AUTORADIOBUTTON);
  Janelas::Janela* ok = j.Cria(dlg, 1, "Button", BS_DEFPUSHBUTTON);
  Janelas::Janela* cancelar = j.Cria(dlg, 2, "Button", BS_PUSHBUTTON);
  Janelas::Janela* ultimo = j.Cria(dlg, 1005, "Edit");
};

// In the row for the last control, the item after 1005 is 1001, the first one. The dialog is not a
// tab page, so TrocaPagina answers false, the key passes and the focus stays. Tab as Enter on a
// button also passes, because the click branch is for Enter alone.
TEST(CVQEnter, EnterInADialogMovesOnOrClicksOrLetsTheDialogHaveIt) {
  struct Caso {
    const char* caso;
    int foco;  // control id
    int tecla;
    bool shift;
    bool trataEnter;
    bool tabComoEnter;
    bool esperado;   // FiltraTecla's answer
    // In the radio button's row the 1 is the id of the OK button, next in tab order.
    int focoDepois;  // control id
    int clique;      // control clicked, 0 none
  } casos[] = {
      {"edit moves to the next control", 1001, VK_RETURN, false, true, false, false, 1002, 0},
      {"check box moves on without a toggle", 1002, VK_RETURN, false, true, false, false, 1003, 0},
      {"check box with its text on the left is clicked", 1003, VK_RETURN, false, true, false, false, 1003, 1003},
      {"radio button moves on", 1004, VK_RETURN, false, true, false, false, 1, 0},
      {"default push button is clicked", 1, VK_RETURN, false, true, false, false, 1, 1},
      {"push button is clicked", 2, VK_RETURN, false, true, false, false, 2, 2},
      {"last control: the dialog's own Enter", 1005, VK_RETURN, false, true, false, true, 1005, 0},
      {"Shift+Enter on the first control: the dialog's own", 1001, VK_RETURN, true, true, false, true, 1001, 0},
      {"Shift+Enter moves back", 1002, VK_RETURN, true, true, false, false, 1001, 0},
      {"Enter with the setting off passes", 1001, VK_RETURN, false, false, false, true, 1001, 0},
      {"Tab passes to the dialog", 1001, VK_TAB, false, true, false, true, 1001, 0},
      {"Tab as Enter leaves the move to the dialog", 1001, VK_TAB, false, false, true, true, 1001, 0},
      {"Tab as Enter does not click a button", 2, VK_TAB, false, true, true, true, 2, 0},
      {"Ctrl+PgDn outside a tab page passes", 1001, VK_NEXT, false, true, false, true, 1001, 0},
      {"another key passes", 1001, 'A', false, true, false, true, 1001, 0},
  };
  for (const auto& c : casos) {
    Dialogo d;
    CVQEnter enter(d.j);
    enter.Inicializa(Janelas::H(d.dlg));
    enter.SetTrataEnter(c.trataEnter);
    enter.SetTabComoEnter(c.tabComoEnter);
    for (auto* f : d.dlg->filhos)
      if (f->id == c.foco) d.j.foco = f;
    d.j.shift = c.shift;
    EXPECT_FALSE(enter.EhPagina());
    EXPECT_EQ(enter.FiltraTecla(Tecla(c.tecla)), c.esperado) << c.caso;
    EXPECT_EQ(d.j.foco->id, c.focoDepois) << c.caso;
    // A row with 0 demands an empty list, so an unwanted click fails it too.
    EXPECT_EQ(d.j.cliques, c.clique ? std::vector<int>{c.clique} : std::vector<int>{}) << c.caso;
  }
}

TEST(CVQEnter, ExcludedControlsAndOtherMessagesPassUnchanged) {
  Dialogo d;
  CVQEnter enter(d.j);
  enter.Inicializa(Janelas::H(d.dlg));
  enter.SetTrataEnter(true);
  // One edit and one push button are excluded: without this, Enter would move on from the first
  // and click the second.
  enter.AdicionaExcecao(1001);
  enter.AdicionaExcecao(2);
  d.j.foco = d.nome;
  EXPECT_TRUE(enter.FiltraTecla(Tecla(VK_RETURN)));
  EXPECT_EQ(d.j.foco, d.nome);
  d.j.foco = d.cancelar;
  EXPECT_TRUE(enter.FiltraTecla(Tecla(VK_RETURN)));
  EXPECT_TRUE(d.j.cliques.empty());
  d.j.foco = d.marca;
  // Enter on this check box would move the focus if it were a key press, so only the message
  // number can be the reason that it passes.
  MSG solta = Tecla(VK_RETURN);
  solta.message = 0x0101;  // WM_KEYUP
  EXPECT_TRUE(enter.FiltraTecla(solta));
  EXPECT_EQ(d.j.foco, d.marca);
  // With no focused control there is nothing to move from, and the key goes to the dialog.
  d.j.foco = nullptr;
  EXPECT_TRUE(enter.FiltraTecla(Tecla(VK_RETURN)));
}

TEST(CVQEnter, AFixedFirstItemIsWhereTheDialogWrapsBack) {
  Dialogo d;
  CVQEnter enter(d.j);
  enter.Inicializa(Janelas::H(d.dlg));
  EXPECT_EQ(enter.GetPrimeiroItem(), Janelas::H(d.nome));
  enter.SetTrataEnter(true);
  enter.SetPrimeiroItem(Janelas::H(d.marca));
  // This is the second control in tab order. Without the fixed item, Shift+Enter here would move
  // back to nome.
  d.j.foco = d.marca;
  d.j.shift = true;
  EXPECT_TRUE(enter.FiltraTecla(Tecla(VK_RETURN))) << "Shift+Enter on the first item goes to the dialog";
  // Null lifts the fixed item and looks up the first control at once. The focus is still on marca,
  // so the same key now moves to nome.
  enter.SetPrimeiroItem(nullptr);
  EXPECT_EQ(enter.GetPrimeiroItem(), Janelas::H(d.nome));
  EXPECT_FALSE(enter.FiltraTecla(Tecla(VK_RETURN)));
  EXPECT_EQ(d.j.foco, d.nome);
}

// A dialog with an edit, a tab control of three pages (two edits each) and a
// last edit; the navigator serves the page that is selected.
struct Abas {
  // The model comes first because the members after it are created in it. Field ids are 4100 + 10
  // * page + field: 4110 is the second page's first field and 4101 the first page's last.
  Janelas j;
  Janelas::Janela* dlg = j.Cria(nullptr, 0, "#32770");
  Janelas::Janela* antes = j.Cria(dlg, 3001, "Edit");
  Janelas::Janela* abas = j.Cria(dlg, 3002, "SysTabControl32");
  Janelas::Janela* depois = j.Cria(dlg, 3003, "Edit");
  Janelas::Janela* paginas[3];
  Janelas::Janela* campos[3][2];
  Abas() {
    for (int p = 0; p < 3; ++p) {
      paginas[p] = j.Cria(abas, 4000 + p, "#32770");
      paginas[p]->visivel = p == 0;
      for (int c = 0; c < 2; ++c) campos[p][c] = j.Cria(paginas[p], 4100 + 10 * p + c, "Edit");
    }
  }
  // Sets the selection and the visible page together, since in the model neither follows from the
  // other.
  void Seleciona(int p) {
    for (int i = 0; i < 3; ++i) paginas[i]->visivel = i == p;
    abas->selecionada = p;
  }
  // Gives -1 when no page is shown and 99 when several are, so both cases differ from any expected
  // page number.
  int Visivel() const {
    int v = -1;
    for (int i = 0; i < 3; ++i)
      if (paginas[i]->visivel) v = v == -1 ? i : 99;
    return v;
  }
};

// Enter on the last page's last field finds iAtual equal to 3 - 1, so FocaNoPai moves to 3003, the
// control after the tab control. Ctrl+PgDn on that page is an explicit switch and wraps instead:
// (3 + 3) % 3 = 0.
TEST(CVQEnter, KeysMoveBetweenThePagesOfATabControl) {
  struct Caso {
    const char* caso;
    int pagina;
    int campo;  // 0 first, 1 last
    int tecla;
    bool shift, ctrl;
    bool focaPrimeiro;
    int paginaDepois;
    int focoDepois;  // control id; 0 unchanged
    bool esperado;
  } casos[] = {
      {"Enter on a page's last field goes to the next page", 0, 1, VK_RETURN, false, false, false, 1, 0, false},
      {"... and to its first field when asked", 0, 1, VK_RETURN, false, false, true, 1, 4110, false},
      {"Shift+Enter on a page's first field goes to the page before", 1, 0, VK_RETURN, true, false, false, 0, 0, false},
      {"... and to its last field when asked", 1, 0, VK_RETURN, true, false, true, 0, 4101, false},
      {"Enter on the last page's last field leaves the tab control", 2, 1, VK_RETURN, false, false, false, 2, 3003, false},
      {"Shift+Enter on the first page's first field leaves it backwards", 0, 0, VK_RETURN, true, false, false, 0, 3001,
       false},
      {"Enter inside a page stays on it", 1, 0, VK_RETURN, false, false, false, 1, 4111, false},
      {"Ctrl+PgDn goes to the next page", 0, 0, VK_NEXT, false, true, false, 1, 0, false},
      {"Ctrl+PgDn on the last page wraps to the first", 2, 0, VK_NEXT, false, true, false, 0, 0, false},
      {"Ctrl+PgUp on the first page wraps to the last", 0, 1, VK_PRIOR, false, true, false, 2, 0, false},
      {"Ctrl+Tab goes forwards", 1, 0, VK_TAB, false, true, false, 2, 0, false},
      {"Ctrl+Shift+Tab goes backwards, wrapping", 0, 0, VK_TAB, true, true, false, 2, 0, false},
      {"PgDn without Ctrl passes", 0, 0, VK_NEXT, false, false, false, 0, 0, true},
  };
  for (const auto& c : casos) {
    Abas a;
    a.Seleciona(c.pagina);
    CVQEnter enter(a.j);
    // The navigator is attached to the selected page, not to the dialog; the parent's tab control
    // class is what makes EhPagina true.
    enter.Inicializa(Janelas::H(a.paginas[c.pagina]));
    ASSERT_TRUE(enter.EhPagina());
    enter.SetTrataEnter(true);
    enter.SetFocaPrimeiroControle(c.focaPrimeiro);
    Janelas::Janela* foco = a.campos[c.pagina][c.campo];
    a.j.foco = foco;
    a.j.shift = c.shift;
    a.j.ctrl = c.ctrl;
    EXPECT_EQ(enter.FiltraTecla(Tecla(c.tecla)), c.esperado) << c.caso;
    EXPECT_EQ(a.abas->selecionada, c.paginaDepois) << c.caso;
    EXPECT_EQ(a.Visivel(), c.paginaDepois) << c.caso << ": exactly the selected page is shown";
    // Without the first-control setting a switch only sends the page message, which the model
    // records without moving the focus, so 0 in the row stands for the starting field.
    EXPECT_EQ(a.j.foco->id, c.focoDepois ? c.focoDepois : foco->id) << c.caso;
  }
}

TEST(CVQEnter, AfterAPageSwitchThePageHearsOfItOnce) {
  Abas a;
  CVQEnter enter(a.j);
  enter.Inicializa(Janelas::H(a.paginas[0]));
  enter.SetTrataEnter(true);
  a.j.foco = a.campos[0][1];
  EXPECT_FALSE(enter.FiltraTecla(Tecla(VK_RETURN)));
  // The registered questions to the old and new page were sent as well, but the model does not
  // keep those, which leaves one entry.
  ASSERT_EQ(a.j.enviadas.size(), 1u);
  EXPECT_EQ(a.j.enviadas[0].id, 4000) << "the page message goes to the navigator's own dialog";
  EXPECT_EQ(a.j.enviadas[0].mensagem, WM_VQENTER_FOCO_PAGINA);
  EXPECT_EQ(a.j.enviadas[0].w, 0u);

  // Another message number, then a callback instead of a message.
  a.j.enviadas.clear();
  enter.SetMensagemPagina(WM_USER + 7);
  a.Seleciona(1);
  a.j.foco = a.campos[1][0];
  a.j.shift = true;
  CVQEnter enter1(a.j);
  enter1.Inicializa(Janelas::H(a.paginas[1]));
  enter1.SetTrataEnter(true);
  // The message number is held by each navigator, so this one has to be given it too.
  enter1.SetMensagemPagina(WM_USER + 7);
  EXPECT_FALSE(enter1.FiltraTecla(Tecla(VK_RETURN)));
  ASSERT_EQ(a.j.enviadas.size(), 1u);
  EXPECT_EQ(a.j.enviadas[0].mensagem, WM_USER + 7);
  EXPECT_EQ(a.j.enviadas[0].w, 1u) << "wParam tells that the move went backwards";

  a.j.enviadas.clear();
  std::vector<std::pair<HWND, bool>> chamadas;
  enter1.SetFuncaoPagina([&](HWND dlg, bool anterior) { chamadas.emplace_back(dlg, anterior); });
  // The step back above ended on page 0. This navigator serves page 1, so that page is selected
  // again before the next key.
  a.Seleciona(1);
  a.j.ctrl = true;
  a.j.shift = false;
  EXPECT_FALSE(enter1.FiltraTecla(Tecla(VK_NEXT)));
  EXPECT_TRUE(a.j.enviadas.empty());
  ASSERT_EQ(chamadas.size(), 1u);
  // Like the message, the callback gets the navigator's own page, the one that was left, not the
  // page now shown.
  EXPECT_EQ(chamadas[0].first, Janelas::H(a.paginas[1]));
  EXPECT_FALSE(chamadas[0].second);
}

// With pages 1 and 2 skipped, the third step reaches page 0, which accepts. If page 0 asks to be
// skipped as well, the bound of three is used up there and the starting page is selected again.
// Backwards, the first step is (-1 + 3) % 3 = 2, and skipping that page leads to 1.
TEST(CVQEnter, PagesCanBePassedOverOrRefuseToBeLeft) {
  struct Caso {
    const char* caso;
    bool pulaPagina[3];
    bool ultimaTab[3];
    int tecla;
    int paginaDepois;
  } casos[] = {
      {"a page that asks to be skipped is passed over", {false, true, false}, {}, VK_NEXT, 2},
      {"two pages skipped, the switch wraps on", {false, true, true}, {}, VK_NEXT, 0},
      {"a page that refuses to be left keeps the focus", {}, {true, false, false}, VK_NEXT, 0},
      {"every page asks to be skipped: the switch ends where it began", {true, true, true}, {}, VK_NEXT, 0},
      {"backwards over a skipped page", {false, false, true}, {}, VK_PRIOR, 1},
  };
  for (const auto& c : casos) {
    Abas a;
    for (int p = 0; p < 3; ++p) {
      // Any nonzero answer would do: the navigator compares the answer with 0.
      if (c.pulaPagina[p]) a.paginas[p]->respostas[CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB] = 1;
      if (c.ultimaTab[p]) a.paginas[p]->respostas[CVQEnter::WM_VQENTER_EH_ULTIMA_TAB] = 1;
    }
    CVQEnter enter(a.j);
    enter.Inicializa(Janelas::H(a.paginas[0]));
    a.j.foco = a.campos[0][0];
    a.j.ctrl = true;
    EXPECT_FALSE(enter.FiltraTecla(Tecla(c.tecla))) << c.caso;
    EXPECT_EQ(a.abas->selecionada, c.paginaDepois) << c.caso;
    EXPECT_TRUE(a.paginas[c.paginaDepois]->visivel) << c.caso;
  }
}

TEST(CVQEnter, WithEnterOffOnlyTabAndThePageKeysAreLookedAt) {
  struct Caso {
    const char* caso;
    int campo;
    int tecla;
    bool ctrl;
    bool tabComoEnter;
    bool esperado;
    int paginaDepois;
  } casos[] = {
      {"Enter passes", 1, VK_RETURN, false, false, true, 0},
      {"Ctrl+PgDn switches", 0, VK_NEXT, true, false, false, 1},
      {"Tab passes", 1, VK_TAB, false, false, true, 0},
      {"Tab as Enter on the last field switches", 1, VK_TAB, false, true, false, 1},
      {"Tab as Enter inside a page passes to the dialog", 0, VK_TAB, false, true, true, 0},
  };
  for (const auto& c : casos) {
    Abas a;
    CVQEnter enter(a.j);
    enter.Inicializa(Janelas::H(a.paginas[0]));
    // SetTrataEnter is not called, so Enter handling keeps its default, off. Tab as Enter switches
    // pages only at the page's edge; inside the page FiltraTecla passes the key and moves nothing
    // itself.
    enter.SetTabComoEnter(c.tabComoEnter);
    a.j.foco = a.campos[0][c.campo];
    a.j.ctrl = c.ctrl;
    EXPECT_EQ(enter.FiltraTecla(Tecla(c.tecla)), c.esperado) << c.caso;
    EXPECT_EQ(a.abas->selecionada, c.paginaDepois) << c.caso;
  }
}

// A tab control with one page inside the first page of an outer tab control,
// where it is the only control.
TEST(CVQEnter, ATabControlThatIsAloneOnItsPageHandsTheSwitchToTheOuterOne) {
  // The outer control holds pages q0 and q1, q0 holds only the inner control, and that has the
  // single page p0. Asked for the item after interna, q0 gives interna back, so TabEhUnicoItem is
  // true.
  Janelas j;
  Janelas::Janela* dlg = j.Cria(nullptr, 0, "#32770");
  Janelas::Janela* externa = j.Cria(dlg, 5000, "SysTabControl32");
  Janelas::Janela* q0 = j.Cria(externa, 5100, "#32770");
  Janelas::Janela* q1 = j.Cria(externa, 5101, "#32770");
  q1->visivel = false;
  j.Cria(q1, 5111, "Edit");
  Janelas::Janela* interna = j.Cria(q0, 5200, "SysTabControl32");
  Janelas::Janela* p0 = j.Cria(interna, 5300, "#32770");
  j.Cria(p0, 5301, "Edit");
  Janelas::Janela* ultimo = j.Cria(p0, 5302, "Edit");

  // Enter finds the inner control on its last page (0 equals 1 - 1) and leaves it, while Ctrl+Tab
  // wraps to the same page. Both leave the inner selection at 0, so TrocaPaginaExterna moves the
  // outer one from 0 to 1.
  struct Caso {
    const char* caso;
    int tecla;
    bool ctrl;
  } casos[] = {
      {"Enter past the inner tab control's only page", VK_RETURN, false},
      {"Ctrl+Tab on the inner tab control's only page", VK_TAB, true},
  };
  for (const auto& c : casos) {
    // Both rows share one tree, so the outer control is put back on its first page before each.
    externa->selecionada = 0;
    q0->visivel = true;
    q1->visivel = false;
    CVQEnter enter(j);
    enter.Inicializa(Janelas::H(p0));
    enter.SetTrataEnter(true);
    j.foco = ultimo;
    j.ctrl = c.ctrl;
    EXPECT_FALSE(enter.FiltraTecla(Tecla(c.tecla))) << c.caso;
    EXPECT_EQ(externa->selecionada, 1) << c.caso;
    EXPECT_TRUE(q1->visivel) << c.caso;
    EXPECT_FALSE(q0->visivel) << c.caso;
  }
}

TEST(CVQEnter, TheTwoPageMessagesAreRegisteredByTheirNames) {
  EXPECT_GE(CVQEnter::WM_VQENTER_EH_ULTIMA_TAB, 0xC000u);
  EXPECT_GE(CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB, 0xC000u);
  EXPECT_NE(CVQEnter::WM_VQENTER_EH_ULTIMA_TAB, CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB);
  // The system gives one number per name, so registering the name again must return the constant's
  // value.
  EXPECT_EQ(RegisterWindowMessageA("CVQEnter::WM_VQENTER_EH_ULTIMA_TAB"), CVQEnter::WM_VQENTER_EH_ULTIMA_TAB);
  EXPECT_EQ(RegisterWindowMessageA("CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB"),
            CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB);
}

}  // namespace
