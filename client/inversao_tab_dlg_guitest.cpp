// Window tests of the managerial report dialog: its two pages, the level rows of
// the inversion mask, and F1 on the mask's edit.
#include "clientui/wx_teste.h"

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

#include <cstring>
#include <filesystem>

#include "client/inversao_tab_dlg_wx.h"
#include "client/orcamento_app.h"
#include "client/servicos_falsos.h"
#include "clientui/ajuda_contexto_wx.h"
#include "family/family_class_table.h"
#include "platform/text_encoding.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/built_program.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace {

class JanelasDoVekgui : public CJanelasAjudaWx {
 public:
  // Answers with the program's path for any valid window, so the help code sees VEKGUI's module
  // and not the test program's.
  std::string ModuloDaJanela(HANDLE janela) const override { return EhJanela(janela) ? "/opt/vq/bin/VEKGUI" : ""; }
};

TEST(InversaoTabJanela, PaginasNiveisEAjuda) {
  // The usual GUI target of wxWidgets shows logged messages in dialogs, which would hold an
  // unattended test; stderr does not.
  wxLog* anterior = wxLog::SetActiveTarget(new wxLogStderr);
  struct Restaura {
    wxLog* log;
    // SetActiveTarget hands back the target being replaced, the stderr one made above, which is
    // deleted; as a destructor it also runs when an ASSERT returns early.
    ~Restaura() { delete wxLog::SetActiveTarget(log); }
  } restaura{anterior};
  vq::test::TestCompanyRoot raiz;
  ASSERT_EQ(raiz.error(), "");
  vq::test::ScopedComThread com;
  vq::family::InProcessFamilyServers servidores;
  // The help files are expected in an ajuda folder beside the folder that holds the built VEKSRV.
  const std::filesystem::path origem =
      std::filesystem::path(vq::test::BuiltProgram("VEKSRV")).parent_path().parent_path() / "ajuda";
  const std::string pasta = raiz.machine().Folder("ajuda");
  for (const char* nome : {"OR.ContextHelp", "Orcamento.chm"})
    std::filesystem::copy_file(origem / nome, std::filesystem::path(pasta) / nome);
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Ajuda", (pasta + "\\").c_str());
  JanelasDoVekgui janelas;
  janelas.Instala();

  vq::client_test::ServicosFalsos servicos;
  COrcamentoApp app{servicos};
  COrcamentoDoc doc{app, servicos};
  std::strcpy(doc.m_szEmpresa, "TESTE");
  doc.m_iUsuario = 1;
  doc.m_iTipoSistemaContabil = 1;
  CInversaoTabDlg logica;
  logica.m_pDoc = &doc;
  logica.m_strTitulo = vq::platform::Cp1252FromUtf8("Relatório – Gerenciais – Mensal Acumulado - Vertical");
  logica.m_pDetalhes->SetAcumulado(1);
  {
    // The inner block destroys the window before the logic and the document it refers to.
    CInversaoTabDlgWx dlg(nullptr, logica);
    ASSERT_TRUE(dlg.Abre());
    dlg.Show();
    vq::teste_wx::Processa();
    EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Relatório – Gerenciais – Mensal Acumulado - Vertical"));
    CControlesWx& contas = dlg.Contas()->Controles();
    auto* mascara = dynamic_cast<wxTextCtrl*>(contas.Controle(contas::kMascaraInversao));
    ASSERT_NE(mascara, nullptr);
    // SetValue raises the text event, as typing does, whereas ChangeValue would not.
    mascara->SetValue("3.b.1");  // typed by the user
    vq::teste_wx::SalvaCaptura(&dlg, "rel_gerencial_contas");
    dlg.Abas()->SetSelection(1);  // "Detalhes"
    vq::teste_wx::Processa();
    ASSERT_EQ(logica.m_pDetalhes->Lista().GetItemCount(), 3);
    // Each row holds the mask up to its own level: 3.b.1 becomes 33.BB.1, whose rows are 33, 33.BB
    // and 33.BB.1.
    EXPECT_EQ(logica.m_pDetalhes->Lista().GetItemText(1, 0), "33.BB");
    EXPECT_EQ(logica.m_pContas->GetTexto(contas::kMascaraInversao), "33.BB.1");
    vq::teste_wx::SalvaCaptura(&dlg, "rel_gerencial_detalhes");

    dlg.Abas()->SetSelection(0);
    vq::teste_wx::Processa();
    // F1 has to open the topic of the focused control, so the mask's edit gets the focus before
    // the key event is sent.
    mascara->SetFocus();
    vq::teste_wx::Processa();
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    dlg.Contas()->ProcessWindowEvent(f1);
    vq::teste_wx::Processa(20);
    wxHtmlHelpController* visualizador = janelas.Visualizador(pasta + "\\Orcamento.chm");
    ASSERT_NE(visualizador, nullptr);
    wxHtmlWindow* html = visualizador->GetHelpWindow()->GetHtmlWindow();
    EXPECT_TRUE(html->GetOpenedPage().EndsWith("rel_gerencial_contas.htm")) << html->GetOpenedPage();
    EXPECT_EQ(html->GetOpenedAnchor(), "inversao");
    vq::teste_wx::SalvaCaptura(visualizador->GetFrame(), "ajuda_f1_inversao");
    // The forced close cannot be vetoed, so the help frame goes away before the test ends.
    visualizador->GetFrame()->Close(true);
    vq::teste_wx::Processa(5);
  }
}

}  // namespace
