// VQAE::CGenerateCfgFileBtn: the configuration-file button of the report dialogs.
// A click asks the dialog to fill a CCfgFileGenerator (the registered message
// VQAE::WM_GENERATE_CFG_FILE: here the handler the dialog's view gives), asks where
// to save the file and writes it (owner-only, never a password).
// REQUIRES: the toolkit runs.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/button.h>

#include <functional>

#include "family/controls/vqae.h"

namespace VQAE {

// The dialog's handler: fills the generator; nonzero when it did.
using WM_GENERATE_CFG_FILE = std::function<LRESULT(CCfgFileGenerator&)>;

class CGenerateCfgFileBtn : public wxButton {
 public:
  CGenerateCfgFileBtn(wxWindow* pai, int id, WM_GENERATE_CFG_FILE tratador);
  // Fills and writes the file under the path; false (with a message box) on failure.
  bool GeraArquivo(const std::string& caminho);

 private:
  WM_GENERATE_CFG_FILE m_tratador;
};

}  // namespace VQAE
