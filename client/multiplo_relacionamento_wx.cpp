#include "client/multiplo_relacionamento_wx.h"

#include <wx/button.h>
#include <wx/sizer.h>

MultiploRelacionamentoWx::MultiploRelacionamentoWx(wxWindow* pai, MultiploRelacionamento& logica)
    : wxDialog(pai, wxID_ANY, wxString::FromUTF8("Múltiplos relacionamentos")), m_logica(logica) {
  SetName("MultiploRelacionamento");
  m_controles = std::make_unique<CControlesWx>(this, logica);
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  raiz->Add(m_controles->Rotulo(
                this, wxID_ANY,
                wxString::FromUTF8("Marque os relacionamentos que deseja considerar para a emissão do relatório.")),
            0, wxALL, 6);
  // A child window, so the toolkit deletes it with the dialog; m_lista only refers to it.
  m_lista = new CVQListCtrlWx(this, multiplos::kLista, logica.Lista(), wxSize(500, 260));
  m_lista->m_aoDuploClique = [this] { m_logica.OnDblclkLista(); };
  m_controles->Registra(multiplos::kLista, m_lista);
  raiz->Add(m_lista, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  auto* botoes = new wxBoxSizer(wxHORIZONTAL);
  auto* todos = new wxButton(this, multiplos::kTodos, "Todos");
  todos->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_logica.OnTodos(); });
  m_controles->Registra(multiplos::kTodos, todos);
  botoes->Add(todos);
  botoes->AddStretchSpacer();
  // The standard OK and Cancel ids let wxDialog end the modal loop itself, without handlers here.
  botoes->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 4);
  botoes->Add(new wxButton(this, wxID_CANCEL, "Cancelar"));
  raiz->Add(botoes, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(raiz);
  m_controles->AoPedirAjuda([this](const HELPINFO* hi) { return m_logica.OnHelpInfo(hi); });
  m_logica.m_aoMudar = [this] {
    m_lista->Atualiza();
    m_controles->Atualiza();
  };
}

// The logic outlives the window, and its callback captures this window, so it must be cleared
// here.
MultiploRelacionamentoWx::~MultiploRelacionamentoWx() { m_logica.m_aoMudar = nullptr; }

// Each run reloads the relationships and drops earlier marks. The marks stay in the logic after
// Cancel too, so the caller must check the result.
bool MultiploRelacionamentoWx::Executa() {
  m_logica.OnInitDialog();
  m_lista->Atualiza();
  return ShowModal() == wxID_OK;
}
