/*
 * Runs VEKGUI's start-up and menu commands inside the test process, with ServicosFalsos standing
 * in for the servers. Programa holds one run: a test may set the fakes first, calls Inicia with
 * the arguments, then sends commands through the frame. What it checks is the frame's state on one
 * side and the fakes' log and errors on the other. Inicia must have succeeded before Quadro or the
 * helpers built on it are used. The placement test assembles its objects by hand, because its two
 * runs have to share one root.
 */
#include <gtest/gtest.h>

#include "client/barra_ferramentas_wx.h"
#include "client/main_frame_wx.h"
#include "client/modelo_orcamento_wx.h"
#include "client/orcamento_form_wx.h"
#include "client/recursos_vekgui.h"
#include "client/servicos_falsos.h"
#include "clientui/superficie_texto_wx.h"
#include "clientui/wx_teste.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::client_test::ServicosFalsos;
using vq::teste_wx::Processa;
using vq::teste_wx::ProcessaAte;

// VEKGUI's start-up over fakes of the family and of VEKSRV, in a root of its own.
struct Programa {
  // The order of these members matters: the model takes app and s, and app takes s, so they are
  // built in this order and destroyed in reverse. The root comes first and so outlives them all.
  vq::test::ScopedMachineRoot raiz;
  ServicosFalsos s;
  COrcamentoApp app{s};
  std::unique_ptr<CModeloOrcamento> modelo = std::make_unique<CModeloOrcamento>(app, s);

  Programa() {
    RegistraRecursosVekgui();
    s.dados.razaoSocial = "EMPRESA DEMONSTRA\xC7\xC3O LTDA";
    s.dados.bSupervisor = TRUE;
  }
  ~Programa() {
    // The model goes first and the queued events are handled next, while app, s and raiz still
    // exist; the members are destroyed only after this body ends.
    modelo.reset();
    Processa();
  }
  BOOL Inicia(std::vector<const char*> args) {
    // InitInstance expects the program name as the first argument, as main gets it, so Inicia({})
    // still passes a count of 1.
    args.insert(args.begin(), "VEKGUI");
    BOOL ok = app.InitInstance(static_cast<int>(args.size()), args.data(), *modelo);
    Processa();
    return ok;
  }
  // Dereferences the model's pointer, which is null when the start-up was refused or the window
  // has closed; such tests ask modelo->Quadro() instead.
  CMainFrameWx& Quadro() { return *modelo->Quadro(); }
  bool FerramentaHabilitada(int id) { return Quadro().BotaoHabilitado(id); }
  void Comando(int id) {
    Quadro().EnviaComando(id);
    Processa();
  }
  std::string TextoUsuario() { return Quadro().GetStatusBarVQ()->Estado().TextoPainelUsuario(); }
};

TEST(VEKGUI, OpensTheCompanyOfTheCommandLine) {
  Programa p;
  ASSERT_TRUE(p.Inicia({"-EDEMO", "-U1", "-L7"}));
  ASSERT_TRUE(p.modelo->Quadro());
  EXPECT_TRUE(p.Quadro().IsShown());
  // TextoCp1252 turns the title into CP1252 bytes, so \xC7\xC3 here matches the company name set
  // in the fakes byte for byte.
  EXPECT_EQ(TextoCp1252(p.Quadro().GetTitle()), "Norvo Vorevovav - EMPRESA DEMONSTRA\xC7\xC3O LTDA");
  EXPECT_EQ(p.TextoUsuario(), "Usu\xE1rio: MARIA  Empresa: DEMO");
  EXPECT_TRUE(p.s.log.Contem("Manutencao.LeMestre"));
  // The background picture at its real size.
  const wxBitmap& fundo = p.Quadro().GetFormulario()->Imagem().BitmapEstatico();
  ASSERT_TRUE(fundo.IsOk());
  EXPECT_EQ(fundo.GetWidth(), 500);
  EXPECT_EQ(fundo.GetHeight(), 227);
  EXPECT_EQ(p.Quadro().GetFormulario()->Imagem().GetSize(), wxSize(500, 227));
  // A company from the command line can neither be closed nor changed.
  EXPECT_FALSE(p.FerramentaHabilitada(ID_ARQUIVO_ABRIR_EMPRESA));
  EXPECT_FALSE(p.FerramentaHabilitada(ID_ARQUIVO_FECHAR_EMPRESA));
  EXPECT_FALSE(p.FerramentaHabilitada(ID_MOVIMENTOS_CAIXA));
  // The pane gets its width while events are handled, so the test waits for it; a picture taken
  // earlier could miss the user text.
  ASSERT_TRUE(ProcessaAte([&] {
    return p.Quadro().GetStatusBarVQ()->Estado().Largura(ID_INDICADOR_USUARIO) > 2;
  }));
  vq::teste_wx::SalvaCaptura(&p.Quadro(), "vekgui_janela_principal");
}

TEST(VEKGUI, CancelledPickerEndsWithoutAMessage) {
  Programa p;
  // No company is named and no choice is queued in escolhas, so the picker is asked and gives
  // none.
  EXPECT_FALSE(p.Inicia({}));
  EXPECT_TRUE(p.s.log.Contem("GetEmpresa OR"));
  EXPECT_FALSE(p.modelo->Quadro());
  EXPECT_TRUE(p.s.erros.empty());
  // A window may still exist here, as long as it is hidden.
  for (wxWindow* w : wxTopLevelWindows) EXPECT_FALSE(w->IsShown());
}

TEST(VEKGUI, ClosingTheCompanyReleasesTheSessionAndAllowsAnother) {
  Programa p;
  // The choices are used in order: ALFA at start-up, BETA when the open command runs below.
  p.s.escolhas = {{"ALFA", 3}, {"BETA", 4}};
  ASSERT_TRUE(p.Inicia({}));
  EXPECT_FALSE(p.FerramentaHabilitada(ID_ARQUIVO_ABRIR_EMPRESA));
  EXPECT_TRUE(p.FerramentaHabilitada(ID_ARQUIVO_FECHAR_EMPRESA));

  p.Comando(ID_ARQUIVO_FECHAR_EMPRESA);
  EXPECT_TRUE(p.s.log.Contem("Sessao.Inicializa ALFA"));
  // The fake numbers the sessions in sequence: ALFA held 7001, so the 7002 expected after
  // reopening shows that a new session was started.
  EXPECT_TRUE(p.s.log.Contem("Sessao.LiberaSecao 7001"));
  EXPECT_EQ(TextoCp1252(p.Quadro().GetTitle()), "Norvo Vorevovav");
  EXPECT_FALSE(p.Quadro().GetFormulario()->IsEnabled());
  EXPECT_TRUE(p.FerramentaHabilitada(ID_ARQUIVO_ABRIR_EMPRESA));
  EXPECT_FALSE(p.FerramentaHabilitada(ID_ARQUIVO_FECHAR_EMPRESA));
  vq::teste_wx::SalvaCaptura(&p.Quadro(), "vekgui_empresa_fechada");

  // Changed between the two openings, so the status bar can show JOAO only if the user's name is
  // asked for again.
  p.s.nomeUsuario = "JOAO";
  p.Comando(ID_ARQUIVO_ABRIR_EMPRESA);
  EXPECT_EQ(p.TextoUsuario(), "Usu\xE1rio: JOAO  Empresa: BETA");
  EXPECT_EQ(p.modelo->Documento()->m_lNumeroSecao, 7002);
  EXPECT_TRUE(p.FerramentaHabilitada(ID_ARQUIVO_FECHAR_EMPRESA));
}

TEST(VEKGUI, WindowPlacementIsKeptInTheProfile) {
  vq::test::ScopedMachineRoot raiz;
  std::string salvo;
  {
    ServicosFalsos s;
    COrcamentoApp app(s);
    CModeloOrcamento modelo(app, s);
    const char* argv[] = {"VEKGUI", "-EDEMO"};
    ASSERT_TRUE(app.InitInstance(2, argv, modelo));
    Processa();
    modelo.Quadro()->SetSize(40, 30, 700, 520);
    Processa();
    // The placement is read after the window has closed and its events have run, when the model no
    // longer holds a frame.
    modelo.Quadro()->Close(true);
    Processa();
    EXPECT_FALSE(modelo.Quadro());
    salvo = app.Perfil().GetProfileString("Settings", "WindowPos");
    ASSERT_FALSE(salvo.empty());
    auto wp = LePlacement(salvo);
    ASSERT_TRUE(wp);
    EXPECT_EQ(wp->flags, 0u);
    // SetSize took x, y, width and height, while the placement keeps edges: right minus left must
    // give back the 700.
    EXPECT_EQ(wp->rcNormalPosition.right - wp->rcNormalPosition.left, 700);
    EXPECT_EQ(app.Perfil().GetProfileInt("Vorevovav-Bar0", "Visible", 0), 1u);
  }
  {
    // Services, application and model are all new; the root is what the two runs have in common,
    // so a size of 700 by 520 must come from the saved profile.
    ServicosFalsos s;
    COrcamentoApp app(s);
    CModeloOrcamento modelo(app, s);
    const char* argv[] = {"VEKGUI", "-EDEMO"};
    ASSERT_TRUE(app.InitInstance(2, argv, modelo));
    Processa();
    EXPECT_EQ(modelo.Quadro()->GetSize(), wxSize(700, 520));
    // Written back at once on activation.
    EXPECT_EQ(app.Perfil().GetProfileString("Settings", "WindowPos"), salvo);
  }
  Processa();
}

}  // namespace

int main(int argc, char** argv) { return vq::teste_wx::RodaTestes(argc, argv); }
