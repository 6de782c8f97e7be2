// VEKGUI: the budget module's desktop program.
//
// With VQ_CAPTURA_VEKGUI naming a PNG file, the program saves a picture of its
// main window there once it is shown, writes the window's title and the status
// bar's user/company text beside it (the same name with ".txt"), and closes: the
// demo and the window tests look at it that way on a virtual display.
// Without VQ_PICK_COMPANY in the environment the company picker is a window.
// With VQ_EXPORTACAO naming an export configuration, the program runs that report
// unattended and exits with 0 only when the report and the viewer's output file
// were written (see family/README.md).
#include <cstdlib>
#include <vector>

#include "client/orcamento_app_wx.h"
#include "client/escolha_empresa_wx.h"
#include "client/partes_familia.h"
#include "clientui/command_line_info.h"
#include "family/controls/chama_visualizador_rel_wx.h"
#include "family/controls/vqae.h"

int main(int argc, char** argv) {
  COrcamentoAppWx::DefineArgumentos(argc, argv);
  // An export run never waits for someone to pick a company.
  if (std::getenv("VQ_PICK_COMPANY") == nullptr && !VQAE::IsExporting()) InstalaEscolhaEmpresa();
  InstalaVisualizadorWx();
  CServicosCom servicos(PartesFamilia());
  wxApp::SetInstance(new COrcamentoAppWx(servicos));
  // The toolkit gets only the arguments it can read: the start-up refuses the
  // others with a message of its own instead of the toolkit's warning.
  std::vector<char*> legiveis;
  for (int i = 0; i < argc; ++i)
    if (i == 0 || EhUtf8Valido(argv[i])) legiveis.push_back(argv[i]);
  int quantidade = static_cast<int>(legiveis.size());
  legiveis.push_back(nullptr);
  int codigo = wxEntry(quantidade, legiveis.data());
  // An export run ends with 0 only when the report file and the viewer's output
  // were both written.
  return VQAE::IsExporting() ? VQAE::CodigoSaida() : codigo;
}
