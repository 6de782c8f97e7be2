/*
 * Puts a window around a dialog logic object it holds by reference. Typed account text goes to the
 * logic's pickers on each change, and the logic hands back the title, the descriptions and the
 * control to focus. OK runs the query and leaves the window open for another one. The constructor
 * lends the logic a member and a callback, which the destructor takes back.
 */
#include "client/valores_orcados_dlg_wx.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "client/dialogo_vq_wx.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "clientui/superficie_texto_wx.h"

CValoresOrcadosDlgWx::CValoresOrcadosDlgWx(wxWindow* pai, CValoresOrcadosDlg& logica)
    : wxDialog(pai, IDD_VALORES_ORCADOS, wxString()), m_logica(logica) {
  auto* campos = new wxFlexGridSizer(3, wxSize(6, 6));
  campos->AddGrowableCol(2);
  campos->Add(new wxStaticText(this, wxID_ANY, "Conta:"), 0, wxALIGN_CENTRE_VERTICAL);
  m_pContabil = Conta(IDC_CONTA_CONTABIL, m_logica.ContaContabil(), IDC_DESCRICAO_CONTABIL);
  campos->Add(m_pContabil, 0);
  m_pDescricaoContabil = new wxStaticText(this, IDC_DESCRICAO_CONTABIL, wxString());
  // The label is still empty when SetSizerAndFit measures the window, so this minimum reserves the
  // column's width for descriptions that arrive later.
  m_pDescricaoContabil->SetMinSize(wxSize(220, -1));
  campos->Add(m_pDescricaoContabil, 1, wxALIGN_CENTRE_VERTICAL | wxEXPAND);
  campos->Add(new wxStaticText(this, wxID_ANY, "Gerencial:"), 0, wxALIGN_CENTRE_VERTICAL);
  m_pGerencial = Conta(IDC_CONTA_GERENCIAL, m_logica.ContaGerencial(), IDC_DESCRICAO_GERENCIAL);
  campos->Add(m_pGerencial, 0);
  m_pDescricaoGerencial = new wxStaticText(this, IDC_DESCRICAO_GERENCIAL, wxString());
  campos->Add(m_pDescricaoGerencial, 1, wxALIGN_CENTRE_VERTICAL | wxEXPAND);
  campos->Add(new wxStaticText(this, wxID_ANY, TextoWx("M\xEAs/Ano Inicial:")), 0, wxALIGN_CENTRE_VERTICAL);
  m_pMesAno = new CVQEditDataWx(this, IDC_MES_ANO_INICIAL, m_logica.MesAno());
  campos->Add(m_pMesAno, 0);
  // The date has no description; the spacer fills its third cell and completes the row.
  campos->AddSpacer(0);

  // The logic opens before the grid's window, which then shows its columns.
  m_logica.SetJanelas(&m_janelas, JanelaComoHwnd(this));
  m_logica.m_cursorEspera = [](bool bInicia) {
    if (bInicia)
      wxBeginBusyCursor();
    else
      wxEndBusyCursor();
  };
  m_logica.OnInitDialog();
  SetTitle(TextoWx(m_logica.Titulo()));
  m_pGrid = new CVQBrowserWndWx(this, IDC_GRID_VALORES, m_logica.Grid());
  m_pGrid->SetMinSize(wxSize(420, 350));

  wxSizer* botoes = CriaBotoesOkCancelar(this);

  auto* coluna = new wxBoxSizer(wxVERTICAL);
  coluna->Add(campos, 0, wxEXPAND | wxALL, 8);
  coluna->Add(m_pGrid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  coluna->Add(botoes, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(coluna);

  // The handler doesn't call Skip, so wxDialog's own OK handling, which would end the modal loop,
  // never runs.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Consulta(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
  LigaAjudaContexto(this);
  AplicaFoco();
}

CValoresOrcadosDlgWx::~CValoresOrcadosDlgWx() {
  // The logic outlives this window and would otherwise keep a pointer to m_janelas, which dies
  // with it.
  m_logica.SetJanelas(nullptr, nullptr);
  m_logica.m_cursorEspera = nullptr;
}

wxTextCtrl* CValoresOrcadosDlgWx::Conta(int id, CPedeContaEx& conta, int iIdStatic) {
  auto* edit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(140, -1));
  edit->Bind(wxEVT_TEXT, [&conta, edit](wxCommandEvent&) { conta.SetTexto(TextoCp1252(edit->GetValue())); });
  // Leaving the edit, the picker finds the account the text names and shows it.
  edit->Bind(wxEVT_KILL_FOCUS, [this, &conta, edit, iIdStatic](wxFocusEvent& e) {
    conta.Resolve();
    // ChangeValue raises no wxEVT_TEXT, so the picker's text isn't sent back through SetTexto.
    // With GetIndcon() at 0 the typed text stays.
    if (conta.GetIndcon() != 0) edit->ChangeValue(TextoWx(conta.GetTexto()));
    // Looked up when the event fires, because the constructor creates the label after this edit.
    Descricao(iIdStatic)->SetLabel(TextoWx(m_logica.TextoDescricao(iIdStatic)));
    e.Skip();
  });
  return edit;
}

int CValoresOrcadosDlgWx::DoModal() {
  ShowModal();
  return IDCANCEL;
}

void CValoresOrcadosDlgWx::Consulta() {
  m_logica.OnOK();
  MostraDescricoes();
  AplicaFoco();
}

void CValoresOrcadosDlgWx::MostraDescricoes() {
  m_pDescricaoContabil->SetLabel(TextoWx(m_logica.TextoDescricao(IDC_DESCRICAO_CONTABIL)));
  m_pDescricaoGerencial->SetLabel(TextoWx(m_logica.TextoDescricao(IDC_DESCRICAO_GERENCIAL)));
}

void CValoresOrcadosDlgWx::AplicaFoco() {
  // An id with no matching child leaves the focus where it is.
  if (wxWindow* w = FindWindow(m_logica.Foco())) w->SetFocus();
}
