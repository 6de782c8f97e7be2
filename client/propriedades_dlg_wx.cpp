/*
 * Wraps the dialog's logic in a modal window. The constructor opens the logic and shows its page,
 * the buttons and the close box pass the outcome to the logic, and DoModal returns the logic's
 * result rather than the window's code.
 */
#include "client/propriedades_dlg_wx.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "client/dialogo_vq_wx.h"
#include "clientui/superficie_texto_wx.h"

CPropriedadesDlgWx::CPropriedadesDlgWx(wxWindow* pai, CPropriedadesDlg& logica)
    : wxDialog(pai, IDD_PROPRIEDADES, "Propriedades"), m_logica(logica) {
  // Has to come first, since the logic's page and tab names do not exist until it has run.
  m_logica.OnInitDialog();
  m_pAbas = new wxNotebook(this, IDC_TAB_PROPRIEDADES);
  if (CPropriedadesData* pagina = m_logica.Pagina()) {
    m_pPagina = new CPropriedadesDataWx(m_pAbas, *pagina);
    m_pAbas->AddPage(m_pPagina, TextoWx(m_logica.Abas().empty() ? "" : m_logica.Abas()[0]), true);
    m_pPagina->Mostra();
  }
  wxSizer* botoes = CriaBotoesOkCancelar(this);
  auto* coluna = new wxBoxSizer(wxVERTICAL);
  coluna->Add(m_pAbas, 1, wxEXPAND | wxALL, 8);
  coluna->Add(botoes, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(coluna);
  Bind(wxEVT_BUTTON, &CPropriedadesDlgWx::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CPropriedadesDlgWx::OnCancelar, this, wxID_CANCEL);
  LigaAjudaContexto(this);
  // Closing the window counts as Cancel, so the logic is ended as well as the modal loop.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    m_logica.OnCancel();
    EndModal(wxID_CANCEL);
  });
}

int CPropriedadesDlgWx::DoModal() {
  ShowModal();
  return m_logica.Terminado() ? m_logica.Resultado() : IDCANCEL;
}

void CPropriedadesDlgWx::OnOK(wxCommandEvent&) {
  // Salva goes before the logic's OnOK, which would otherwise write the values shown at opening.
  if (m_pPagina) m_pPagina->Salva();
  m_logica.OnOK();
  EndModal(m_logica.Resultado() == IDOK ? wxID_OK : wxID_CANCEL);
}

void CPropriedadesDlgWx::OnCancelar(wxCommandEvent&) {
  m_logica.OnCancel();
  EndModal(wxID_CANCEL);
}
