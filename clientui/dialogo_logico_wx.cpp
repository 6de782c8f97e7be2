/*
 * Binds toolkit controls to a CDialogoLogico through their ids. Clicks and focus losses update the
 * logic or run its handler, then call Atualiza, which writes the logic's states back, moves the
 * focus and ends a finished modal dialog. Typing only records the text. While m_bAtualizando is
 * set, text and focus events caused by the write-back are ignored. Only controls in m_controles
 * take part, so each must pass through Registra.
 */
#include "clientui/dialogo_logico_wx.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "clientui/superficie_texto_wx.h"

CControlesWx::CControlesWx(wxWindow* janela, CDialogoLogico& logica) : m_janela(janela), m_logica(logica) {
  m_janela->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_F1) {
      PedeAjuda(wxWindow::FindFocus());
      return;
    }
    // Without Skip every other key would stop here and never reach the focused control.
    e.Skip();
  });
  m_janela->Bind(wxEVT_HELP, [this](wxHelpEvent& e) {
    PedeAjuda(dynamic_cast<wxWindow*>(e.GetEventObject()));
  });
}

CControlesWx::~CControlesWx() = default;

void CControlesWx::PedeAjuda(wxWindow* alvo) {
  if (!m_ajuda || !alvo) return;
  // The control of a compound window (an edit inside a picker) is the one with an id of ours.
  while (alvo && alvo != m_janela && m_controles.find(alvo->GetId()) == m_controles.end()) alvo = alvo->GetParent();
  // A target inside the window stops at m_janela at the latest, and the request then carries the
  // window's own id. Null means that the climb left the window tree without meeting a registered
  // control.
  if (!alvo) return;
  // The handler gets a pointer to this local, valid only during the call.
  HELPINFO hi;
  hi.iCtrlId = alvo->GetId();
  hi.hItemHandle = alvo;
  m_ajuda(&hi);
}

void CControlesWx::Registra(int id, wxWindow* controle) { m_controles[id] = controle; }

wxTextCtrl* CControlesWx::Texto(wxWindow* pai, int id, int largura, long estilo, int limite) {
  auto* t = new wxTextCtrl(pai, id, wxString(), wxDefaultPosition, wxSize(largura, -1), estilo);
  if (limite > 0) t->SetMaxLength(static_cast<unsigned long>(limite));
  t->Bind(wxEVT_TEXT, [this, id, t](wxCommandEvent&) {
    if (!m_bAtualizando) m_logica.SetTexto(id, TextoCp1252(t->GetValue()));
  });
  Registra(id, t);
  return t;
}

wxCheckBox* CControlesWx::Check(wxWindow* pai, int id, const wxString& rotulo, std::function<void()> aoClicar) {
  auto* c = new wxCheckBox(pai, id, rotulo);
  c->Bind(wxEVT_CHECKBOX, [this, id, c, aoClicar](wxCommandEvent&) {
    // The logic has the new state before the handler runs, so the handler can read or override it,
    // and Atualiza shows the outcome.
    m_logica.SetCheck(id, c->GetValue() ? 1 : 0);
    if (aoClicar) aoClicar();
    Atualiza();
  });
  Registra(id, c);
  return c;
}

wxRadioButton* CControlesWx::Radio(wxWindow* pai, int id, const wxString& rotulo, const std::vector<int>& grupo,
                                   std::function<void()> aoClicar) {
  // The toolkit puts the buttons created after a wxRB_GROUP one into its group, so they must be
  // made in the order of grupo.
  auto* r = new wxRadioButton(pai, id, rotulo, wxDefaultPosition, wxDefaultSize,
                              !grupo.empty() && grupo.front() == id ? wxRB_GROUP : 0);
  r->Bind(wxEVT_RADIOBUTTON, [this, id, grupo, aoClicar](wxCommandEvent&) {
    // The event concerns the clicked button alone, so the others are cleared here: a click on 11
    // in {10, 11, 12} gives 0, 1, 0.
    for (int outro : grupo) m_logica.SetCheck(outro, outro == id ? 1 : 0);
    if (aoClicar) aoClicar();
    Atualiza();
  });
  Registra(id, r);
  return r;
}

wxStaticText* CControlesWx::Rotulo(wxWindow* pai, int id, const wxString& texto) {
  auto* s = new wxStaticText(pai, id, texto);
  // A label with an id of zero or less, such as wxID_ANY, stays outside the refresh and keeps its
  // text.
  if (id > 0) Registra(id, s);
  return s;
}

void CControlesWx::AoPerderFoco(int id, std::function<void(const std::string&)> handler) {
  // The control must be registered first; for an unknown id nothing is bound.
  wxWindow* w = Controle(id);
  if (!w) return;
  w->Bind(wxEVT_KILL_FOCUS, [this, handler](wxFocusEvent& e) {
    // The toolkit's own focus handling still has to see the event.
    e.Skip();
    // Hiding or disabling the focused control in Atualiza can take its focus; that is no act of
    // the user, so the handler stays out.
    if (m_bAtualizando) return;
    wxWindow* novo = e.GetWindow();
    std::string texto;
    // Only a button gives its label, which lets a handler tell which button was pressed; any other
    // window, or none, gives "".
    if (auto* b = dynamic_cast<wxButton*>(novo)) texto = TextoCp1252(b->GetLabel());
    handler(texto);
    Atualiza();
  });
}

wxWindow* CControlesWx::Controle(int id) const {
  const auto it = m_controles.find(id);
  return it == m_controles.end() ? nullptr : it->second;
}

void CControlesWx::Coleta() {
  for (const auto& [id, w] : m_controles) {
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) m_logica.SetTexto(id, TextoCp1252(t->GetValue()));
  }
}

void CControlesWx::Atualiza() {
  if (m_bAtualizando) return;
  m_bAtualizando = true;
  for (const auto& [id, estado] : m_logica.Controles()) {
    // Id 0 stands for the dialog itself, and its text, unless empty, becomes the caption.
    if (id == 0) {
      if (auto* tl = dynamic_cast<wxTopLevelWindow*>(m_janela); tl && !estado.texto.empty())
        tl->SetTitle(TextoWx(estado.texto));
      continue;
    }
    wxWindow* w = Controle(id);
    if (!w) continue;
    if (w->IsEnabled() != estado.bHabilitado) w->Enable(estado.bHabilitado);
    if (w->IsShown() != estado.bVisivel) w->Show(estado.bVisivel);
    if (auto* c = dynamic_cast<wxCheckBox*>(w)) {
      c->SetValue(estado.iCheck != 0);
    } else if (auto* r = dynamic_cast<wxRadioButton*>(w)) {
      if (estado.iCheck) r->SetValue(true);
    } else if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
      const wxString novo = TextoWx(estado.texto);
      // ChangeValue sends no text event, and leaving equal text alone keeps the caret where the
      // user has it.
      if (t->GetValue() != novo) t->ChangeValue(novo);
    } else if (auto* s = dynamic_cast<wxStaticText*>(w)) {
      const wxString novo = TextoWx(estado.texto);
      if (s->GetLabel() != novo) s->SetLabel(novo);
    }
  }
  m_bAtualizando = false;
  const int foco = m_logica.GetFocus();
  if (foco != m_iFocoAplicado) {
    // Recorded before SetFocus, because the focus change can run an AoPerderFoco handler that
    // calls Atualiza again. Comparing with the last applied id also keeps a refresh from pulling
    // back a focus the user has moved.
    m_iFocoAplicado = foco;
    if (wxWindow* w = Controle(foco); w && w->IsShownOnScreen()) w->SetFocus();
  }
  if (m_logica.Terminado()) {
    if (auto* d = dynamic_cast<wxDialog*>(m_janela); d && d->IsModal()) d->EndModal(m_logica.Resultado());
  }
  m_janela->Layout();
}
