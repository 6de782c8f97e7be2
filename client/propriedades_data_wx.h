// CPropriedadesDataWx: the "Gerais" page of the properties dialog: the group box
// "Formato de Datas nos Relatórios" with its two radio buttons and the check box
// "Manter tela de relatório ativa". Enter and Esc typed in the page do nothing.
// REQUIRES: the logic outlives the window; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>

#include "client/propriedades_data.h"

class CPropriedadesDataWx : public wxPanel {
 public:
  CPropriedadesDataWx(wxWindow* pai, CPropriedadesData& logica);

  // Controls from the logic, or the logic from the controls.
  void Mostra();
  void Salva();

  wxRadioButton* DoisDigitos() const { return m_pDois; }
  wxRadioButton* QuatroDigitos() const { return m_pQuatro; }
  wxCheckBox* ManterTela() const { return m_pManter; }

 private:
  CPropriedadesData& m_logica;
  wxRadioButton* m_pDois = nullptr;
  wxRadioButton* m_pQuatro = nullptr;
  wxCheckBox* m_pManter = nullptr;
};
