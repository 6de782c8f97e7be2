// A stand-in of one of the family's programs (its name is given by the build as
// VQ_PROGRAMA_FAMILIA): "-RegServer" / "-UnregServer" register or remove its
// folder under its product's key, without a display; otherwise it shows its
// window until it is closed.
#include "family/controls/wx_plataforma.h"

#include <wx/app.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "family/programs/programa_familia_wx.h"
#include "platform/process.h"

namespace {

std::unique_ptr<CProgramaFamilia> g_programa;

std::string PastaDoPrograma() {
  char caminho[4096] = {};
  GetModuleFileNameA(nullptr, caminho, sizeof caminho);
  std::string pasta(caminho);
  auto barra = pasta.find_last_of('/');
  return barra == std::string::npos ? std::string() : pasta.substr(0, barra + 1);
}

class ProgramaApp : public wxApp {
 public:
  bool OnInit() override {
    auto* janela = new CProgramaFamiliaWx(*g_programa);
    janela->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ProgramaApp);

int main(int argc, char** argv) {
  const PROGRAMA_FAMILIA* programa = BuscaProgramaFamilia(VQ_PROGRAMA_FAMILIA);
  if (!programa) return 2;
  g_programa = std::make_unique<CProgramaFamilia>(*programa);
  // The family's programs hand each other Windows-1252 bytes.
  g_programa->LeArgumentos(std::vector<std::string>(argv + 1, argv + argc));
  if (g_programa->Registrar() || g_programa->Desregistrar()) {
    const LONG codigo = g_programa->Registrar() ? g_programa->Registra(PastaDoPrograma())
                                                : g_programa->Desregistra(PastaDoPrograma());
    if (codigo != ERROR_SUCCESS) std::fprintf(stderr, "%s: registry error %d\n", programa->pszNome, codigo);
    return codigo == ERROR_SUCCESS ? 0 : 1;
  }
  return wxEntry(argc, argv);
}
