/*
 * Runs COrSRel against a fake report object and fake services and checks the result, the messages
 * shown, the errors reported and the calls the object received. Each case builds a fresh Execucao,
 * so nothing recorded in one case reaches the next. RelatorioFalso is only declared beside it and
 * never handed over, so its existence is what lets the creation succeed; the last test leaves it
 * out to get the failure.
 */
#include "client/or_srel.h"

#include <gtest/gtest.h>

#include "client/relatorio_falso_teste.h"
#include "client/relatorio_teste.h"
#include "platform/bstr.h"
#include "testing/com_thread.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::client_test::RelatorioFalso;
using vq::client_test::ServicosFalsos;
using vq::client_test::ServicosRelatorioFalsos;

// Members are built in this order: servicos takes the error reporter of cliente, so cliente has to
// stand before it, and both go before COM and the machine root are torn down.
struct Execucao {
  vq::test::ScopedMachineRoot raiz;
  vq::test::ScopedComThread com;
  ServicosFalsos cliente;
  ServicosRelatorioFalsos servicos{cliente.Erros()};

  LONG Executa(char tipo, bool ex, BSTR nome = nullptr) {
    COrSRel rel(servicos);
    rel.Inicializa("DEMO", 3, 77, ex);
    PARAMETROS_RELATORIO p{};
    p.bsArquivoTexto = SysAllocString(u"OPRAB11.tmp");
    p.bsArquivoSelecionado = SysAllocString(u"OPR.mod");
    p.bsNomeEmpresa = nome;
    // These two months reach the server only in the operational report, whose expected call ends
    // in "2125 2136"; the other types ignore them.
    p.iMesAnoInicial = 2125;
    p.iMesAnoFinal = 2136;
    p.cTipo = tipo;
    LONG r = rel.Executa(p);
    // Both strings of the run are freed on every path.
    EXPECT_EQ(p.bsArquivoTexto, nullptr);
    EXPECT_EQ(p.bsArquivoSelecionado, nullptr);
    return r;
  }
  std::vector<LONG> Mensagens() const {
    std::vector<LONG> m;
    for (const auto& e : cliente.erros) m.push_back(e.mensagem);
    return m;
  }
};

TEST(COrSRelTest, ResultsOfTheReportMethodInAndOutOfExportMode) {
  struct Caso {
    HRESULT resultado;
    bool exportando;
    std::vector<LONG> mostradas;
    std::vector<LONG> relatadas;
  };
  // The pair 1000 and 1001 pins the limit: 1000 shows nothing, 1001 is the first result shown.
  // E_FAIL is reported in export mode too, since that mode silences only the message box.
  const Caso casos[] = {
      {0, false, {}, {}},
      {1, false, {}, {}},
      {1000, false, {}, {}},
      {1001, false, {1001}, {}},
      {2201, false, {2201}, {}},
      {1001, true, {}, {}},
      {2201, true, {}, {}},
      {E_FAIL, false, {}, {kMsgExecutaRelatorio}},
      {E_FAIL, true, {}, {kMsgExecutaRelatorio}},
  };
  for (const auto& c : casos) {
    Execucao e;
    RelatorioFalso objeto;
    objeto.hrRelatorio = c.resultado;
    e.servicos.exportando = c.exportando;
    // Taken before the run, so that an equal count afterwards proves that every reference the run
    // added was given back.
    const ULONG antes = objeto.Referencias();
    EXPECT_EQ(e.Executa(kTipoOperacional, false), c.resultado);
    EXPECT_EQ(e.servicos.mensagens, c.mostradas) << c.resultado << " " << c.exportando;
    EXPECT_EQ(e.Mensagens(), c.relatadas) << c.resultado;
    for (const auto& r : e.cliente.erros) {
      EXPECT_EQ(r.componente, kComponenteRelatorio);
      EXPECT_EQ(r.empresa, "DEMO");
      EXPECT_EQ(r.fonte, "OrSRel");
    }
    EXPECT_EQ(objeto.Referencias(), antes);  // the client released the object
  }
}

TEST(COrSRelTest, MethodByTypeAndSetUpByBudgetKind) {
  struct Caso {
    char tipo;
    bool ex;
    std::vector<std::string> chamadas;
  };
  const Caso casos[] = {
      {kTipoContabil, false, {"Inicializa DEMO 3 77", "RelatorioContabil OPRAB11.tmp (null) OPR.mod"}},
      {kTipoGerencialAcumulado, true, {"InicializaEx DEMO 3 77", "RelatorioGerencial OPRAB11.tmp (null) OPR.mod"}},
      {kTipoGerencialSoOrcado, false,
       {"Inicializa DEMO 3 77", "RelatorioGerencialSoOrcado OPRAB11.tmp (null) OPR.mod"}},
      {kTipoOperacional, true, {"InicializaEx DEMO 3 77", "RelatorioOperacional OPRAB11.tmp (null) OPR.mod 2125 2136"}},
      {'X', false, {"Inicializa DEMO 3 77"}},
  };
  for (const auto& c : casos) {
    Execucao e;
    RelatorioFalso objeto;
    e.Executa(c.tipo, c.ex);
    EXPECT_EQ(objeto.chamadas, c.chamadas) << c.tipo;
    if (c.tipo == kTipoContabil) {
      EXPECT_TRUE(objeto.nomeEmpresaNulo);
    }
  }
}

TEST(COrSRelTest, NegativeSetUpIsReportedAndTheRunGoesOn) {
  {
    Execucao e;
    RelatorioFalso objeto;
    objeto.hrInicializa = E_ACCESSDENIED;
    // The report's 0 replaces the set-up's E_ACCESSDENIED as the returned result, so the refusal
    // survives only as a reported message.
    objeto.hrRelatorio = 0;
    EXPECT_EQ(e.Executa(kTipoOperacional, false), 0);
    EXPECT_EQ(e.Mensagens(), (std::vector<LONG>{kMsgInicializaRelatorio}));
  }
  {
    // An unknown type keeps the set-up's result, reported twice.
    Execucao e;
    RelatorioFalso objeto;
    // With 'Z' no report method runs to replace E_FAIL, so the same code is reported first for the
    // set-up and then for the run.
    objeto.hrInicializaEx = E_FAIL;
    EXPECT_EQ(e.Executa('Z', true), E_FAIL);
    EXPECT_EQ(e.Mensagens(), (std::vector<LONG>{kMsgInicializaExRelatorio, kMsgExecutaRelatorio}));
  }
  {
    // A set-up answering 1 (no report context) is not a failure for the client.
    Execucao e;
    RelatorioFalso objeto;
    objeto.hrInicializa = 1;
    EXPECT_EQ(e.Executa(kTipoOperacional, false), 0);
    EXPECT_TRUE(e.Mensagens().empty());
  }
}

TEST(COrSRelTest, NoServerObjectMeansNoCallThroughIt) {
  Execucao e;  // nothing registers VQOR_Relatorio on this machine
  LONG r = e.Executa(kTipoOperacional, false);
  EXPECT_LT(r, 0);
  EXPECT_EQ(e.Mensagens(), (std::vector<LONG>{kMsgCriaRelatorio}));
  EXPECT_TRUE(e.servicos.mensagens.empty());
}

}  // namespace
