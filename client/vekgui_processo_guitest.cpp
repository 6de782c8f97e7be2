// VEKGUI as a program, over the family's stand-ins and VEKSRV, on the virtual
// display: the company of the command line, the cancelled picker, and closing and
// opening a company with the family's session server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/barra_ferramentas_wx.h"
#include "client/main_frame_wx.h"
#include "client/modelo_orcamento_wx.h"
#include "client/partes_familia.h"
#include "client/programas_teste.h"
#include "clientui/superficie_texto_wx.h"
#include "clientui/wx_teste.h"
#include "family/family_class_table.h"
#include "family/session_table.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "testing/test_company_root.h"

namespace {

using vq::teste_wx::Processa;

using vq::client_test::EncerraServidores;
using vq::client_test::Executa;
using vq::client_test::Programa;

// A company with the family's servers and VEKSRV registered.
struct Maquina {
  // Built before the constructor's body runs, so the registrations below are made with the
  // company's root already in place.
  vq::test::TestCompanyRoot raiz{"DEMO"};
  Maquina() {
    // These are EXPECTs because gtest's ASSERT macros return from the function, which a
    // constructor does not allow; a failed registration is reported and the test goes on.
    EXPECT_EQ(raiz.error(), "");
    EXPECT_EQ(Executa({Programa("vq_family_server"), "-RegServer"}), 0);
    EXPECT_EQ(Executa({Programa("VEKSRV"), "-RegServer"}), 0);
  }
  ~Maquina() {
    // The servers are ended in the destructor's body, before raiz is destroyed, so they do not
    // outlive their root. The variables are cleared so that a later test does not inherit them.
    EncerraServidores();
    ::unsetenv("VQ_PICK_COMPANY");
    ::unsetenv("VQ_CAPTURA_VEKGUI");
  }
};

// Reads "key=value" lines, cutting at the first '=': "a=b=c" gives key "a" and value "b=c". Lines
// without '=' are skipped. A file that cannot be opened gives an empty map, and the comparisons
// then fail against empty text.
std::map<std::string, std::string> LeTextos(const std::string& caminho) {
  std::map<std::string, std::string> textos;
  std::ifstream arquivo(caminho);
  for (std::string linha; std::getline(arquivo, linha);) {
    auto igual = linha.find('=');
    if (igual != std::string::npos) textos[linha.substr(0, igual)] = linha.substr(igual + 1);
  }
  return textos;
}

TEST(VEKGUIPrograma, ShowsTheCompanyOfTheCommandLine) {
  Maquina m;
  const std::string captura = (vq::teste_wx::PastaSaida() / "vekgui_programa.png").string();
  // A text file left by an earlier run could otherwise satisfy the checks below.
  std::filesystem::remove(captura + ".txt");
  ::setenv("VQ_CAPTURA_VEKGUI", captura.c_str(), 1);
  ::setenv("VQ_PICK_COMPANY", "", 1);
  EXPECT_EQ(Executa({Programa("VEKGUI"), "-EDEMO", "-U1", "-L7"}), 0);
  auto textos = LeTextos(captura + ".txt");
  EXPECT_EQ(textos["titulo"], "Norvo Vorevovav - Empresa de Teste Ltda");
  // The program writes this file in UTF-8, so the accented letter is the two bytes C3 A1; the
  // tests below that read the status bar in process compare the single CP1252 byte E1.
  EXPECT_EQ(textos["status"], "Usu\xC3\xA1rio: Supervisor  Empresa: DEMO");
  EXPECT_TRUE(std::filesystem::exists(captura));
  std::cout << "Screenshot: " << captura << std::endl;
}

TEST(VEKGUIPrograma, CancelledPickerEndsWithoutAWindowOrAMessage) {
  Maquina m;
  const std::string captura = (vq::teste_wx::PastaSaida() / "vekgui_cancelado.png").string();
  // The test proves that neither file is written, so both must be absent before the program
  // starts.
  std::filesystem::remove(captura);
  std::filesystem::remove(captura + ".txt");
  ::setenv("VQ_CAPTURA_VEKGUI", captura.c_str(), 1);
  ::setenv("VQ_PICK_COMPANY", "", 1);  // the picker is cancelled
  int codigo = Executa({Programa("VEKGUI")});
  EXPECT_NE(codigo, -1) << "the program waited for something (a message box?)";
  EXPECT_FALSE(std::filesystem::exists(captura));
  EXPECT_FALSE(std::filesystem::exists(captura + ".txt"));
}

TEST(VEKGUIPrograma, CompanyThatCannotBeOpenedShowsWhyAndNoWindow) {
  // One failing start-up: prepara damages a freshly made machine, and motivo is a piece, in
  // CP1252, of the message the user must then see.
  struct Caso {
    const char* nome;
    const char* empresa;
    std::function<void(Maquina&)> prepara;
    const char* motivo;
  };
  // The second case replaces a data file with a lone "{", which is not complete JSON. The third
  // undoes the registration that Maquina has just made.
  const Caso casos[] = {
      {"a company that does not exist", "NAOEXISTE", [](Maquina&) {}, "n\xE3o est\xE1 cadastrada"},
      {"a broken fixture", "DEMO",
       [](Maquina& m) { std::ofstream(m.raiz.Folder("ZB") + "/branches.json") << "{"; },
       "n\xE3o puderam ser lidos"},
      {"VEKSRV unregistered", "DEMO",
       [](Maquina&) { EXPECT_EQ(Executa({Programa("VEKSRV"), "-UnregServer"}), 0); }, "n\xE3o est\xE1 registrado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new machine for each case keeps the damage of one from reaching the next.
    Maquina m;
    c.prepara(m);
    // Must exist before InitInstance, since the boxes raised during the start-up are what the test
    // counts.
    CCapturaCaixas caixas;
    CServicosCom servicos(PartesFamilia());
    COrcamentoApp app(servicos);
    CModeloOrcamento modelo(app, servicos);
    // Kept in a named string because argv stores a pointer into it, which has to stay valid
    // through InitInstance.
    const std::string empresa = std::string("-E") + c.empresa;
    const char* argv[] = {"VEKGUI", empresa.c_str(), "-U1"};
    EXPECT_FALSE(app.InitInstance(3, argv, modelo));
    Processa();
    // An ASSERT, because the next line indexes the first box.
    ASSERT_EQ(caixas.Caixas().size(), 1u);
    EXPECT_NE(caixas.Caixas()[0].texto.find(c.motivo), std::string::npos) << caixas.Caixas()[0].texto;
    EXPECT_EQ(modelo.Quadro(), nullptr) << "no main window";
    EXPECT_EQ(modelo.Documento(), nullptr) << "no company";
    app.ExitInstance();
  }
}

TEST(VEKGUIPrograma, ClosingReleasesTheSessionOnTheSessionServer) {
  Maquina m;
  ::setenv("VQ_PICK_COMPANY", "DEMO", 1);
  ::setenv("VQ_PICK_USER", "2", 1);
  CServicosCom servicos(PartesFamilia());
  COrcamentoApp app(servicos);
  CModeloOrcamento modelo(app, servicos);
  const char* argv[] = {"VEKGUI"};
  ASSERT_TRUE(app.InitInstance(1, argv, modelo));
  Processa();
  CMainFrameWx& quadro = *modelo.Quadro();
  // The same document object serves through closing and reopening; just its session number
  // changes, so this reference stays usable for the checks below.
  COrcamentoDoc& doc = *modelo.Documento();
  // A copy, since closing sets the document's number to 0 and the old number is still needed to
  // look it up in the table.
  const LONG secao = doc.m_lNumeroSecao;
  EXPECT_GT(secao, 0);
  auto habilitada = [&](int id) { return quadro.BotaoHabilitado(id); };
  auto comando = [&](int id) {
    quadro.EnviaComando(id);
    Processa();
  };
  EXPECT_EQ(quadro.GetStatusBarVQ()->Estado().TextoPainelUsuario(), "Usu\xE1rio: Operador  Empresa: DEMO");
  EXPECT_TRUE(habilitada(ID_ARQUIVO_FECHAR_EMPRESA));

  // The company's table of sessions, which the session server keeps.
  auto ativa = [&](LONG numero) {
    // The table object is built anew at each call, so an answer from before the closing is not
    // reused after it.
    for (const auto& s : vq::family::SessionTable(m.raiz.Folder("ZB")).Active())
      if (s.number == numero) return true;
    return false;
  };
  EXPECT_TRUE(ativa(secao));

  comando(ID_ARQUIVO_FECHAR_EMPRESA);
  EXPECT_EQ(doc.m_lNumeroSecao, 0);
  // The zero in the document shows only that the client forgot the session; this checks that the
  // server's table dropped it too.
  EXPECT_FALSE(ativa(secao)) << "the session server did not release session " << secao;
  EXPECT_TRUE(habilitada(ID_ARQUIVO_ABRIR_EMPRESA));
  EXPECT_FALSE(habilitada(ID_ARQUIVO_FECHAR_EMPRESA));
  EXPECT_EQ(TextoCp1252(quadro.GetTitle()), "Norvo Vorevovav");

  ::setenv("VQ_PICK_USER", "1", 1);
  // VQ_PICK_USER was changed first, so the picker now answers with user 1, the Supervisor, instead
  // of user 2, the Operador.
  comando(ID_ARQUIVO_ABRIR_EMPRESA);
  EXPECT_EQ(quadro.GetStatusBarVQ()->Estado().TextoPainelUsuario(), "Usu\xE1rio: Supervisor  Empresa: DEMO");
  EXPECT_GT(doc.m_lNumeroSecao, 0);
  EXPECT_NE(doc.m_lNumeroSecao, secao);
  vq::teste_wx::SalvaCaptura(&quadro, "vekgui_reaberta");
  // The frame is gone once these events have run, so quadro must not be used after this point.
  quadro.Close(true);
  Processa();
  app.ExitInstance();
  ::unsetenv("VQ_PICK_USER");
}

}  // namespace
