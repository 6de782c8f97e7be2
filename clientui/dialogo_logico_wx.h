// CControlesWx: the thin view of a CDialogoLogico. It makes the dialog's controls
// (each window's id is its control id), copies what the user types or clicks into
// the logic's states, calls the logic's handlers, and shows the logic's states
// again after each change (texts, checks, enabled, shown, focus, caption). F1 on
// any control becomes the logic's help request (HELPINFO) for that control.
// REQUIRES: the window and the logic outlive the object; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <vector>

#include "clientui/ajuda_contexto.h"
#include "clientui/dialogo_logico.h"

class CControlesWx {
 public:
  CControlesWx(wxWindow* janela, CDialogoLogico& logica);
  ~CControlesWx();

  // A control made elsewhere, shown from the logic's state of `id`.
  void Registra(int id, wxWindow* controle);
  wxTextCtrl* Texto(wxWindow* pai, int id, int largura, long estilo = 0, int limite = 0);
  wxCheckBox* Check(wxWindow* pai, int id, const wxString& rotulo, std::function<void()> aoClicar = {});
  // One button of a radio group (the group's ids in order; the first starts it).
  wxRadioButton* Radio(wxWindow* pai, int id, const wxString& rotulo, const std::vector<int>& grupo,
                       std::function<void()> aoClicar = {});
  wxStaticText* Rotulo(wxWindow* pai, int id, const wxString& texto = wxString());
  // Runs when the control loses the focus; the text of the window taking it is given.
  void AoPerderFoco(int id, std::function<void(const std::string&)> handler);
  // The help request of F1 (and of the toolkit's help event).
  void AoPedirAjuda(std::function<BOOL(const HELPINFO*)> handler) { m_ajuda = std::move(handler); }

  // The logic's states onto the controls.
  void Atualiza();
  // The texts typed into the edits into the logic (before OK).
  void Coleta();
  wxWindow* Controle(int id) const;

 private:
  void PedeAjuda(wxWindow* alvo);

  wxWindow* m_janela;
  CDialogoLogico& m_logica;
  std::map<int, wxWindow*> m_controles;
  std::function<BOOL(const HELPINFO*)> m_ajuda;
  int m_iFocoAplicado = 0;
  bool m_bAtualizando = false;
};
