// VEKGUI's menu, tool bar and the commands that reach other programs, on the
// virtual display through real VEKSRV and family server processes on the sample
// company: the properties dialog's date format as a new VEKGUI reads it, family
// programs started from the menu (their process and window seen from here), the
// entries' enabling for each user, and the bars' state kept across runs.
#include "clientui/wx_plataforma.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/timer.h>

#include <wx/html/helpctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "client/main_frame_wx.h"
#include "client/modelo_orcamento_wx.h"
#include "client/partes_familia.h"
#include "client/programas_teste.h"
#include "client/propriedades_dlg_wx.h"
#include "client/recursos_vekgui.h"
#include "client/servicos_com.h"
#include "client/valores_orcados_dlg_wx.h"
#include "clientui/ajuda_contexto_wx.h"
#include "client/vekgui_teste.h"
#include "clientui/wx_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/display_windows.h"
#include "testing/scoped_machine_root.h"
#include "testing/started_servers.h"

namespace {

using vq::client_test::JanelaDoTipo;
using Maquina = vq::client_test::MaquinaDemo;
using Vekgui = vq::client_test::VekguiDemo;

using vq::teste_wx::Processa;

// The properties dialog's radio buttons (two digits, four digits) as it opens.
std::pair<bool, bool> FormatoMostrado(Vekgui& v) {
  std::pair<bool, bool> radios{false, false};
  v.ComandoComDialogo(ID_ARQUIVO_PROPRIEDADES, [&] {
    auto* d = JanelaDoTipo<CPropriedadesDlgWx>();
    ASSERT_NE(d, nullptr);
    radios = {d->Pagina()->DoisDigitos()->GetValue(), d->Pagina()->QuatroDigitos()->GetValue()};
    d->EndModal(wxID_CANCEL);
  });
  return radios;
}

TEST(VEKGUIPropriedades, TheDateFormatChangedIsWhatANewVekguiShows) {
  Maquina m;
  {
    Vekgui v;
    const BYTE antes = v.Doc().m_RegMestre.cFormatoData;
    const bool quatro = antes == 4 || antes == 1;
    EXPECT_EQ(FormatoMostrado(v), std::make_pair(!quatro, quatro));
    v.ComandoComDialogo(ID_ARQUIVO_PROPRIEDADES, [&] {
      auto* d = JanelaDoTipo<CPropriedadesDlgWx>();
      ASSERT_NE(d, nullptr);
      (quatro ? d->Pagina()->DoisDigitos() : d->Pagina()->QuatroDigitos())->SetValue(true);
      d->Pagina()->ManterTela()->SetValue(true);
      vq::teste_wx::SalvaCaptura(d, "vekgui_propriedades");
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      d->GetEventHandler()->ProcessEvent(ok);
    });
    EXPECT_EQ(v.Doc().m_RegMestre.cFormatoData, quatro ? 2 : 4) << "the document read the record again";
    EXPECT_EQ(v.Doc().m_RegMestre.cManterTelaRelatorioAtiva, 'S');
    v.Fecha();
    vq::test::EndStartedServers();  // the next VEKGUI gets a VEKSRV of its own

    Vekgui nova;
    EXPECT_EQ(nova.Doc().m_RegMestre.cFormatoData, quatro ? 2 : 4);
    EXPECT_EQ(FormatoMostrado(nova), std::make_pair(quatro, !quatro));
  }
}

TEST(VEKGUIProgramas, AMenuCommandStartsAFamilyProgramWithItsWindow) {
  Maquina m;
  Vekgui v;
  struct Caso {
    int comando;
    const char* programa;
    const char* janela;
  } casos[] = {
      {ID_PLANO_EMPRESARIAL_CONTABIL, "KEVMIR", "KEVMIR - Plano Zivadadorer Cont\xC3\xA1" "bil - DEMO"},
      {ID_MOVIMENTOS_CAIXA, "VEKLAN", "VEKLAN - Or\xC3\xA7" "amentos por Caixa - DEMO"},
  };
  for (const auto& c : casos) {
    v.Quadro().EnviaComando(c.comando);
    Processa();
    auto janela = vq::test::WaitForWindow(c.janela, 20000);
    auto processos = vq::test::ChildProcessesNamed(c.programa);
    for (pid_t p : processos) vq::test::EndProcess(p);
    EXPECT_FALSE(janela.name.empty()) << c.programa << ": no window named " << c.janela;
    EXPECT_EQ(processos.size(), 1u) << c.programa;
    if (janela.pid != 0 && processos.size() == 1) {
      EXPECT_EQ(janela.pid, *processos.begin()) << c.programa;
    }
  }
}

TEST(VEKGUIMenu, TheEntriesAndButtonsFollowTheUsersRights) {
  Maquina m;
  struct Caso {
    const char* usuario;
    std::vector<int> habilitados;
    std::vector<int> desabilitados;
  } casos[] = {
      // The supervisor: "OR" 1-4 and the core product's rights; the accounting
      // module's active branches (ZB 33) and relationship (ZB 31) among them.
      {"-U1",
       {ID_ARQUIVO_PROPRIEDADES, ID_ORCADO_REALIZADO_COMPETENCIA, ID_ORCADO_REALIZADO_CAIXA, ID_PLANO_EMPRESARIAL_CONTABIL,
        ID_MOVIMENTOS_COMPETENCIA, ID_CADASTROS_USUARIOS, ID_EXIBIR_EMPRESA_FILIAIS, ID_AJUDA_ATUALIZACOES, ID_APP_ABOUT},
       {ID_ARQUIVO_ABRIR_EMPRESA, ID_ARQUIVO_FECHAR_EMPRESA}},
      // João: "OR" 2 and 4 only.
      {"-U3",
       {ID_ORCADO_REALIZADO_COMPETENCIA, ID_AJUDA_ATUALIZACOES, ID_APP_ABOUT},
       {ID_ARQUIVO_PROPRIEDADES, ID_PLANO_EMPRESARIAL_CONTABIL, ID_MOVIMENTOS_COMPETENCIA, ID_MOVIMENTOS_CAIXA,
        ID_CADASTROS_USUARIOS, ID_EXIBIR_EMPRESA_FILIAIS, ID_PLANO_EMPRESARIAL_RELACIONAMENTO}},
  };
  for (const auto& c : casos) {
    Vekgui v(c.usuario);
    for (int id : c.habilitados) EXPECT_TRUE(v.Quadro().ItemHabilitado(id)) << c.usuario << " " << id;
    for (int id : c.desabilitados) EXPECT_FALSE(v.Quadro().ItemHabilitado(id)) << c.usuario << " " << id;
    for (int id : {ID_ORCADO_REALIZADO_COMPETENCIA, ID_MOVIMENTOS_COMPETENCIA, ID_PLANO_EMPRESARIAL_CONTABIL})
      EXPECT_EQ(v.Quadro().BotaoHabilitado(id), v.Quadro().ItemHabilitado(id)) << c.usuario << " " << id;
    // The help entries, the bars' toggles and "Sair" never depend on the company.
    for (int id : {ID_HELP, ID_HELP_INDEX, ID_EXIBIR_BARRA_FERRAMENTAS, ID_VIEW_STATUS_BAR, ID_APP_EXIT})
      EXPECT_TRUE(v.Quadro().ItemHabilitado(id)) << c.usuario << " " << id;
  }
}

TEST(VEKGUIBarras, TheToolBarsPlaceAndTheBarsShownAreKeptAcrossRuns) {
  Maquina m;
  {
    Vekgui v;
    EXPECT_TRUE(v.Quadro().ItemMarcado(ID_EXIBIR_BARRA_FERRAMENTAS));
    EXPECT_TRUE(v.Quadro().ItemMarcado(ID_VIEW_STATUS_BAR));
    // The user docks the tool bar on the left and hides the status bar.
    wxAuiPaneInfo& barra = v.Quadro().Gerenciador().GetPane(v.Quadro().GetBarraFerramentas());
    barra.Left();
    v.Quadro().Gerenciador().Update();
    v.Quadro().EnviaComando(ID_VIEW_STATUS_BAR);
    Processa();
    EXPECT_FALSE(v.Quadro().ItemMarcado(ID_VIEW_STATUS_BAR));
    vq::teste_wx::SalvaCaptura(&v.Quadro(), "vekgui_barra_esquerda");
  }
  {
    Vekgui v;
    wxAuiPaneInfo& barra = v.Quadro().Gerenciador().GetPane(v.Quadro().GetBarraFerramentas());
    EXPECT_EQ(barra.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_FALSE(v.Quadro().GetStatusBarVQ()->IsShown());
    EXPECT_FALSE(v.Quadro().ItemMarcado(ID_VIEW_STATUS_BAR));
    // Now it floats, and the tool bar is hidden with its menu entry.
    barra.Float().FloatingPosition(300, 200);
    v.Quadro().Gerenciador().Update();
    v.Quadro().EnviaComando(ID_EXIBIR_BARRA_FERRAMENTAS);
    Processa();
    EXPECT_FALSE(v.Quadro().ItemMarcado(ID_EXIBIR_BARRA_FERRAMENTAS));
  }
  {
    Vekgui v;
    wxAuiPaneInfo& barra = v.Quadro().Gerenciador().GetPane(v.Quadro().GetBarraFerramentas());
    EXPECT_TRUE(barra.IsFloating());
    EXPECT_FALSE(barra.IsShown());
    v.Quadro().EnviaComando(ID_EXIBIR_BARRA_FERRAMENTAS);
    Processa();
    EXPECT_TRUE(v.Quadro().BarraFerramentasVisivel());
    EXPECT_TRUE(barra.IsFloating()) << "shown again where it floated";
  }
}

// The program's windows as VEKGUI's own: the test program stands in for it.
class JanelasDoVekgui : public CJanelasAjudaWx {
 public:
  std::string ModuloDaJanela(HANDLE janela) const override { return EhJanela(janela) ? "/opt/vq/bin/VEKGUI" : ""; }
};

// The help the build packed, in the machine's help folder; the context-help file
// also names this test program (the program file the frame's help commands look for).
std::string InstalaAjuda(const vq::test::ScopedMachineRoot& raiz) {
  namespace fs = std::filesystem;
  const fs::path origem = fs::path(vq::test::BuiltProgram("VEKSRV")).parent_path().parent_path() / "ajuda";
  const std::string pasta = raiz.Folder("ajuda");
  for (const char* nome : {"Orcamento.chm", "atualizacoes.chm"}) fs::copy_file(origem / nome, fs::path(pasta) / nome);
  std::stringstream contexto;
  contexto << std::ifstream(origem / "OR.ContextHelp").rdbuf();
  std::string texto = contexto.str();
  const std::string programa = fs::path(vq::test::BuiltProgram("vq_client_guitests")).filename().string();
  texto.insert(texto.rfind("</ajuda>"), "  <form formName=\"" + programa +
                                            "\" helpFile=\"Orcamento.chm\" conteudoIndice=\"indice.htm\" "
                                            "ajudaNorvo=\"orcamento.htm\"/>\n");
  std::ofstream(fs::path(pasta) / "OR.ContextHelp") << texto;
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Ajuda", (pasta + "\\").c_str());
  return pasta + "\\";
}

wxHtmlWindow* PaginaDoLivro(JanelasDoVekgui& janelas, const std::string& livro) {
  wxHtmlHelpController* v = janelas.Visualizador(livro);
  return v && v->GetHelpWindow() ? v->GetHelpWindow()->GetHtmlWindow() : nullptr;
}

TEST(VEKGUIAjuda, TheHelpCommandsTheUpdatesAndF1InTheValuesDialog) {
  wxLog* anterior = wxLog::SetActiveTarget(new wxLogStderr);
  struct Restaura {
    wxLog* log;
    ~Restaura() { delete wxLog::SetActiveTarget(log); }
  } restaura{anterior};
  Maquina m;
  const std::string pasta = InstalaAjuda(m.raiz);
  JanelasDoVekgui janelas;
  janelas.Instala();
  {
    Vekgui v;
    struct Caso {
      int comando;
      const char* livro;
      const char* pagina;
    } casos[] = {
        {ID_HELP, "Orcamento.chm", "orcamento.htm"},
        {ID_HELP_INDEX, "Orcamento.chm", "indice.htm"},
        {ID_AJUDA_ATUALIZACOES, "atualizacoes.chm", "atualizacoes.htm"},
    };
    for (const auto& c : casos) {
      v.Quadro().EnviaComando(c.comando);
      Processa(20);
      wxHtmlWindow* html = PaginaDoLivro(janelas, pasta + c.livro);
      ASSERT_NE(html, nullptr) << c.comando;
      EXPECT_TRUE(html->GetOpenedPage().EndsWith(c.pagina)) << c.comando << ": " << html->GetOpenedPage();
    }
    vq::teste_wx::SalvaCaptura(janelas.Visualizador(pasta + "atualizacoes.chm")->GetFrame(), "vekgui_atualizacoes");

    // F1 on the values dialog's account opens its topic (in a viewer that the
    // dialog's modal loop keeps modal too: the test reads and closes it).
    wxString pagina, ancora;
    v.ComandoComDialogo(ID_ORCADO_REALIZADO_COMPETENCIA, [&] {
      auto* d = JanelaDoTipo<CValoresOrcadosDlgWx>();
      ASSERT_NE(d, nullptr);
      wxTimer leitor;
      leitor.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxHtmlWindow* html = PaginaDoLivro(janelas, pasta + "Orcamento.chm")) {
          pagina = html->GetOpenedPage();
          ancora = html->GetOpenedAnchor();
        }
        if (auto* viz = janelas.Visualizador(pasta + "Orcamento.chm"); viz && viz->GetFrame())
          viz->GetFrame()->Close(true);
      });
      leitor.StartOnce(500);
      d->ContaContabil()->SetFocus();
      Processa();
      wxKeyEvent f1(wxEVT_CHAR_HOOK);
      f1.m_keyCode = WXK_F1;
      f1.SetEventObject(d->ContaContabil());
      d->ContaContabil()->GetEventHandler()->ProcessEvent(f1);
      Processa(20);
      d->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(pagina.EndsWith("valores.htm")) << pagina;
    EXPECT_EQ(ancora, "conta");
    // The viewers still open go (a viewer closed before keeps a stale frame).
    for (const char* livro : {"Orcamento.chm", "atualizacoes.chm"})
      if (auto* viz = janelas.Visualizador(pasta + livro))
        for (wxWindow* w : wxTopLevelWindows)
          if (w == viz->GetFrame()) {
            w->Close(true);
            break;
          }
    Processa();
  }
  DefineJanelasAjuda(nullptr);
}

}  // namespace
