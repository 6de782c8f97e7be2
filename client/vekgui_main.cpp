// VEKGUI: the budget module's desktop program.
//
// With VQ_CAPTURA_VEKGUI naming a PNG file, the program saves a picture of its
// main window there once it is shown, writes the window's title and the status
// bar's user/company text beside it (the same name with ".txt"), and closes: the
// demo and the window tests look at it that way on a virtual display.
// Without VQ_PICK_COMPANY in the environment the company picker is a window.
#include <cstdlib>

#include "client/orcamento_app_wx.h"
#include "client/escolha_empresa_wx.h"
#include "client/partes_familia.h"

int main(int argc, char** argv) {
  COrcamentoAppWx::DefineArgumentos(argc, argv);
  if (std::getenv("VQ_PICK_COMPANY") == nullptr) InstalaEscolhaEmpresa();
  CServicosCom servicos(PartesFamilia());
  wxApp::SetInstance(new COrcamentoAppWx(servicos));
  return wxEntry(argc, argv);
}
