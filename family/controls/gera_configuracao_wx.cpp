/*
 * Saves an export configuration from a report dialog. A click only obtains a path; GeraArquivo
 * then has the dialog fill a generator and writes it, so it can also be called with a path already
 * known.
 */
#include "family/controls/gera_configuracao_wx.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace VQAE {

// The handler is kept as long as the button, so whatever it captures must live that long.
CGenerateCfgFileBtn::CGenerateCfgFileBtn(wxWindow* pai, int id, WM_GENERATE_CFG_FILE tratador)
    : wxButton(pai, id, wxString::FromUTF8("Gerar configuração...")), m_tratador(std::move(tratador)) {
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxFileDialog dialogo(this, wxString::FromUTF8("Arquivo de configuração da exportação"), "", "exportacao.json",
                         "JSON (*.json)|*.json", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialogo.ShowModal() == wxID_OK) GeraArquivo(dialogo.GetPath().utf8_string());
  });
}

bool CGenerateCfgFileBtn::GeraArquivo(const std::string& caminho) {
  CCfgFileGenerator gerador;
  // The generator is filled before anything is written, so a handler that answers zero leaves an
  // existing file as it was.
  if (!m_tratador || m_tratador(gerador) == 0) return false;
  std::string erro;
  if (!gerador.Grava(caminho, &erro)) {
    wxMessageBox(wxString::FromUTF8("Não foi possível gravar " + caminho + ": " + erro),
                 wxString::FromUTF8("Configuração da exportação"), wxOK | wxICON_EXCLAMATION, GetParent());
    return false;
  }
  return true;
}

}  // namespace VQAE
