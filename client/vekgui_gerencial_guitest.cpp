// The menu command of the managerial report, accumulated vertical, in VEKGUI on the
// virtual display, through real VEKSRV and family server processes on the sample
// company: the test chooses the model, fills the managerial dialog (relationship 1
// as it opens, revenues and the whole managerial result; inversion 2.b), and the
// viewer's window shows the report.
#include "clientui/wx_plataforma.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>

#include "client/janelas_teste.h"
#include "client/main_frame_wx.h"
#include "client/menu_relatorios_wx.h"
#include "client/modelo_orcamento_wx.h"
#include "client/partes_familia.h"
#include "client/pasta_relatorios_teste.h"
#include "client/recursos_vekgui.h"
#include "client/inversao_tab_dlg.h"
#include "client/servicos_com.h"
#include "client/vekgui_teste.h"
#include "clientui/wx_teste.h"
#include "family/controls/chama_visualizador_rel_wx.h"
#include "family/report_designer/escolha_modelo_wx.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::client_test::Clica;
using vq::client_test::EncerraServidores;
using vq::client_test::Janela;

TEST(VEKGUIGerencial, AccumulatedVerticalFromTheMenuShowsTheViewer) {
  vq::test::ScopedMachineRoot raiz;
  ASSERT_FALSE(vq::client_test::PreparaRelatoriosDemo(raiz).empty());

  RegistraRecursosVekgui();
  InstalaVisualizadorWx();
  {
    vq::client_test::VekguiDemo vekgui;
    CCapturaCaixas caixas;
    int modelador = 0, dialogo = 0;
    wxTimer usuario;
    usuario.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (wxWindow* m = Janela(vq::designer::kNomeJanelaModelador)) {
        ++modelador;
        auto* lista = static_cast<wxListBox*>(m->FindWindowByName("ListaModelos", m));
        auto* acoes = static_cast<wxRadioBox*>(m->FindWindowByName("Acoes", m));
        if (modelador == 1 && lista && acoes) {
          lista->SetSelection(lista->FindString("GER.mod"));
          acoes->SetSelection(0);
          static_cast<wxDialog*>(m)->EndModal(wxID_OK);
        } else {
          static_cast<wxDialog*>(m)->EndModal(wxID_CANCEL);
        }
      } else if (wxWindow* d = Janela("InversaoTabDlg")) {
        ++dialogo;
        if (dialogo == 1) {
          auto* mascara = static_cast<wxTextCtrl*>(d->FindWindow(contas::kMascaraInversao));
          mascara->SetValue("2.b");
          // As a person does: the focus leaves the mask for the OK button (Enter is
          // tested in the sample company, so only the button confirms).
          d->FindWindow(wxID_OK)->SetFocus();
        } else if (dialogo == 2) {
          vq::teste_wx::SalvaCaptura(d, "vekgui_dialogo_gerencial");
          Clica(d, wxID_OK);
        } else {
          Clica(d, wxID_CANCEL);
        }
      }
    });
    usuario.Start(50);
    CMainFrameWx& quadro = vekgui.Quadro();
    wxCommandEvent comando(wxEVT_MENU, IdMenuWx(32826));
    quadro.ProcessWindowEvent(comando);
    usuario.Stop();
    EXPECT_GE(dialogo, 2);
    EXPECT_TRUE(caixas.Caixas().empty()) << caixas.Caixas().front().texto;
    auto* visualizador = static_cast<CJanelaRelatorioWx*>(Janela(kNomeJanelaRelatorio));
    ASSERT_NE(visualizador, nullptr);
    ASSERT_TRUE(vq::teste_wx::ProcessaAte([&] { return visualizador->Tabela()->LinhasPedidas() > 0; }));
    const auto& doc = visualizador->Tabela()->Relatorio();
    EXPECT_GT(doc.LineCount(), 12u);
    bool cruzada = false;
    for (const auto& r : doc.rows)
      for (const auto& c : r.cells) cruzada = cruzada || c.find("RECEITAS") != std::string::npos;
    EXPECT_TRUE(cruzada) << "the report crosses the relationship's accounts";
    bool mascara = false;
    for (const auto& r : doc.rows)
      for (const auto& c : r.cells) mascara = mascara || c.find("2.B") != std::string::npos;
    EXPECT_TRUE(mascara) << "the inversion mask as the dialog composed it";
    vq::teste_wx::SalvaCaptura(visualizador, "vekgui_visualizador_gerencial");
    visualizador->Destroy();
  }
  EncerraServidores();
}

}  // namespace
