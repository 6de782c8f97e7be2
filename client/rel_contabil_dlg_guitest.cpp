// Window tests of the accounting report dialog: F1 on a control opens the help
// viewer at that control's topic.
#include "clientui/wx_teste.h"

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

#include <cstring>
#include <filesystem>

#include "client/orcamento_app.h"
#include "client/rel_contabil_dlg_wx.h"
#include "client/servicos_falsos.h"
#include "clientui/ajuda_contexto_wx.h"
#include "family/family_class_table.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/built_program.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace {

// The help the build packed, installed in the test machine's help folder.
std::string InstalaAjuda(const vq::test::TestCompanyRoot& raiz) {
  // Goes up two folders from the VEKSRV program, so a program in X/bin finds its help in X/ajuda.
  // copy_file throws if a source is missing or the target already exists, so each test needs a
  // fresh company root.
  const std::filesystem::path origem = std::filesystem::path(vq::test::BuiltProgram("VEKSRV")).parent_path().parent_path() / "ajuda";
  const std::string pasta = raiz.machine().Folder("ajuda");
  for (const char* nome : {"OR.ContextHelp", "Orcamento.chm"})
    std::filesystem::copy_file(origem / nome, std::filesystem::path(pasta) / nome);
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Ajuda", (pasta + "\\").c_str());
  // The registry value names the folder with a closing backslash, while the caller gets the full
  // path of the book, which the test later uses to look up its viewer.
  return pasta + "\\Orcamento.chm";
}

// The dialog's windows as VEKGUI's own: the test program stands in for it.
class JanelasDoVekgui : public CJanelasAjudaWx {
 public:
  // A handle that EhJanela refuses gets an empty module name, so it belongs to no program.
  std::string ModuloDaJanela(HANDLE janela) const override { return EhJanela(janela) ? "/opt/vq/bin/VEKGUI" : ""; }
};

TEST(RelContabilJanela, F1AbreOTopicoDoControle) {
  // The toolkit's messages go to the log, never to a box a test would wait on.
  wxLog* anterior = wxLog::SetActiveTarget(new wxLogStderr);
  // The destructor puts the former log target back and deletes the one it replaces, even when an
  // ASSERT leaves the test early. Being declared before the dialog, it runs after the dialog is
  // gone, so messages of the teardown still go to stderr.
  struct Restaura {
    wxLog* log;
    ~Restaura() { delete wxLog::SetActiveTarget(log); }
  } restaura{anterior};
  vq::test::TestCompanyRoot raiz;
  ASSERT_EQ(raiz.error(), "");
  vq::test::ScopedComThread com;
  vq::family::InProcessFamilyServers servidores;
  const std::string livro = InstalaAjuda(raiz);
  JanelasDoVekgui janelas;
  janelas.Instala();

  vq::client_test::ServicosFalsos servicos;
  COrcamentoApp app{servicos};
  COrcamentoDoc doc{app, servicos};
  std::strcpy(doc.m_szEmpresa, "TESTE");
  doc.m_iUsuario = 1;
  doc.m_iTipoSistemaContabil = 1;
  CRelContabilDlg logica;
  logica.m_pDoc = &doc;
  {
    CRelContabilDlgWx dlg(nullptr, logica);
    // The callback holds a reference to dlg, which ends with this block; logica lives longer and
    // must not report changes after that.
    logica.m_aoMudar = [&dlg] { dlg.Controles().Atualiza(); };
    ASSERT_TRUE(logica.OnInitDialog());
    dlg.Controles().Atualiza();
    dlg.Show();
    vq::teste_wx::Processa();
    EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Relatório – Contábil/Financeiro – Vertical"));

    wxWindow* realizado = dlg.Controles().Controle(contabil::kRealizadoInicial);
    ASSERT_NE(realizado, nullptr);
    realizado->SetFocus();
    vq::teste_wx::Processa();
    // The key is built by hand and given straight to the dialog, so the test does not depend on
    // the desktop delivering a real key press.
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(realizado);
    dlg.ProcessWindowEvent(f1);
    vq::teste_wx::Processa(20);

    wxHtmlHelpController* visualizador = janelas.Visualizador(livro);
    ASSERT_NE(visualizador, nullptr) << "no help viewer for " << livro;
    ASSERT_NE(visualizador->GetFrame(), nullptr);
    wxHtmlWindow* html = visualizador->GetHelpWindow()->GetHtmlWindow();
    EXPECT_TRUE(html->GetOpenedPage().EndsWith("rel_contabil.htm")) << html->GetOpenedPage();
    EXPECT_EQ(html->GetOpenedAnchor(), "periodo-realizado");
    EXPECT_TRUE(visualizador->GetFrame()->IsShown());
    vq::teste_wx::SalvaCaptura(visualizador->GetFrame(), "ajuda_f1_periodo_realizado");
    vq::teste_wx::SalvaCaptura(&dlg, "rel_contabil_dialogo");

    // A control without a topic shows nothing new.
    wxWindow* conta = dlg.Controles().Controle(contabil::kNomeConta);
    wxKeyEvent f1b(wxEVT_CHAR_HOOK);
    f1b.m_keyCode = WXK_F1;
    // This second key carries no event object, which leaves the focus on kGrau as the only sign of
    // the control meant.
    dlg.Controles().Controle(contabil::kGrau)->SetFocus();
    vq::teste_wx::Processa();
    dlg.ProcessWindowEvent(f1b);
    vq::teste_wx::Processa(5);
    EXPECT_EQ(html->GetOpenedAnchor(), "sintetica");
    (void)conta;
    // Close(true) cannot be vetoed. The events are then processed so that the frame's delayed
    // deletion can happen while the dialog still exists.
    visualizador->GetFrame()->Close(true);
    vq::teste_wx::Processa(5);
  }
}

}  // namespace
