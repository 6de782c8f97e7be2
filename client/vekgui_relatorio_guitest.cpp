// The menu command of the operational listing by competence, vertical, in VEKGUI
// on the virtual display, through real VEKSRV and family server processes on the
// sample company: the test drives the report designer's window and the dialog, and
// the viewer's window shows the report.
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
#include "client/rel_horizontal_dlg_wx.h"
#include "client/servicos_com.h"
#include "client/vekgui_teste.h"
#include "clientui/wx_teste.h"
#include "family/controls/chama_visualizador_rel_wx.h"
#include "family/report_designer/escolha_modelo_wx.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::client_test::Clica;
using vq::client_test::EncerraServidores;
using vq::client_test::Janela;

TEST(VEKGUIRelatorio, OperationalListingFromTheMenuShowsTheViewer) {
  vq::test::ScopedMachineRoot raiz;
  ASSERT_FALSE(vq::client_test::PreparaRelatoriosDemo(raiz).empty());

  RegistraRecursosVekgui();
  InstalaVisualizadorWx();
  {
    vq::client_test::VekguiDemo vekgui;

    // The test plays the user in each window as it comes up.
    int modelador = 0, dialogo = 0;
    std::string escolhido;
    wxTimer usuario;
    usuario.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (wxWindow* m = Janela(vq::designer::kNomeJanelaModelador)) {
        ++modelador;
        auto* lista = static_cast<wxListBox*>(m->FindWindowByName("ListaModelos", m));
        auto* acoes = static_cast<wxRadioBox*>(m->FindWindowByName("Acoes", m));
        if (modelador == 1 && lista && acoes) {
          int opr = lista->FindString("OPR.mod");
          lista->SetSelection(opr);
          escolhido = lista->GetStringSelection().utf8_string();
          acoes->SetSelection(0);  // Visualizar
          vq::teste_wx::SalvaCaptura(m, "vekgui_modelador");
          static_cast<wxDialog*>(m)->EndModal(wxID_OK);
        } else {
          static_cast<wxDialog*>(m)->EndModal(wxID_CANCEL);
        }
      } else if (wxWindow* d = Janela(kNomeDialogoRelHorizontal)) {
        ++dialogo;
        if (dialogo == 1) {
          static_cast<wxTextCtrl*>(d->FindWindow(IDC_DATA_INICIAL))->SetValue("01/2025");
          static_cast<wxTextCtrl*>(d->FindWindow(IDC_DATA_FINAL))->SetValue("12/2025");
          vq::teste_wx::SalvaCaptura(d, "vekgui_dialogo_operacional");
          Clica(d, wxID_OK);
        } else {
          Clica(d, wxID_CANCEL);
        }
      }
    });
    usuario.Start(50);

    CMainFrameWx& quadro = vekgui.Quadro();
    wxCommandEvent comando(wxEVT_MENU, IdMenuWx(32824));
    quadro.ProcessWindowEvent(comando);
    usuario.Stop();
    EXPECT_EQ(modelador >= 1, true);
    EXPECT_EQ(escolhido, "OPR.mod");
    EXPECT_GE(dialogo, 1);

    auto* visualizador = static_cast<CJanelaRelatorioWx*>(Janela(kNomeJanelaRelatorio));
    ASSERT_NE(visualizador, nullptr);
    ASSERT_TRUE(vq::teste_wx::ProcessaAte([&] { return visualizador->Tabela()->LinhasPedidas() > 0; }));
    const auto& doc = visualizador->Tabela()->Relatorio();
    EXPECT_EQ(doc.heading.layout, "OPR");
    EXPECT_GT(doc.LineCount(), 100u);
    EXPECT_EQ(visualizador->Tabela()->GetItemCount(), static_cast<int>(doc.rows.size()));
    // Only the rows on screen were asked for: the table is virtual.
    EXPECT_LT(visualizador->Tabela()->LinhasPedidas(), static_cast<long>(doc.rows.size() * doc.columns.size()));
    vq::teste_wx::SalvaCaptura(visualizador, "vekgui_visualizador_relatorio");
    visualizador->Destroy();
  }
  EncerraServidores();
}

}  // namespace
