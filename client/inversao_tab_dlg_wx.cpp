/*
 * Builds a two-page notebook dialog and its first page, and keeps both in step with logic objects
 * held by reference. Typed text goes into the logic on edit events, on focus loss or through
 * Coleta, which runs before the logic acts on a button or a tab change. Changes come back through
 * the m_aoMudar callbacks, which run Atualiza to show the logic's state in the controls. The first
 * page exists only once Abre has run, so the code shared by both states tests m_contas for null.
 */
#include "client/inversao_tab_dlg_wx.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "client/exportacao_vqae.h"
#include "client/multiplo_relacionamento_wx.h"
#include "family/controls/gera_configuracao_wx.h"
#include "clientui/superficie_texto_wx.h"
#include "family/controls/pede_conta_ex_wx.h"

using namespace contas;

namespace {
// The accented literals are UTF-8; wxString's plain conversion from const char* would read them in
// the current locale's encoding. Pure ASCII captions are passed without it.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// A picker on the page: its edit carries the control's id and text.
CPedeContaExWx* Seletor(wxWindow* pai, CControlesWx& c, CDialogoLogico& l, int id, CPedeContaEx& pede,
                        std::function<void()> handler) {
  auto* s = new CPedeContaExWx(pai, id, pede);
  c.Registra(id, s->Edit());
  // Every edit event stores the text, so the logic does not wait for focus loss. The lambda
  // outlives this function: it copies id and the pointer s, and holds only the logic by reference.
  s->Edit()->Bind(wxEVT_TEXT, [&l, id, s](wxCommandEvent&) { l.SetTexto(id, TextoCp1252(s->Edit()->GetValue())); });
  // The text is stored before the handler runs, so the handler works on the account just chosen;
  // Atualiza then shows what it changed.
  s->m_aoEscolher = [&l, &c, id, s, handler] {
    l.SetTexto(id, TextoCp1252(s->Edit()->GetValue()));
    handler();
    c.Atualiza();
  };
  c.AoPerderFoco(id, [handler](const std::string&) { handler(); });
  return s;
}
}  // namespace

CRelGerencialDlgWx::CRelGerencialDlgWx(wxWindow* pai, CRelGerencialDlg& l) : wxPanel(pai, wxID_ANY), m_logica(l) {
  m_controles = std::make_unique<CControlesWx>(this, l);
  CControlesWx& c = *m_controles;
  const std::vector<int> tipos(kGrupoTipo.begin(), kGrupoTipo.end());
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  auto* tipo = new wxStaticBoxSizer(wxVERTICAL, this, U("Tipo de orçamento"));
  tipo->Add(c.Radio(this, kCompetenciaContabil, U("Orçamentos por Competência com Norvo Contábil"), tipos,
                    [&l] { l.OnTipoCompetenciaContabil(); }));
  tipo->Add(c.Radio(this, kCaixa, U("Orçamentos por Caixa"), tipos, [&l] { l.OnTipoCaixa(); }));
  tipo->Add(c.Radio(this, kCompetenciaFinanceiro, U("Orçamentos por Competência com Norvo Financeiro"), tipos,
                    [&l] { l.OnTipoCompetenciaFinanceiro(); }));
  raiz->Add(tipo, 0, wxEXPAND | wxALL, 4);
  // Builds one period box with its two edits. This lambda may capture all by reference because it
  // runs only inside the constructor, but the focus handlers run later, so they copy the member
  // pointers hi and hf and keep only a reference to the logic.
  auto periodo = [&](const char* titulo, int idInicial, int idFinal, void (CRelGerencialDlg::*hi)(),
                     void (CRelGerencialDlg::*hf)()) {
    auto* s = new wxStaticBoxSizer(wxHORIZONTAL, this, U(titulo));
    s->Add(c.Rotulo(this, wxID_ANY, "Inicial:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    s->Add(c.Texto(this, idInicial, 70, 0, 7), 0, wxRIGHT, 12);
    s->Add(c.Rotulo(this, wxID_ANY, "Final:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    s->Add(c.Texto(this, idFinal, 70, 0, 7));
    c.AoPerderFoco(idInicial, [&l, hi](const std::string&) { (l.*hi)(); });
    c.AoPerderFoco(idFinal, [&l, hf](const std::string&) { (l.*hf)(); });
    raiz->Add(s, 0, wxEXPAND | wxALL, 4);
  };
  periodo("Período do orçamento", kOrcamentoInicial, kOrcamentoFinal, &CRelGerencialDlg::OnKillfocusOrcamentoInicial,
          &CRelGerencialDlg::OnKillfocusOrcamentoFinal);
  periodo("Período de visualização", kVisualizacaoInicial, kVisualizacaoFinal,
          &CRelGerencialDlg::OnKillfocusVisualizacaoInicial, &CRelGerencialDlg::OnKillfocusVisualizacaoFinal);
  auto* relacionamento = new wxBoxSizer(wxHORIZONTAL);
  relacionamento->Add(c.Rotulo(this, wxID_ANY, "Relacionamento:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  // Digits only: three are enough for numbers up to 100.
  relacionamento->Add(c.Texto(this, kRelacionamento, 50, 0, 3), 0, wxRIGHT, 8);
  // Passes the received string on, unlike the other edits' handlers; Ok() calls the same method
  // without an argument.
  c.AoPerderFoco(kRelacionamento, [&l](const std::string& foco) { l.OnKillfocusRelacionamento(foco); });
  auto* multiplos = new wxButton(this, kMultiplos, U("Múltiplos"));
  multiplos->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_logica.OnMultiplos();
    m_controles->Atualiza();
  });
  c.Registra(kMultiplos, multiplos);
  relacionamento->Add(multiplos);
  raiz->Add(relacionamento, 0, wxALL, 4);
  // Builds one account row. The name label has its own id, unlike the fixed captions, and
  // proportion 1, so it takes the width the caption and picker leave.
  auto conta = [&](const char* rotulo, int id, int idNome, CPedeContaEx& pede, void (CRelGerencialDlg::*h)()) {
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    s->Add(c.Rotulo(this, wxID_ANY, U(rotulo)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    s->Add(Seletor(this, c, l, id, pede, [&l, h] { (l.*h)(); }), 0, wxRIGHT, 8);
    s->Add(c.Rotulo(this, idNome), 1, wxALIGN_CENTER_VERTICAL);
    raiz->Add(s, 0, wxEXPAND | wxALL, 4);
  };
  conta("Conta contábil:", kContaContabil, kNomeContabil, l.m_PedeContabil, &CRelGerencialDlg::OnKillfocusContaContabil);
  conta("Conta gerencial:", kContaGerencial, kNomeGerencial, l.m_PedeGerencial,
        &CRelGerencialDlg::OnKillfocusContaGerencial);
  auto* mascara = new wxStaticBoxSizer(wxHORIZONTAL, this, U("Máscara"));
  mascara->Add(c.Rotulo(this, wxID_ANY, U("Contábil:")), 0, wxRIGHT, 4);
  mascara->Add(c.Rotulo(this, kMascaraContabil), 1, wxRIGHT, 8);
  mascara->Add(c.Rotulo(this, wxID_ANY, "Gerencial:"), 0, wxRIGHT, 4);
  mascara->Add(c.Rotulo(this, kMascaraGerencial), 1, wxRIGHT, 8);
  mascara->Add(c.Rotulo(this, wxID_ANY, U("Inversão:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  mascara->Add(c.Texto(this, kMascaraInversao, 140, wxTE_CHARWRAP, static_cast<int>(kMaximoMascaraInversao)));
  c.AoPerderFoco(kMascaraInversao, [&l](const std::string&) { l.OnKillfocusMascaraInversao(); });
  raiz->Add(mascara, 0, wxEXPAND | wxALL, 4);
  SetSizer(raiz);
  c.AoPedirAjuda([&l](const HELPINFO* hi) { return l.OnHelpInfo(hi); });
  l.m_aoMudar = [this] { m_controles->Atualiza(); };
}

// The callback captures this page, so it must not stay in the logic once the page is gone.
CRelGerencialDlgWx::~CRelGerencialDlgWx() { m_logica.m_aoMudar = nullptr; }

CInversaoTabDlgWx::CInversaoTabDlgWx(wxWindow* pai, CInversaoTabDlg& logica)
    : wxDialog(pai, wxID_ANY, U("Relatório Gerencial")), m_logica(logica) {
  SetName("InversaoTabDlg");
  m_controles = std::make_unique<CControlesWx>(this, logica);
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  m_abas = new wxNotebook(this, tab_gerencial::kTab);
  // Created once as a child of the notebook but not yet a page of it; Abre adds it at each
  // opening.
  m_detalhes = new CInversaoDlgTab2Wx(m_abas, *logica.m_pDetalhes);
  raiz->Add(m_abas, 1, wxEXPAND | wxALL, 4);
  auto* botoes = new wxBoxSizer(wxHORIZONTAL);
  // Both pages are collected first so that the configuration is generated from what is on screen.
  // The writer wraps the generator only for the duration of this call.
  auto* configuracao =
      new VQAE::CGenerateCfgFileBtn(this, tab_gerencial::kGeraConfiguracao, [this](VQAE::CCfgFileGenerator& g) {
        if (m_contas) m_contas->Controles().Coleta();
        m_detalhes->Controles().Coleta();
        CGravadorVQAE gravador(g);
        return static_cast<LRESULT>(m_logica.OnGenerateCfgFile(gravador));
      });
  botoes->Add(configuracao);
  botoes->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  // The event is not skipped, so wxDialog's own OK handling, which would close the window at once,
  // does not run: pressing OK leaves the decision to the page logic.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, wxID_OK);
  botoes->Add(ok, 0, wxRIGHT, 4);
  botoes->Add(new wxButton(this, wxID_CANCEL, "Cancelar"));
  raiz->Add(botoes, 0, wxEXPAND | wxALL, 6);
  SetSizer(raiz);
  // The first page's text is collected before the logic hears of the switch, and the refresh comes
  // last to show the outcome.
  m_abas->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (m_contas) m_contas->Controles().Coleta();
    m_logica.OnSelchangeTab(e.GetSelection());
    Atualiza();
  });
  // A change in the details logic refreshes that page alone, while one in the dialog's logic
  // refreshes everything.
  m_logica.m_pDetalhes->m_aoMudar = [this] { m_detalhes->Atualiza(); };
  m_logica.m_aoMudar = [this] { Atualiza(); };
  m_logica.m_mostraMultiplos = [this](MultiploRelacionamento& m) {
    MultiploRelacionamentoWx janela(this, m);
    return janela.Executa();
  };
  m_controles->AoPedirAjuda([](const HELPINFO* hi) { return CInversaoDlgTab2::OnHelpInfo(hi); });
}

CInversaoTabDlgWx::~CInversaoTabDlgWx() {
  m_logica.m_aoMudar = nullptr;
  m_logica.m_pDetalhes->m_aoMudar = nullptr;
}

void CInversaoTabDlgWx::Atualiza() {
  if (m_contas) m_contas->Controles().Atualiza();
  m_detalhes->Atualiza();
  // ChangeSelection sends no page-changed event, so this does not re-enter the handler that called
  // Atualiza. The count test covers a refresh before Abre: with no pages, page 0 fails 0 < 0 and
  // nothing is selected.
  if (m_abas->GetSelection() != m_logica.Pagina() && m_logica.Pagina() < static_cast<int>(m_abas->GetPageCount()))
    m_abas->ChangeSelection(static_cast<size_t>(m_logica.Pagina()));
  m_controles->Atualiza();
}

void CInversaoTabDlgWx::Ok() {
  if (m_contas) m_contas->Controles().Coleta();
  m_detalhes->Controles().Coleta();
  wxWindow* foco = wxWindow::FindFocus();
  // Translates the focused window into the logic's ids: the OK button becomes kIdOk, no focus
  // becomes 0, and other windows keep their own id. Enter pressed in the final budget edit thus
  // gives kOrcamentoFinal, which runs that edit's handler below and is then passed to SetFocus.
  const int id = foco && foco->GetId() == wxID_OK ? kIdOk : (foco ? foco->GetId() : 0);
  // The edit that still has the focus loses it only after OK: its handler runs first.
  CRelGerencialDlg& contas = *m_logica.m_pContas;
  // The inversion mask is composed again whatever had the focus (composing a
  // composed mask gives it back unchanged).
  contas.AtualizaMascaraInversao();
  switch (id) {
    case kRelacionamento: contas.OnKillfocusRelacionamento(); break;
    case kOrcamentoInicial: contas.OnKillfocusOrcamentoInicial(); break;
    case kOrcamentoFinal: contas.OnKillfocusOrcamentoFinal(); break;
    case kVisualizacaoInicial: contas.OnKillfocusVisualizacaoInicial(); break;
    case kVisualizacaoFinal: contas.OnKillfocusVisualizacaoFinal(); break;
    default: break;
  }
  // OnOK takes no argument, so the focus has to be handed over before it is called.
  m_logica.m_pContas->SetFocus(id);
  // The page's OK: with Enter tested, only the OK button confirms.
  m_logica.m_pContas->OnOK();
  Atualiza();
}

bool CInversaoTabDlgWx::Abre() {
  // The logic is prepared before any window is touched. If it has already ended, the notebook
  // stays as it was and Executa reads the result from the logic.
  m_logica.Reabre();
  m_logica.OnInitDialog();
  if (m_logica.Terminado()) return false;
  // A new "Contas" page for the new page logic of this opening.
  while (m_abas->GetPageCount() > 0) m_abas->RemovePage(0);
  if (m_contas) m_contas->Destroy();
  m_contas = new CRelGerencialDlgWx(m_abas, *m_logica.m_pContas);
  m_abas->AddPage(m_contas, "Contas", true);
  m_abas->AddPage(m_detalhes, "Detalhes", false);
  // Needs both pages in place, since it may select either; Fit then sizes the dialog to the filled
  // controls.
  Atualiza();
  Fit();
  return true;
}

int CInversaoTabDlgWx::Executa() {
  if (!Abre()) return m_logica.Resultado() == kIdOk ? wxID_OK : wxID_CANCEL;
  const int r = ShowModal();
  // Either the logic's OK id or the toolkit's counts as confirmation; any other code becomes
  // wxID_CANCEL.
  return r == kIdOk || r == wxID_OK ? wxID_OK : wxID_CANCEL;
}
