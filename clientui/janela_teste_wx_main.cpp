// vq_janela_teste: a small program with one titled window, for the window
// tests of the process manager and the launcher. It stands for a program of the
// family: its title is its own file name, its window shows the arguments it got,
// and with VQ_JANELA_TESTE_ARGS set it appends one line to that file per start:
// its process id and its arguments, separated by tabs. With the argument
// "--oculta" its window is never shown.
#include "clientui/wx_plataforma.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class JanelaTeste : public wxApp {
 public:
  bool OnInit() override {
    std::string nome = std::string(argv[0].utf8_str());
    nome = nome.substr(nome.find_last_of('/') + 1);
    std::string argumentos;
    bool oculta = false;
    for (int i = 1; i < argc; ++i) {
      const std::string a = std::string(argv[i].utf8_str());
      oculta = oculta || a == "--oculta";
      argumentos += (i > 1 ? "\t" : "") + a;
    }
    if (const char* arquivo = std::getenv("VQ_JANELA_TESTE_ARGS")) {
      std::ofstream(arquivo, std::ios::app) << ::getpid() << "\t" << argumentos << "\n";
    }
    auto* quadro = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(nome), wxDefaultPosition, wxSize(420, 160));
    new wxStaticText(quadro, wxID_ANY, wxString::FromUTF8(nome + "\n" + argumentos), wxPoint(10, 10));
    if (!oculta) quadro->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(JanelaTeste);
