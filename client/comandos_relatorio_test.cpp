/*
 * Drives the report commands through the document's handlers, with the services, the dialogs and
 * the report object replaced by fakes. A test scripts the model choices in servicos.escolhas and
 * the dialog endings in dialogos.roteiro.fins, runs a command, then compares what the fakes
 * recorded: the log, the dialogs created, the calls to the report object and the files. Further
 * tests cover the export name lookup, the enabling rules of the document and the main frame's
 * dispatch of a configured export.
 */
#include "client/comandos_relatorio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "client/main_frame.h"
#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/relatorio_falso_teste.h"
#include "client/relatorio_teste.h"
#include "family/controls/vqae.h"
#include "testing/com_thread.h"
#include "testing/scoped_machine_root.h"

namespace {

using namespace vq::client_test;

// An open company, the report object faked in this process and fake services.
struct Cenario {
  // Declaration order matters: the machine root and the COM thread come before the objects that
  // work under them, and comandos comes last because it keeps references to doc, servicos and
  // dialogos.
  vq::test::ScopedMachineRoot raiz;
  vq::test::ScopedComThread com;
  ServicosFalsos cliente;
  COrcamentoApp app{cliente};
  COrcamentoDoc doc{app, cliente};
  ServicosRelatorioFalsos servicos{cliente.Erros()};
  FabricaFalsa dialogos;
  RelatorioFalso objeto;
  CComandosRelatorio comandos{doc, servicos, dialogos};

  Cenario() {
    // These values come back in the expectations: "DEMO 3 77" in the initialisation call and "Demo
    // Ltda" as the legal name.
    std::snprintf(doc.m_szEmpresa, sizeof doc.m_szEmpresa, "DEMO");
    doc.m_iUsuario = 3;
    doc.m_lNumeroSecao = 77;
    doc.m_bstrRazaoSocial.reset(vq::platform::BstrFromCp1252("Demo Ltda"));
    doc.m_bEmpresaAberta = 1;
    // Without this link the document's handlers would not reach the commands under test.
    doc.SetComandosRelatorio(&comandos);
  }
  std::vector<std::string> Visualizacoes() const {
    std::vector<std::string> v;
    // The log also holds the model requests ("Modelo ..."); searching from position 0 only keeps
    // the entries that begin with the viewer's word.
    for (const auto& l : servicos.log)
      if (l.rfind("Visualiza", 0) == 0) v.push_back(l);
    return v;
  }
};

TEST(ComandosRelatorioTest, EachCommandAsksItsFamilyAndSendsItsRequest) {
  struct Caso {
    int id;
    const char* familia;
    const char* titulo;
    int tipoOrcamento;  // what the dialog answers
    const char* inicializa;
    const char* chamada;  // the report method with the legal name it received
    const char* prefixo;
    const char* dialogo;
  };
  // The operational rows give the dialog factory an answer opposite to the expected call: 32824
  // has 1 but expects Inicializa, 32825 has 0 but expects InicializaEx. This shows that the row
  // decides there, not the dialog.
  const Caso casos[] = {
      {32823, "CON", "Contábil/Financeiro - Vertical", 1, "InicializaEx", "RelatorioContabil", "ORC", "contabil OPR.mod"},
      {32845, "HOR", "Contábil/Financeiro - Horizontal", 0, "Inicializa", "RelatorioContabil", "ORC",
       "contabil OPR.mod horizontal"},
      {32826, "GER", "Gerenciais - Mensal Acumulado - Vertical", 1, "InicializaEx", "RelatorioGerencial", "ORC",
       "gerencial OPR.mod GerMensalAcumuladoV Relatório – Gerenciais – Mensal Acumulado - Vertical modo=0"},
      {32846, "HOR", "Gerenciais - Mensal Acumulado - Horizontal", 0, "Inicializa", "RelatorioGerencial", "ORC",
       "gerencial OPR.mod GerMensalAcumuladoH Relatório – Gerenciais – Mensal Acumulado - Horizontal modo=0 "
       "horizontal"},
      {32827, "SOR", "Gerenciais - Mensal Horizontal", 0, "Inicializa", "RelatorioGerencialSoOrcado", "ORC",
       "gerencial OPR.mod GerMensalHorizontal Relatório – Gerenciais – Mensal Horizontal modo=1"},
      {32828, "SOR", "Gerenciais - Orçado", 1, "InicializaEx", "RelatorioGerencialSoOrcado", "ORC",
       "gerencial OPR.mod GerOrcado Relatório – Gerenciais – Orçado modo=2"},
      {32824, "OPR", "Operacionais - Orçamentos por Competência - Vertical", 1, "Inicializa", "RelatorioOperacional",
       "OPR", "operacional DEMO OPR.mod OperacionaisOrcCompV Relatório – Operacionais – Orçamentos por Competência – "
              "Vertical"},
      {32834, "ORH", "Operacionais - Orçamentos por Competência - Horizontal", 1, "Inicializa",
       "RelatorioOperacional", "ORH",
       "operacional DEMO OPR.mod OperacionaisOrcCompH Relatório – Operacionais – Orçamentos por Competência – "
       "Horizontal"},
      {32825, "OPR", "Operacionais - Orçamentos por Caixa - Vertical", 0, "InicializaEx", "RelatorioOperacional",
       "OPR", "operacional DEMO OPR.mod OperacionaisOrcPorCaixaV Relatório – Operacionais – Orçamentos por Caixa – "
              "Vertical"},
      {32835, "ORH", "Operacionais - Orçamentos por Caixa - Horizontal", 0, "InicializaEx", "RelatorioOperacional",
       "ORH", "operacional DEMO OPR.mod OperacionaisOrcPorCaixaH Relatório – Operacionais – Orçamentos por Caixa – "
              "Horizontal"},
  };
  for (const auto& c : casos) {
    Cenario s;
    s.servicos.escolhas = {{3, "OPR.mod"}};
    s.dialogos.roteiro.fins = {IDOK};
    s.dialogos.tipoOrcamento = c.tipoOrcamento;
    // The period is expected back only in the operational call, as " 2125 2136" at its end.
    s.dialogos.inicial = 2125;
    s.dialogos.final = 2136;
    ASSERT_TRUE(s.doc.OnRelatorio(c.id));
    ASSERT_FALSE(s.servicos.log.empty());
    // The empty brackets are the previous model, which a first request does not have.
    EXPECT_EQ(s.servicos.log[0], std::string("Modelo DEMO ") + c.familia + " " + c.titulo + " []") << c.id;
    EXPECT_EQ(s.dialogos.criados, std::vector<std::string>{c.dialogo}) << c.id;
    // One initialisation and one report call; a repeated run would add more.
    ASSERT_EQ(s.objeto.chamadas.size(), 2u) << c.id;
    EXPECT_EQ(s.objeto.chamadas[0], std::string(c.inicializa) + " DEMO 3 77") << c.id;
    const bool contabil = c.id == 32823 || c.id == 32845;
    // regex_match must cover the whole text, so for the other report methods anything after the
    // model name fails the test. The ".*" takes in the file name and the legal name.
    const std::string esperado = std::string(c.chamada) + " .* OPR.mod" +
                                 (std::string(c.chamada) == "RelatorioOperacional" ? " 2125 2136" : "");
    EXPECT_TRUE(std::regex_match(s.objeto.chamadas[1], std::regex(esperado))) << s.objeto.chamadas[1];
    // "(null)" is the company name field that accounting requests leave zeroed.
    EXPECT_NE(s.objeto.chamadas[1].find(contabil ? " (null) " : " Demo Ltda "), std::string::npos) << c.id;
    ASSERT_EQ(s.objeto.arquivos.size(), 1u);
    EXPECT_TRUE(std::regex_match(s.objeto.arquivos[0], std::regex(std::string(c.prefixo) + "[0-9A-Z]{3}[0-9]+\\.tmp")))
        << s.objeto.arquivos[0];
    // The viewer gets the action of the model choice and the run's file.
    EXPECT_EQ(s.Visualizacoes(), std::vector<std::string>{"Visualiza 3 " + s.objeto.arquivos[0]}) << c.id;
    // The wait counter is back at zero, so each start had its end.
    EXPECT_EQ(s.servicos.espera, 0);
    // Options a command changes in the dialog's filter.
    if (c.id == 32845) {
      EXPECT_EQ(s.objeto.filtroContabil.cRelatorioHorizontal, 1);
    }
    if (c.id == 32823) {
      EXPECT_EQ(s.objeto.filtroContabil.cRelatorioHorizontal, 0);
    }
    if (c.id == 32846) {
      EXPECT_EQ(s.objeto.filtroGerencial.cRelatorioHorizontal, 1);
    }
    if (c.id == 32827) {
      EXPECT_EQ(s.objeto.filtroGerencial.iFormato, 3);
    }
    if (c.id == 32828) {
      EXPECT_EQ(s.objeto.filtroGerencial.iFormato, 1);
    }
  }
}

// The dialogs open with the filter the server stored at the last run, which a
// horizontal run leaves marked horizontal: only the horizontal commands send it so.
TEST(ComandosRelatorioTest, OnlyTheHorizontalCommandsSendAHorizontalFilter) {
  // 32827 expects 0 although its title says horizontal: its row adjusts the format, not the
  // horizontal flag.
  const struct {
    int id;
    BYTE horizontal;
  } casos[] = {{32823, 0}, {32845, 1}, {32826, 0}, {32846, 1}, {32827, 0}, {32828, 0}};
  for (const auto& c : casos) {
    // Both stored values are tried, since the flag has to be cleared as well as set: 32823 with a
    // stored 1 must send 0, and 32845 with a stored 0 must send 1.
    for (BYTE guardado : {0, 1}) {
      Cenario s;
      s.servicos.escolhas = {{3, "OPR.mod"}};
      s.dialogos.roteiro.fins = {IDOK};
      s.dialogos.horizontalGuardado = guardado;
      ASSERT_TRUE(s.doc.OnRelatorio(c.id));
      const bool contabil = c.id == 32823 || c.id == 32845;
      EXPECT_EQ(contabil ? s.objeto.filtroContabil.cRelatorioHorizontal : s.objeto.filtroGerencial.cRelatorioHorizontal,
                c.horizontal)
          << c.id << " stored " << int{guardado};
    }
  }
}

TEST(ComandosRelatorioTest, KeepScreenLoopsUntilTheModelChoiceIsLeft) {
  // 'S': model, dialog OK, run, dialog OK, run, dialog cancelled -> model again,
  // dialog cancelled -> model cancelled: the command ends.
  Cenario s;
  s.doc.m_RegMestre.cManterTelaRelatorioAtiva = 'S';
  // Two choices for three requests: the third finds the list empty, which the fake answers as a
  // cancelled choice.
  s.servicos.escolhas = {{1, "OPR.mod"}, {2, "OPR2.mod"}};
  s.dialogos.roteiro.fins = {IDOK, IDOK, IDCANCEL, IDCANCEL};
  s.doc.OnRelatorioOperacionalCompetenciaVertical();
  // Four dialog endings but two dialogs: the first object is shown three times, the second once.
  EXPECT_EQ(s.dialogos.roteiro.log.size(), 4u);
  EXPECT_EQ(s.dialogos.criados.size(), 2u);  // a new dialog after each model choice
  EXPECT_EQ(s.Visualizacoes().size(), 2u);
  EXPECT_EQ(s.objeto.arquivos.size(), 2u);
  EXPECT_NE(s.objeto.arquivos[0], s.objeto.arquivos[1]);  // every run a new file
  // The chooser sees the previous choice.
  EXPECT_NE(s.servicos.log.back().find("[OPR2.mod]"), std::string::npos);
}

TEST(ComandosRelatorioTest, OtherFlagsRunAtMostOnce) {
  // The lower-case 's' shows that the flag is compared with its case.
  for (char flag : {'N', '\0', 's'}) {
    Cenario s;
    s.doc.m_RegMestre.cManterTelaRelatorioAtiva = flag;
    // A second choice and a second OK are scripted so that an unwanted extra round would have
    // something to use up and would show in the counts.
    s.servicos.escolhas = {{1, "OPR.mod"}, {1, "OPR.mod"}};
    s.dialogos.roteiro.fins = {IDOK, IDOK};
    s.doc.OnRelatorioOperacionalCompetenciaHorizontal();
    EXPECT_EQ(s.dialogos.roteiro.log.size(), 1u) << int(flag);
    EXPECT_EQ(s.objeto.arquivos.size(), 1u);
    // A cancelled dialog ends the command at once.
    Cenario t;
    t.doc.m_RegMestre.cManterTelaRelatorioAtiva = flag;
    t.servicos.escolhas = {{1, "OPR.mod"}, {1, "OPR.mod"}};
    t.doc.OnRelatorioOperacionalCompetenciaHorizontal();
    // One of the two choices is left over, so the model was not asked for again after the cancel.
    EXPECT_EQ(t.servicos.escolhas.size(), 1u);
    // The report object is not even initialised, because that happens only inside a run.
    EXPECT_TRUE(t.objeto.chamadas.empty());
  }
}

TEST(ComandosRelatorioTest, ExportModeRunsOnceWhateverTheFlag) {
  Cenario s;
  // The flag that would normally bring the dialog back, with a second choice and OK ready, must
  // have no effect here.
  s.doc.m_RegMestre.cManterTelaRelatorioAtiva = 'S';
  s.servicos.exportando = true;
  s.servicos.escolhas = {{3, "OPR.mod"}, {3, "OPR.mod"}};
  s.dialogos.roteiro.fins = {IDOK, IDOK};
  s.doc.OnRelatorioOperacionalCaixaVertical();
  EXPECT_EQ(s.objeto.arquivos.size(), 1u);
  // The name recorded for the export is the same one the report object was given to write.
  EXPECT_EQ(s.servicos.gravados, s.objeto.arquivos);
  EXPECT_TRUE(s.servicos.falhas.empty());
}

TEST(ComandosRelatorioTest, ExportFailuresAreRecordedNeverWaitedOn) {
  struct Caso {
    bool escolhe;
    INT_PTR fim;
    HRESULT resultado;
  };
  // In order: no model chosen, dialog cancelled, and two server results other than 0. In the first
  // case the IDOK is not used, since the command ends before a dialog is created.
  for (const auto& c : {Caso{false, IDOK, 0}, Caso{true, IDCANCEL, 0}, Caso{true, IDOK, 2201}, Caso{true, IDOK, 5}}) {
    Cenario s;
    s.servicos.exportando = true;
    if (c.escolhe) s.servicos.escolhas = {{3, "OPR.mod"}};
    s.dialogos.roteiro.fins = {c.fim};
    s.objeto.hrRelatorio = c.resultado;
    s.doc.OnRelatorioOperacionalCompetenciaVertical();
    // Exactly one failure per command: neither silence nor a second record while the loop unwinds.
    EXPECT_EQ(s.servicos.falhas.size(), 1u) << c.escolhe << c.fim << c.resultado;
    EXPECT_TRUE(s.servicos.gravados.empty());
    EXPECT_TRUE(s.Visualizacoes().empty());
  }
}

TEST(ComandosRelatorioTest, ServerResultsOtherThanZeroSkipTheViewer) {
  // HRESULT 1 is S_FALSE, which COM's SUCCEEDED would accept; here it must still keep the viewer
  // closed. E_FAIL adds a negative value.
  for (HRESULT r : {HRESULT{1}, HRESULT{1000}, HRESULT{2201}, E_FAIL}) {
    Cenario s;
    s.servicos.escolhas = {{1, "OPR.mod"}};
    s.dialogos.roteiro.fins = {IDOK};
    s.objeto.hrRelatorio = r;
    s.doc.OnRelatorioOperacionalCompetenciaVertical();
    EXPECT_TRUE(s.Visualizacoes().empty()) << r;
  }
}

TEST(ComandosRelatorioTest, ExportNamesMapInOrderAndWithCase) {
  const std::pair<const char*, int> tabela[] = {
      {"ContabFinVertical", 32823},        {"ContabFinHorizontal", 32845},  {"GerMensalAcumuladoV", 32826},
      {"GerMensalAcumuladoH", 32846},      {"GerMensalHorizontal", 32827},  {"GerOrcado", 32828},
      {"OperacionaisOrcPorCaixaH", 32835}, {"OperacionaisOrcCompH", 32834}, {"OperacionaisOrcCompV", 32824},
      {"OperacionaisOrcPorCaixaV", 32825}, {"operacionaisorccompv", 0},     {"GerOrcado ", 0},
      {"", 0},
  };
  // The last three names differ by case, by a trailing space and by being empty; each gives 0
  // because the whole text must match.
  for (auto [nome, id] : tabela) EXPECT_EQ(ComandoDaExportacao(nome), id) << nome;
  // Keeps the two tables in step: each id in the name table needs a row whose pszExportacao has
  // the same text. The std::string makes this a comparison of contents, not of pointers.
  for (std::size_t i = 0; i < kNomesExportacao.size(); ++i)
    EXPECT_EQ(ComandoRelatorio(kNomesExportacao[i].second)->pszExportacao, std::string(kNomesExportacao[i].first));
}

TEST(ComandosRelatorioTest, EnablingByRightsAndSystems) {
  struct Caso {
    BOOL aberta;
    LONG direito;
    INT contabil, caixa;
    bool gerais, competencia, porCaixa;
  };
  // Read together, the rows ask for an open company and the right in all cases. The accounting and
  // managerial commands also need one of the two systems, the cash reports need the cash system,
  // and the competence reports need neither: with 1, 1, 0, 0 only they are enabled.
  const Caso casos[] = {
      {1, 1, 1, 0, true, true, false}, {1, 1, 0, 1, true, true, true},   {1, 1, 0, 0, false, true, false},
      {1, 0, 1, 1, false, false, false}, {0, 1, 1, 1, false, false, false},
  };
  for (const auto& c : casos) {
    Cenario s;
    s.doc.m_bEmpresaAberta = c.aberta;
    s.doc.m_lDireitos[kDireitoRelatorios] = c.direito;
    s.doc.m_iTipoSistemaContabil = c.contabil;
    s.doc.m_iTipoSistemaCaixa = c.caixa;
    for (int id : {32823, 32845, 32826, 32846, 32827, 32828}) EXPECT_EQ(s.doc.HabilitaRelatorio(id), c.gerais) << id;
    for (int id : {32824, 32834}) EXPECT_EQ(s.doc.HabilitaRelatorio(id), c.competencia) << id;
    for (int id : {32825, 32835}) EXPECT_EQ(s.doc.HabilitaRelatorio(id), c.porCaixa) << id;
    // An id that is not a report command stays disabled whatever the rights.
    EXPECT_FALSE(s.doc.HabilitaRelatorio(32771));
  }
}

TEST(ComandosRelatorioTest, ExportDispatchSendsTheCommandOfTheName) {
  vq::test::ScopedMachineRoot raiz;
  const std::string caminho = raiz.Folder("cfg") + "/c.json";
  std::ofstream(caminho) << R"({"relatorio":"OperacionaisOrcCompH"})";
  ::setenv(VQAE::kVariavelExportacao, caminho.c_str(), 1);
  // The configuration is reset after the file or the variable changes, so that the next dispatch
  // works from the new content.
  VQAE::ReiniciaParaTeste();
  std::vector<int> enviados;
  CMainFrame::DisparaRelatorioExportacao([&](int id) { enviados.push_back(id); });
  // The dispatch only hands the id to the callback; no report runs in this test.
  EXPECT_EQ(enviados, std::vector<int>{32834});
  std::ofstream(caminho) << R"({"relatorio":"operacionaisorccomph"})";
  VQAE::ReiniciaParaTeste();
  // An unknown name ends the process with code 3, so the check runs in a child process and the
  // test itself goes on. The name differs from the valid one only in case.
  EXPECT_EXIT(CMainFrame::DisparaRelatorioExportacao([](int) {}), ::testing::ExitedWithCode(3), "sem suporte");
  ::unsetenv(VQAE::kVariavelExportacao);
  // Resetting again after the variable is removed keeps export mode from leaking into later tests.
  VQAE::ReiniciaParaTeste();
}

}  // namespace
