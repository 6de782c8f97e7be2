// The menu commands of the accounting/financial report, vertical and horizontal,
// in VEKGUI on the virtual display, through real VEKSRV and family server
// processes on the sample company: the test chooses the model, fills the
// accounting dialog as a person would (budget and realised periods of the first
// quarter of 2025, every account), and the viewer's window shows the report,
// whose amounts are checked against the sample's own entries and budget lines.
#include "clientui/wx_plataforma.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "client/comandos_relatorio.h"
#include "client/janelas_teste.h"
#include "client/menu_relatorios_wx.h"
#include "client/pasta_relatorios_teste.h"
#include "client/rel_contabil_dlg.h"
#include "client/vekgui_teste.h"
#include "clientui/wx_teste.h"
#include "family/controls/chama_visualizador_rel_wx.h"
#include "family/report_designer/escolha_modelo_wx.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "testing/comparison_line.h"
#include "testing/report_table.h"
#include "testing/sample_figures.h"

namespace {

using vq::client_test::Clica;
using vq::client_test::EncerraServidores;
using vq::client_test::Janela;
using vq::test::ComparisonLine;
using vq::test::ReportTable;

// Plays the user: the model in the designer, the periods in the dialog, then OK.
class Usuario {
 public:
  // The timer keeps firing inside the modal loops that the menu command opens, so Passo can answer
  // dialogs while the test body is blocked in ProcessWindowEvent.
  Usuario(const char* modelo, std::string captura) : modelo_(modelo), captura_(std::move(captura)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Passo(); });
    timer_.Start(50);
  }
  ~Usuario() { timer_.Stop(); }
  // Counts the ticks that found the accounting dialog open, not the dialogs: one dialog that is
  // filled and then confirmed gives 2.
  int dialogos = 0;

 private:
  // Handles at most one window per tick, the model designer before the accounting dialog, and does
  // nothing while neither is open.
  void Passo() {
    if (wxWindow* m = Janela(vq::designer::kNomeJanelaModelador)) {
      auto* lista = static_cast<wxListBox*>(m->FindWindowByName("ListaModelos", m));
      auto* acoes = static_cast<wxRadioBox*>(m->FindWindowByName("Acoes", m));
      // The counter goes up even if a control is missing. Only the first sighting chooses a model;
      // any later one cancels, so a designer that comes back can't hold the test in its modal
      // loop.
      if (++modelador_ == 1 && lista && acoes) {
        lista->SetSelection(lista->FindString(modelo_));
        acoes->SetSelection(0);
        static_cast<wxDialog*>(m)->EndModal(wxID_OK);
      } else {
        static_cast<wxDialog*>(m)->EndModal(wxID_CANCEL);
      }
    } else if (wxWindow* d = Janela("RelContabilDlg")) {
      ++dialogos;
      if (dialogos == 1) {
        for (int id : {contabil::kOrcadoInicial, contabil::kRealizadoInicial})
          static_cast<wxTextCtrl*>(d->FindWindow(id))->SetValue("01/2025");
        for (int id : {contabil::kOrcadoFinal, contabil::kRealizadoFinal})
          static_cast<wxTextCtrl*>(d->FindWindow(id))->SetValue("03/2025");
        // Takes the focus from any period field that had it, and leaves OK for the next tick so
        // that pending events are handled first.
        d->FindWindow(wxID_OK)->SetFocus();
      } else if (dialogos == 2) {
        vq::teste_wx::SalvaCaptura(d, captura_);
        Clica(d, wxID_OK);
      } else {
        // The dialog is still open after OK, so it is cancelled to let the menu command return.
        Clica(d, wxID_CANCEL);
      }
    }
  }

  // Only the pointer is kept, so the text must outlive this object; the test passes string
  // literals.
  const char* modelo_;
  // An own copy, because the test passes the c_str() of a temporary string.
  std::string captura_;
  int modelador_ = 0;
  wxTimer timer_;
};

// Runs both layouts in one VEKGUI, and compares each cell with a ComparisonLine built from the
// sample's figures rather than with fixed texts.
TEST(VEKGUIContabil, BothLayoutsFromTheMenuShowTheSampleAmountsInTheViewer) {
  vq::test::ScopedMachineRoot raiz;
  ASSERT_FALSE(vq::client_test::PreparaRelatoriosDemo(raiz).empty());
  const auto amostra = vq::gen::SampleCompany("DEMO");
  const vq::test::SampleFigures figuras(amostra);
  struct Caso {
    int comando;
    const char* modelo;
    const char* leiaute;
    bool horizontal;
  };
  const Caso casos[] = {
      {ID_RELATORIO_CONTABIL_VERTICAL, "CON.mod", "CON", false},
      {ID_RELATORIO_CONTABIL_HORIZONTAL, "HOR.mod", "HOR", true},
  };
  // Revenue (credit nature, shown turned round), expenses of both branches.
  const char* contas[] = {"3.1.02", "4.2.01", "4.3.01"};

  RegistraRecursosVekgui();
  InstalaVisualizadorWx();
  {
    vq::client_test::VekguiDemo vekgui;
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.leiaute);
      CCapturaCaixas caixas;
      const std::string captura = std::string("vekgui_visualizador_contabil_") + c.leiaute;
      {
        Usuario usuario(c.modelo, (std::string("vekgui_dialogo_contabil_") + c.leiaute).c_str());
        wxCommandEvent comando(wxEVT_MENU, IdMenuWx(c.comando));
        // Returns once the command is done, its modal dialogs included; usuario must therefore
        // exist before this call, and its timer stops at the end of the block.
        vekgui.Quadro().ProcessWindowEvent(comando);
        EXPECT_GE(usuario.dialogos, 2);
      }
      // The message operand is evaluated only on failure, so front() is never called on an empty
      // list.
      EXPECT_TRUE(caixas.Caixas().empty()) << caixas.Caixas().front().texto;
      auto* visualizador = static_cast<CJanelaRelatorioWx*>(Janela(kNomeJanelaRelatorio));
      ASSERT_NE(visualizador, nullptr);
      // Handles events until the table has been asked for a line, before the report is read and
      // captured.
      ASSERT_TRUE(vq::teste_wx::ProcessaAte([&] { return visualizador->Tabela()->LinhasPedidas() > 0; }));
      const auto& doc = visualizador->Tabela()->Relatorio();
      EXPECT_EQ(doc.heading.layout, c.leiaute);
      const ReportTable tabela(doc);
      for (const char* conta : contas) {
        std::int64_t orcadoTotal = 0, realizadoTotal = 0;
        for (WORD mes = 1; mes <= 3; ++mes) {
          const USHORT ma = MesAnoComoMA(mes, 2025);
          const std::int64_t orcado = figuras.Budget(conta, ma, 0), realizado = figuras.Realised(conta, ma);
          // A zero budget would make the comparison prove little, so the sample must have one for
          // each account and month.
          ASSERT_NE(orcado, 0) << conta;
          orcadoTotal += orcado;
          realizadoTotal += realizado;
          const ComparisonLine esperado = ComparisonLine::Of(orcado, realizado, 2);
          // The fixed "0" suits one-digit months only: month 2 gives "02/25".
          const std::string mm = "0" + std::to_string(mes) + "/25";
          if (c.horizontal) {
            // Horizontal has one row per account and a column per month: for 4.2.01 in February,
            // row 103 = "4.2.01" and column "Orçado 02/25".
            EXPECT_EQ(tabela.Cell({{103, conta}}, "Orçado " + mm), esperado.budget) << conta << " " << mm;
            EXPECT_EQ(tabela.Cell({{103, conta}}, "Realizado " + mm), esperado.realised) << conta << " " << mm;
          } else {
            // Vertical has a row per account and month, so the same budget is found with 103 =
            // "4.2.01" and 105 = "02/25", in column 201.
            const std::map<USHORT, std::string> linha = {{103, conta}, {105, mm}};
            EXPECT_EQ(tabela.Cell(linha, 201), esperado.budget) << conta << " " << mm;
            EXPECT_EQ(tabela.Cell(linha, 202), esperado.realised) << conta << " " << mm;
            EXPECT_EQ(tabela.Cell(linha, 203), esperado.difference) << conta << " " << mm;
            EXPECT_EQ(tabela.Cell(linha, 204), esperado.percentage) << conta << " " << mm;
          }
        }
        if (c.horizontal) {
          // Built from the summed amounts of the three months, not from the formatted cells.
          const ComparisonLine total = ComparisonLine::Of(orcadoTotal, realizadoTotal, 2);
          EXPECT_EQ(tabela.Cell({{103, conta}}, "Orçado Total"), total.budget) << conta;
          EXPECT_EQ(tabela.Cell({{103, conta}}, "Realizado Total"), total.realised) << conta;
        }
      }
      vq::teste_wx::SalvaCaptura(visualizador, captura.c_str());
      visualizador->Destroy();
      // Destroying a top-level window is deferred, so events run here to let it go before the next
      // layout looks up a viewer by the same name.
      vq::teste_wx::Processa();
    }
  }
  // Comes after the block that owns vekgui, so the client is gone before its servers are stopped.
  EncerraServidores();
}

}  // namespace
