/*
 * Builds the wxWidgets window for the accounting and financial report options and ties its
 * controls to a separate logic object. Executa installs the refresh callback, runs the logic's
 * opening, fills the window and then shows it modally. While the window is up, control events call
 * the logic's handlers, and the account and plan pickers refresh the window afterwards. OK and the
 * configuration button first collect the control contents, so the logic works on what is on
 * screen.
 */
#include "client/rel_contabil_dlg_wx.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "client/exportacao_vqae.h"
#include "family/controls/combo_plano_alternativo_wx.h"
#include "family/controls/gera_configuracao_wx.h"
#include "clientui/superficie_texto_wx.h"
#include "family/controls/pede_conta_ex_wx.h"

using namespace contabil;

namespace {
// The literals in this file hold UTF-8 accents. Building a wxString straight from const char*
// would decode them with the current locale instead.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }
}  // namespace

// The order matters: Constroi dereferences m_controles to create and register the controls, so the
// wrapper has to exist first.
CRelContabilDlgWx::CRelContabilDlgWx(wxWindow* pai, CRelContabilDlg& logica)
    : wxDialog(pai, wxID_ANY, U("Relatório Contábil/Financeiro")), m_logica(logica) {
  SetName("RelContabilDlg");
  m_controles = std::make_unique<CControlesWx>(this, logica);
  Constroi();
  m_controles->AoPedirAjuda([this](const HELPINFO* hi) { return m_logica.OnHelpInfo(hi); });
}

// Executa leaves a callback in the logic that captures this window. The logic outlives the window,
// so the callback is dropped here; a later change would otherwise call into a destroyed object.
CRelContabilDlgWx::~CRelContabilDlgWx() { m_logica.m_aoMudar = nullptr; }

// Creates the controls from top to bottom and binds them to the logic by id. The handlers capture
// the logic or this window by reference, which holds because the logic outlives the window.
void CRelContabilDlgWx::Constroi() {
  CControlesWx& c = *m_controles;
  CRelContabilDlg& l = m_logica;
  const std::vector<int> tipos(kGrupoTipo.begin(), kGrupoTipo.end());
  const std::vector<int> sinais(kGrupoSinal.begin(), kGrupoSinal.end());
  auto* raiz = new wxBoxSizer(wxVERTICAL);

  auto* tipo = new wxStaticBoxSizer(wxVERTICAL, this, U("Tipo de orçamento"));
  tipo->Add(c.Radio(this, kCompetenciaContabil, U("Orçamentos por Competência com Norvo Contábil"), tipos,
                    [&l] { l.OnTipoCompetenciaContabil(); }));
  tipo->Add(c.Radio(this, kCaixa, U("Orçamentos por Caixa"), tipos, [&l] { l.OnTipoCaixa(); }));
  tipo->Add(c.Radio(this, kCompetenciaFinanceiro, U("Orçamentos por Competência com Norvo Financeiro"), tipos,
                    [&l] { l.OnTipoCompetenciaFinanceiro(); }));
  raiz->Add(tipo, 0, wxEXPAND | wxALL, 4);

  auto* conta = new wxBoxSizer(wxHORIZONTAL);
  conta->Add(c.Rotulo(this, wxID_ANY, U("Conta:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_conta = new CPedeContaExWx(this, kConta, l.m_Conta);
  c.Registra(kConta, m_conta->Edit());
  // Typed text goes to the logic as it changes, converted to code page 1252, so OnKillfocusConta
  // later resolves the current content.
  m_conta->Edit()->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    m_logica.SetTexto(kConta, TextoCp1252(m_conta->Edit()->GetValue()));
  });
  // A choice made in the picker does not depend on the edit losing focus, so the text is handed
  // over and the focus-loss step is run here by hand. Atualiza then shows what the logic resolved,
  // such as the account name.
  m_conta->m_aoEscolher = [this] {
    m_logica.SetTexto(kConta, TextoCp1252(m_conta->Edit()->GetValue()));
    m_logica.OnKillfocusConta();
    m_controles->Atualiza();
  };
  conta->Add(m_conta, 0, wxALIGN_CENTER_VERTICAL);
  conta->Add(c.Rotulo(this, kNomeConta), 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  raiz->Add(conta, 0, wxEXPAND | wxALL, 4);
  c.AoPerderFoco(kConta, [&l](const std::string&) { l.OnKillfocusConta(); });

  // Both period groups share this layout; the ids and captions differ. Focus-loss handlers are
  // attached by the caller, since each field has its own.
  auto periodo = [&](const char* titulo, int idInicial, int idFinal, const char* rotuloFinal) {
    auto* s = new wxStaticBoxSizer(wxHORIZONTAL, this, U(titulo));
    s->Add(c.Rotulo(this, wxID_ANY, U("Mês Inicial:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    s->Add(c.Texto(this, idInicial, 70, 0, 7), 0, wxRIGHT, 12);
    s->Add(c.Rotulo(this, wxID_ANY, U(rotuloFinal)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    s->Add(c.Texto(this, idFinal, 70, 0, 7));
    return s;
  };
  raiz->Add(periodo("Período Orçado", kOrcadoInicial, kOrcadoFinal, "Mês Final:"), 0, wxEXPAND | wxALL, 4);
  c.AoPerderFoco(kOrcadoInicial, [&l](const std::string&) { l.OnKillfocusOrcadoInicial(); });
  c.AoPerderFoco(kOrcadoFinal, [&l](const std::string&) { l.OnKillfocusOrcadoFinal(); });
  raiz->Add(c.Check(this, kUsarPeriodoRealizado,
                    U("Usar período inicial do realizado para cálculos de valor orçado acumulado")),
            0, wxALL, 4);
  raiz->Add(periodo("Período Realizado", kRealizadoInicial, kRealizadoFinal, "Mês  Final:"), 0, wxEXPAND | wxALL, 4);
  c.AoPerderFoco(kRealizadoInicial, [&l](const std::string&) { l.OnKillfocusRealizadoInicial(); });
  c.AoPerderFoco(kRealizadoFinal, [&l](const std::string&) { l.OnKillfocusRealizadoFinal(); });
  raiz->Add(c.Check(this, kSomarSaldoAnterior, U("Somar o saldo anterior para o realizado acumulado")), 0, wxALL, 4);

  auto* sintetica = new wxBoxSizer(wxHORIZONTAL);
  sintetica->Add(c.Check(this, kSintetica, U("Listar as contas de forma sintética"), [&l] { l.OnListarSintetica(); }),
                 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  sintetica->Add(c.Rotulo(this, wxID_ANY, U("Grau:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  sintetica->Add(c.Texto(this, kGrau, 30, 0, 1));
  raiz->Add(sintetica, 0, wxALL, 4);

  auto* sinal = new wxBoxSizer(wxHORIZONTAL);
  sinal->Add(c.Radio(this, kSinalMenos, U("Sinal de menos: -0,00"), sinais), 0, wxRIGHT, 8);
  sinal->Add(c.Radio(this, kSinalParenteses, U("Entre Parênteses: (0,00)"), sinais), 0, wxRIGHT, 8);
  sinal->Add(c.Radio(this, kSinalDC, U("SINAL D/C: 0.00D"), sinais));
  raiz->Add(sinal, 0, wxALL, 4);

  auto* plano = new wxBoxSizer(wxHORIZONTAL);
  plano->Add(c.Rotulo(this, wxID_ANY, U("Plano Alternativo:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_plano = new CComboPlanoAlternativoWx(this, kPlanoAlternativo, l.m_PlanoAlternativo);
  m_plano->m_aoMudar = [this] {
    m_logica.OnSelchangePlanoAlternativo();
    m_controles->Atualiza();
  };
  c.Registra(kPlanoAlternativo, m_plano);
  plano->Add(m_plano, 0, wxRIGHT, 12);
  plano->Add(c.Check(this, kVinculadas, U("Listar contas vinculadas")), 0, wxALIGN_CENTER_VERTICAL);
  raiz->Add(plano, 0, wxALL, 4);

  // An option with an empty handler has no rule of its own to run on a click. The others call the
  // logic, which may adjust further options.
  struct Opcao {
    int id;
    const char* texto;
    std::function<void()> handler;
  } opcoes[] = {
      {kSomenteOrcadas, "Listar somente as contas orçadas", [&l] { l.OnListarSomenteOrcadas(); }},
      {kRealizadoTotalizadora, "Listar nas contas totalizadoras somente o valor realizado das contas orçadas", {}},
      {kNaoListarTotalizadoras, "Não listar as contas totalizadoras", [&l] { l.OnNaoListarTotalizadoras(); }},
      {kDiferenca, "Listar valor e percentual de diferença entre orçado e realizado", [&l] { l.OnListarDiferenca(); }},
      {kTotalPeriodo, "Listar total do período", {}},
      {kOrdemAlfabetica, "Ordem alfabética do último nível", {}},
      {kPorFilial, "Relacionar contas por filial", {}},
      {kLinhaBranco, "Separar as contas com linha em branco", {}},
      {kPrevistoComoRealizado, "Considerar o valor previsto como realizado", {}},
      {kPrevistosEAbertos, "Considerar valores previstos e abertos", {}},
  };
  for (const Opcao& o : opcoes) raiz->Add(c.Check(this, o.id, U(o.texto), o.handler), 0, wxLEFT | wxRIGHT | wxTOP, 3);

  auto* botoes = new wxBoxSizer(wxHORIZONTAL);
  // Coleta comes first so that the generated file reflects the screen, including edits not yet
  // passed on by a focus change. The adapter lives just for this call.
  auto* configuracao = new VQAE::CGenerateCfgFileBtn(this, kGeraConfiguracao, [this](VQAE::CCfgFileGenerator& g) {
    m_controles->Coleta();
    CGravadorVQAE gravador(g);
    return static_cast<LRESULT>(m_logica.OnGenerateCfgFile(gravador));
  });
  c.Registra(kGeraConfiguracao, configuracao);
  botoes->Add(configuracao);
  botoes->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  // This handler does not skip the event, so wxDialog's own OK processing does not close the
  // window. Validation in the logic can therefore keep it open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, wxID_OK);
  c.Registra(kIdOk, ok);
  botoes->Add(ok, 0, wxRIGHT, 4);
  botoes->Add(new wxButton(this, wxID_CANCEL, "Cancelar"));
  raiz->Add(botoes, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(raiz);
}

// Collects the fields, replays the period checks and then lets the logic decide whether the dialog
// ends.
void CRelContabilDlgWx::Ok() {
  m_controles->Coleta();
  wxWindow* foco = wxWindow::FindFocus();
  // The logic knows the OK button as kIdOk, so the wxWidgets id is translated. No focused window
  // is passed as 0.
  m_logica.SetFocus(foco && foco->GetId() == wxID_OK ? kIdOk : (foco ? foco->GetId() : 0));
  // Pressing Enter triggers the default button without moving the focus, so the period field being
  // edited would not have run its focus-loss step. The four are run here before OnOK uses their
  // values.
  m_logica.OnKillfocusOrcadoInicial();
  m_logica.OnKillfocusOrcadoFinal();
  m_logica.OnKillfocusRealizadoInicial();
  m_logica.OnKillfocusRealizadoFinal();
  m_logica.OnOK();
  m_controles->Atualiza();
}

int CRelContabilDlgWx::Executa() {
  // Installed before OnInitDialog so that changes announced during the opening already reach the
  // controls.
  m_logica.m_aoMudar = [this] { m_controles->Atualiza(); };
  m_logica.Reabre();
  m_logica.OnInitDialog();
  m_plano->Atualiza();
  m_controles->Atualiza();
  Fit();
  // The logic may end the dialog during its own opening. The modal loop is then skipped and the
  // result is translated directly.
  if (m_logica.Terminado()) return m_logica.Resultado() == kIdOk ? wxID_OK : wxID_CANCEL;
  const int r = ShowModal();
  // Either OK id may come back from the modal loop; both become wxID_OK, and any other result
  // counts as a cancel.
  return r == kIdOk || r == wxID_OK ? wxID_OK : wxID_CANCEL;
}
