// The report dialogs' export keys through the control library's automation: what a
// dialog writes with the configuration-file generator, a file on disk, is what an
// unattended run of the same dialog reads back, so both fill the same filter.
#include "client/exportacao_vqae.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "client/inversao_tab_dlg.h"
#include "client/ambiente_dialogo_teste.h"
#include "client/orcamento_app.h"
#include "client/rel_contabil_dlg.h"
#include "client/servicos_falsos.h"
#include "family/family_class_table.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace {

// Keeps the automation's process-wide state from leaking between tests: it is reset before and
// after each one, and the variable that turns export mode on is removed. The references are
// shortcuts into amb_, which must be declared before them because members are initialised in
// declaration order.
class ExportacaoVqae : public testing::Test {
 protected:
  ExportacaoVqae() {
    VQAE::ReiniciaParaTeste();
    // Budgets by cash are switched on, since EscolheTipoOrcamento disables the cash radio when
    // this is 0.
    doc_.m_iTipoSistemaCaixa = 1;
  }
  ~ExportacaoVqae() override {
    ::unsetenv(VQAE::kVariavelExportacao);
    VQAE::ReiniciaParaTeste();
  }
  // Writes the generator's file and puts the process in export mode with it.
  void Exporta(const VQAE::CCfgFileGenerator& g) {
    const std::string caminho = raiz_.machine().Folder("cfg") + "/exporta.json";
    std::string erro;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(g.Grava(caminho, &erro)) << erro;
    ::setenv(VQAE::kVariavelExportacao, caminho.c_str(), 1);
    // The reset comes after setenv, so that the check below works from the new variable and not
    // from state kept earlier.
    VQAE::ReiniciaParaTeste();
    ASSERT_TRUE(VQAE::IsExporting());
  }

  vq::client_test::AmbienteDialogo amb_;
  vq::test::TestCompanyRoot& raiz_ = amb_.raiz;
  vq::client_test::ServicosFalsos& servicos_ = amb_.servicos;
  COrcamentoDoc& doc_ = amb_.doc;
  CPerfilAplicacao& perfil_ = amb_.perfil;
};

// Dialog a is filled by hand, writes the configuration and confirms; dialog b gets the same setup
// plus the reader, and must reach the same filter with no input. Both layouts run, because the
// report name and the difference option depend on the layout.
TEST_F(ExportacaoVqae, ContabilGravadoELidoPreencheOMesmoFiltro) {
  for (BYTE horizontal : {0, 1}) {
    SCOPED_TRACE(horizontal);
    CRelContabilDlg a;
    a.m_pDoc = &doc_;
    a.m_pPerfil = &perfil_;
    a.m_bHorizontal = horizontal;
    ASSERT_TRUE(a.OnInitDialog());
    a.SetTexto(contabil::kConta, "4.1.01");
    // The test drives the logic without a window, so no focus events arrive and each handler is
    // called by hand after its text is set.
    a.OnKillfocusConta();
    a.SetTexto(contabil::kOrcadoInicial, "03/2025");
    a.SetTexto(contabil::kRealizadoInicial, "04/2025");
    a.SetTexto(contabil::kRealizadoFinal, "11/2025");
    a.OnKillfocusOrcadoInicial();
    a.OnKillfocusRealizadoInicial();
    a.OnKillfocusRealizadoFinal();
    a.SetRadio(contabil::kGrupoTipo, 2);
    a.OnTipoCompetenciaFinanceiro();
    for (int id : {contabil::kSintetica, contabil::kTotalPeriodo, contabil::kPorFilial}) a.SetCheck(id, 1);
    if (horizontal) a.SetCheck(contabil::kDiferenca, 1);  // shown in the horizontal report only
    a.SetTexto(contabil::kGrau, "2");
    a.SetRadio(contabil::kGrupoSinal, 2);
    VQAE::CCfgFileGenerator g;
    CGravadorVQAE gravador(g);
    ASSERT_EQ(a.OnGenerateCfgFile(gravador), 1);
    EXPECT_EQ(g.GetConfiguracao().strRelatorio, horizontal ? "ContabFinHorizontal" : "ContabFinVertical");
    a.OnOK();
    ASSERT_TRUE(a.Terminado());
    Exporta(g);

    CRelContabilDlg b;
    b.m_pDoc = &doc_;
    b.m_pPerfil = &perfil_;
    b.m_bHorizontal = horizontal;
    b.m_pExportacao = LeitorDaExportacao();
    ASSERT_TRUE(b.OnInitDialog());
    // OnInitDialog alone must finish the dialog, as nobody presses OK in an unattended run.
    ASSERT_TRUE(b.Terminado());
    // Comparing raw bytes covers the whole filter without naming its fields, but unused bytes,
    // such as those after the end of a short text, must match too.
    for (std::size_t i = 0; i < sizeof a.m_Filtro; ++i)
      EXPECT_EQ(reinterpret_cast<const BYTE*>(&b.m_Filtro)[i], reinterpret_cast<const BYTE*>(&a.m_Filtro)[i])
          << "byte " << i;
    ::unsetenv(VQAE::kVariavelExportacao);
    // Ends export mode before the next layout, so that its dialog a is filled outside it.
    VQAE::ReiniciaParaTeste();
  }
}

// The same round trip for the managerial dialog, whose input is spread over two pages: m_pContas
// takes the periods, accounts, mask and budget kind, and m_pDetalhes the listing options. The kind
// chosen here is 1, by cash, where the accounting test picks 2.
TEST_F(ExportacaoVqae, GerencialGravadoELidoPreencheOMesmoFiltro) {
  CInversaoTabDlg a;
  a.m_pDoc = &doc_;
  a.m_pPerfil = &perfil_;
  a.m_bHorizontal = 1;
  a.m_strRelatorio = "GerMensalAcumuladoH";
  a.m_pDetalhes->SetAcumulado(1);
  ASSERT_TRUE(a.OnInitDialog());
  CRelGerencialDlg& c = *a.m_pContas;
  c.SetTexto(contas::kOrcamentoInicial, "02/2025");
  c.SetTexto(contas::kVisualizacaoInicial, "05/2025");
  c.OnKillfocusOrcamentoInicial();
  c.OnKillfocusVisualizacaoInicial();
  c.SetTexto(contas::kRelacionamento, "5");
  c.OnKillfocusRelacionamento();
  c.SetTexto(contas::kContaGerencial, "1.2");
  c.OnKillfocusContaGerencial();
  c.SetTexto(contas::kMascaraInversao, "3.a.b");
  c.AtualizaMascaraInversao();
  c.SetRadio(contas::kGrupoTipo, 1);
  c.OnTipoCaixa();
  a.m_pDetalhes->SetCheck(detalhes::kListarDiferenca, 1);
  a.m_pDetalhes->SetCheck(detalhes::kUltimoNivel, 1);
  VQAE::CCfgFileGenerator g;
  CGravadorVQAE gravador(g);
  ASSERT_EQ(a.OnGenerateCfgFile(gravador), 1);
  a.OnOK();
  ASSERT_TRUE(a.Terminado());
  Exporta(g);

  CInversaoTabDlg b;
  b.m_pDoc = &doc_;
  b.m_pPerfil = &perfil_;
  b.m_bHorizontal = 1;
  b.m_pDetalhes->SetAcumulado(1);
  b.m_pExportacao = LeitorDaExportacao();
  // Must exist before OnInitDialog, so that a message box raised while the dialog confirms itself
  // is captured and its text can appear in the failure message below.
  CCapturaCaixas caixas;
  ASSERT_TRUE(b.OnInitDialog());

  ASSERT_TRUE(b.Terminado()) << (caixas.Caixas().empty() ? "" : caixas.Caixas()[0].texto);
  EXPECT_EQ(b.Resultado(), kIdOk);
  for (std::size_t i = 0; i < sizeof a.m_Filtro; ++i)
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&b.m_Filtro)[i], reinterpret_cast<const BYTE*>(&a.m_Filtro)[i])
        << "byte " << i;
}

}  // namespace
