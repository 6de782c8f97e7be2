/*
 * Exercises the budgeted/realised dialog against fake servers that log calls, keep the requests
 * they receive and return amounts set by the test. Most tests build a Consulta, which initialises
 * the dialog in the required order, then run a query with Pede and check the requests, the grid
 * cells, the message boxes or the reported errors. The failure test builds the same parts by hand,
 * because its faults must be set before the dialog creates its servers. Table-driven cases each
 * get a fresh dialog and fresh fakes, so no log carries over.
 */
#include "client/valores_orcados_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/servicos_falsos.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "testing/test_company_root.h"

namespace {

using vq::client_test::ServicosFalsos;

// CY holds ten-thousandths, so 25050 stands for 2,505 and 8766 for 0,8766.
constexpr LONGLONG kReal = 10000;  // one real in currency units

WORD Mes(WORD mes, WORD ano) { return MesAnoComoMA(mes, ano); }
WORD Dia(WORD dia, WORD mes, WORD ano) { return DiaMesAnoComoDMA(dia, mes, ano); }

// The dialog on the small test company "DEMO" (its charts through the pickers),
// with VEKSRV and the family's servers given by the fakes.
struct Consulta {
  // Declaration order matters: app and doc are built on s, and dlg uses both doc and s. Members
  // are destroyed in reverse, so the dialog goes first.
  vq::test::TestCompanyRoot raiz{"DEMO"};
  ServicosFalsos s;
  COrcamentoApp app{s};
  COrcamentoDoc doc{app, s};
  std::unique_ptr<CValoresOrcadosDlg> dlg;

  // The default period ends differ, 31/12 for the accounting parameters and 30/6 for the branch
  // server, so a test can tell which one the dialog read.
  explicit Consulta(BYTE modo, WORD fimContabil = Dia(31, 12, 2025), WORD fimFilial = Dia(30, 6, 2025)) {
    EXPECT_EQ(raiz.error(), "");
    std::snprintf(doc.m_szEmpresa, sizeof doc.m_szEmpresa, "DEMO");
    doc.m_iUsuario = 1;
    doc.m_lNumeroSecao = 7;
    s.iDiaInicialContabil = Dia(1, 1, 2025);
    s.iDiaFinalContabil = fimContabil;
    s.iDiaInicialFilial = Dia(1, 1, 2025);
    s.iDiaFinalFilial = fimFilial;
    dlg = std::make_unique<CValoresOrcadosDlg>(s);
    // The document and the mode must be set before Inicializa, which chooses the servers by mode;
    // OnInitDialog then uses the names and plans this prepares.
    dlg->m_pDoc = &doc;
    dlg->m_cModo = modo;
    dlg->Inicializa("DEMO", 1, 7);
    EXPECT_TRUE(dlg->OnInitDialog());
  }
  // Types into the three fields and presses OK, as a user would; an empty managerial text leaves
  // the query unrestricted.
  void Pede(const char* contabil, const char* gerencial, const char* mes) {
    dlg->ContaContabil().SetTexto(contabil);
    dlg->ContaGerencial().SetTexto(gerencial);
    dlg->MesAno().SetTexto(mes);
    dlg->OnOK();
  }
  // Row 1 is the first month and the row after the last month is the total; columns 1 to 3 are
  // month, budgeted and realised.
  std::string Celula(ROWCOL linha, ROWCOL coluna) { return dlg->Grid().Celula(linha, coluna).GetValor(); }
};

// Crosses the two modes with and without a managerial account. Only competence without a
// managerial account reads the realised-balance server; the other three combinations ask the
// budget server. Each case also checks which initialisation call the budget server got.
TEST(CValoresOrcadosDlg, EachModeAndAccountTakesItsRouteToTheServers) {
  struct Caso {
    const char* caso;
    BYTE modo;
    const char* gerencial;
    ULONG iGerencial;
    bool usaSaldoRealizado;  // slot 17 of the realised-balance server
    bool criaSaldoRealizado;
    const char* inicializa;
  } casos[] = {
      {"competence, accounting account only", 0, "", 0, true, true, "Manutencao.Inicializa DEMO 1 7"},
      {"competence, with a managerial account", 0, "1.1", 2, false, true, "Manutencao.Inicializa DEMO 1 7"},
      {"cash, accounting account only", 1, "", 0, false, false, "Manutencao.InicializaEx DEMO 1 7"},
      {"cash, with a managerial account", 1, "1.2", 3, false, false, "Manutencao.InicializaEx DEMO 1 7"},
  };
  for (const auto& c : casos) {
    // Both periods end on the same day, so 10/2025 gives three months whichever server supplies
    // the period.
    Consulta q(c.modo, Dia(31, 12, 2025), Dia(31, 12, 2025));
    EXPECT_TRUE(q.s.log.Contem(c.inicializa)) << c.caso;
    q.Pede("1.1.01.001", c.gerencial, "10/2025");

    // An ASSERT, because the next line indexes the first request and would read past an empty
    // vector.
    ASSERT_EQ(q.s.pedidosOrcado.size(), 1u) << c.caso;
    const auto& pedidos = q.s.pedidosOrcado[0];
    ASSERT_EQ(pedidos.size(), 3u) << c.caso << ": October to December";
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
      EXPECT_EQ(pedidos[i].iContaContabil, 4u) << c.caso;
      EXPECT_EQ(pedidos[i].iContaGerencial, c.iGerencial) << c.caso;
      EXPECT_EQ(pedidos[i].iFilial, 0) << c.caso;
      // Month numbers are consecutive, so adding i to October gives November and December.
      EXPECT_EQ(pedidos[i].iMesAno, Mes(10, 2025) + i) << c.caso;
      CY valor;  // a packed field, read by its bytes
      std::memcpy(&valor, &pedidos[i].vValor, sizeof valor);
      EXPECT_EQ(valor.int64, 0) << c.caso;
    }
    // Also true for competence with a managerial account, where the server is created and
    // initialised but not asked for balances.
    EXPECT_EQ(q.s.log.Contem("CriaSaldoRealizado"), c.criaSaldoRealizado) << c.caso;
    EXPECT_EQ(q.s.log.Contem("Saldo.Inicializa DEMO 1 7 0"), c.criaSaldoRealizado) << c.caso;
    EXPECT_EQ(q.s.saldosVivos, 0) << c.caso << ": the realised-balance server lives for one query";
    if (c.usaSaldoRealizado) {
      ASSERT_EQ(q.s.blocosSaldo.size(), 1u) << c.caso;
      const _SALDO_MENSALPS& b = q.s.blocosSaldo[0];
      EXPECT_EQ(b.iConta, 4u);
      // The period starts on 1 January although the query starts on 1 October: the two dates go in
      // separate fields.
      EXPECT_EQ(b.iDiaPeriodo, Dia(1, 1, 2025));
      EXPECT_EQ(b.iDiaInicial, Dia(1, 10, 2025));
      EXPECT_EQ(b.iDiaFinal, Dia(31, 12, 2025));
      EXPECT_EQ(b.iMesAnoInicial, Mes(10, 2025));
      EXPECT_TRUE(q.s.pedidosSaldoGerencial.empty()) << c.caso;
    } else {
      EXPECT_TRUE(q.s.blocosSaldo.empty()) << c.caso;
      ASSERT_EQ(q.s.pedidosSaldoGerencial.size(), 1u) << c.caso;
      const auto& p = q.s.pedidosSaldoGerencial[0];
      EXPECT_EQ(p.iMesAnoInicial, Mes(10, 2025));
      EXPECT_EQ(p.lQuantidade, 3);
      EXPECT_EQ(p.lContaContabil, 4);
      // A managerial number of 0 is passed on as it is when no managerial account was typed.
      EXPECT_EQ(p.lContaGerencial, static_cast<LONG>(c.iGerencial));
    }
  }
}

// Follows amounts from the fakes to the formatted cells, covering the sign change for credit
// accounts, the rounding of managerial balances and the totals. December has no data and must
// still appear as 0,00.
TEST(CValoresOrcadosDlg, TheGridShowsBudgetRealisedAndTheirTotals) {
  struct Caso {
    const char* caso;
    BYTE modo;
    const char* conta;
    ULONG iConta;
    const char* gerencial;
    const char* realizado[3];  // October to December
    const char* totalRealizado;
  } casos[] = {
      // Debits minus credits, unrounded.
      {"debit nature, realised balances", 0, "1.1.01.001", 4, "", {"150,1234", "-20,00", "0,00"}, "130,1234"},
      // A credit-nature group shows the opposite sign.
      {"credit nature, realised balances", 0, "3.1.01", 12, "", {"-150,1234", "20,00", "0,00"}, "-130,1234"},
      // The budget server's managerial balances, rounded to cents.
      {"managerial balances rounded", 1, "1.1.01.001", 4, "1.1", {"12,35", "-7,50", "0,00"}, "4,85"},
      {"managerial balances of a credit account", 0, "3.1.01", 12, "1.1", {"-12,35", "7,50", "0,00"}, "-4,85"},
  };
  for (const auto& c : casos) {
    Consulta q(c.modo, Dia(31, 12, 2025), Dia(31, 12, 2025));
    // An empty text means account 0, and the only managerial account used in these cases, 1.1, has
    // number 2. The budget is stored under that number, so a query with the wrong account would
    // find nothing.
    ULONG gerencial = *c.gerencial ? 2 : 0;
    q.s.orcado[{c.iConta, gerencial, Mes(10, 2025)}] = 1000 * kReal;
    q.s.orcado[{c.iConta, gerencial, Mes(11, 2025)}] = 25050;  // 2,505
    // Debits of 200,00 less credits of 49,8766 leave 150,1234; November has only credits, so it
    // comes to -20,00.
    q.s.debitoCredito[Mes(10, 2025)] = {200 * kReal, 49 * kReal + 8766};  // 150,1234
    q.s.debitoCredito[Mes(11, 2025)] = {0, 20 * kReal};
    // Rounds to 12,35; with November's -7,50 the total is 4,85. Both sources are filled in every
    // case, so reading the wrong one would show different amounts.
    q.s.saldoGerencial[Mes(10, 2025)] = 123456;  // 12,3456
    q.s.saldoGerencial[Mes(11, 2025)] = -75000;
    q.Pede(c.conta, c.gerencial, "10/2025");

    // Three months and the total row.
    ASSERT_EQ(q.dlg->Grid().GetRowCount(), 4u) << c.caso;
    const char* meses[3] = {"10/25", "11/25", "12/25"};
    const char* orcado[3] = {"1.000,00", "2,505", "0,00"};
    for (ROWCOL l = 1; l <= 3; ++l) {
      EXPECT_EQ(q.Celula(l, 1), meses[l - 1]) << c.caso;
      EXPECT_EQ(q.Celula(l, 2), orcado[l - 1]) << c.caso;
      EXPECT_EQ(q.Celula(l, 3), c.realizado[l - 1]) << c.caso << " row " << l;
    }
    EXPECT_EQ(q.Celula(4, 1), "TOTAL");
    // 1.000,00 plus 2,505: budgeted amounts are neither rounded nor given the opposite sign, so
    // this total is the same in each case.
    EXPECT_EQ(q.Celula(4, 2), "1.002,505") << c.caso;
    EXPECT_EQ(q.Celula(4, 3), c.totalRealizado) << c.caso;
    EXPECT_TRUE(q.dlg->Grid().Celula(4, 2).GetNegrito());
    EXPECT_EQ(q.dlg->Foco(), IDC_CONTA_CONTABIL);
    // An amount could look right after a reported failure, so the cases also require that nothing
    // was reported.
    EXPECT_TRUE(q.s.erros.empty()) << c.caso;
  }
}

// Checks the month count at its limits: a single month, exactly twelve, more than twelve, and the
// first month after the period, where the count is 0. Refused queries must warn, move the focus to
// the month and reach no server.
TEST(CValoresOrcadosDlg, TheMonthCountRunsToThePeriodsEndAndIsChecked) {
  struct Caso {
    const char* mes;
    WORD fim;
    int linhas;  // month rows; -1: refused with the message
    const char* mensagem;
  } casos[] = {
      {"09/2025", Dia(31, 12, 2025), 4, nullptr},
      {"01/2025", Dia(31, 12, 2025), 12, nullptr},
      {"01/2024", Dia(31, 12, 2025), 12, nullptr},   // a year or more: twelve
      {"12/2025", Dia(31, 12, 2025), 1, nullptr},
      {"01/2026", Dia(31, 12, 2025), -1, kMsgMesInicialForaDoPeriodo},  // right after the period
      {"06/2031", Dia(31, 12, 2025), -1, kMsgMesInicialForaDoPeriodo},
      {"", Dia(31, 12, 2025), -1, kMsgMesInicialInvalido},
      {"13/2025", Dia(31, 12, 2025), -1, kMsgMesInicialInvalido},
      {"01/2025", 0, -1, kMsgMesInicialForaDoPeriodo},  // no period known
  };
  for (const auto& c : casos) {
    // Only the accounting period is varied, since mode 0 does not read the branch server's.
    Consulta q(0, c.fim);
    // Must exist before Pede so that the warnings are captured for checking.
    CCapturaCaixas caixas;
    q.Pede("1.1.01.001", "", c.mes);
    if (c.linhas < 0) {
      ASSERT_EQ(caixas.Caixas().size(), 1u) << c.mes;
      EXPECT_EQ(caixas.Caixas()[0].texto, c.mensagem) << c.mes;
      EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
      EXPECT_EQ(q.dlg->Foco(), IDC_MES_ANO_INICIAL);
      EXPECT_TRUE(q.s.pedidosOrcado.empty()) << c.mes << ": nothing is asked";
      EXPECT_FALSE(q.s.log.Contem("CriaSaldoRealizado")) << c.mes;
      // No query has succeeded on this dialog yet, so the grid has no rows, not even a total.
      EXPECT_EQ(q.dlg->Grid().GetRowCount(), 0u);
    } else {
      EXPECT_TRUE(caixas.Caixas().empty()) << c.mes;
      // The extra row is the total.
      EXPECT_EQ(q.dlg->Grid().GetRowCount(), static_cast<ROWCOL>(c.linhas + 1)) << c.mes;
    }
  }
}

// Compares the last day sent to the realised-balance server for months of 28, 29 and 30 days and
// for the month in which day numbers run out. The leap-year case starts in 12/2023, so it also
// crosses a year.
TEST(CValoresOrcadosDlg, TheLastDayAskedComesFromTheLastMonthItself) {
  struct Caso {
    const char* caso;
    const char* mes;
    WORD fim;
    WORD diaFinal;
  } casos[] = {
      {"a leap February", "12/2023", Dia(29, 2, 2024), Dia(29, 2, 2024)},
      {"a February of 28 days", "01/2025", Dia(28, 2, 2025), Dia(28, 2, 2025)},
      {"a month of 30 days", "04/2026", Dia(30, 4, 2026), Dia(30, 4, 2026)},
      {"past the day numbers' end: the last day that fits", "01/2027", 0xFFFF, 0xFFFF},
  };
  for (const auto& c : casos) {
    Consulta q(0, c.fim);
    q.Pede("1.1.01.001", "", c.mes);
    ASSERT_EQ(q.s.blocosSaldo.size(), 1u) << c.caso;
    EXPECT_EQ(q.s.blocosSaldo[0].iDiaFinal, c.diaFinal) << c.caso;
    // A first day of 0 would mean that the first month does not fit a day number, and then no
    // balances would be requested.
    EXPECT_NE(q.s.blocosSaldo[0].iDiaInicial, 0) << c.caso;
  }
  // 0xFFFF is 4 June 2027: June 2027 is the last month, and it is asked.
  Consulta q(0, 0xFFFF);
  q.Pede("1.1.01.001", "", "01/2027");
  // January to June make six rows, plus the total.
  EXPECT_EQ(q.dlg->Grid().GetRowCount(), 7u);
  EXPECT_EQ(q.Celula(6, 1), "06/27");
}

// Runs a good query first, so the grid has four rows that the refused queries must leave alone.
TEST(CValoresOrcadosDlg, WithoutAnAccountNothingIsAsked) {
  Consulta q(0);
  q.Pede("1.1.01.001", "", "10/2025");
  ASSERT_EQ(q.dlg->Grid().GetRowCount(), 4u);
  CCapturaCaixas caixas;
  // Forgets the good query's request, so that any entry found later comes from a refused one.
  q.s.pedidosOrcado.clear();
  struct Caso {
    const char* conta;
  } casos[] = {{""}, {"9.9.99"}};  // none, and one the chart does not hold
  for (const auto& c : casos) {
    q.Pede(c.conta, "", "10/2025");
    EXPECT_EQ(q.dlg->Foco(), IDC_CONTA_CONTABIL);
    EXPECT_TRUE(q.s.pedidosOrcado.empty()) << c.conta;
    EXPECT_EQ(q.dlg->Grid().GetRowCount(), 4u) << "the grid stays as it was";
  }
  // One box for each refused query; the capture began after the good query, which is therefore not
  // covered by this count.
  ASSERT_EQ(caixas.Caixas().size(), 2u);
  EXPECT_EQ(caixas.Caixas()[0].texto, "A conta deve ser informada.");
  EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
  EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OK | MB_ICONWARNING);
}

// Two queries on one dialog: twelve months and a total give 13 rows, then November, December and
// the total give 3. Rows left from the first query would show in the count or in the place of
// TOTAL.
TEST(CValoresOrcadosDlg, ASecondQueryReplacesTheGrid) {
  Consulta q(0);
  q.Pede("1.1.01.001", "", "01/2025");
  EXPECT_EQ(q.dlg->Grid().GetRowCount(), 13u);
  q.Pede("1.1.01.001", "", "11/2025");
  EXPECT_EQ(q.dlg->Grid().GetRowCount(), 3u);
  EXPECT_EQ(q.Celula(3, 1), "TOTAL");
  EXPECT_EQ(q.s.pedidosOrcado.size(), 2u);
  // std::remove moves the entries that differ to the front and returns the new end, so the
  // distance to end() is the number of matches. It leaves the log altered, so any other check of
  // the log must come before it.
  EXPECT_EQ(q.s.log.chamadas.end() - std::remove(q.s.log.chamadas.begin(), q.s.log.chamadas.end(),
                                                 std::string("CriaManutencao")),
            1)
      << "one budget server object for the dialog's life";
}

// Gives the two servers different periods and checks that each mode reads its own and leaves the
// other server alone.
TEST(CValoresOrcadosDlg, TheCaptionThePickersAndThePeriodFollowTheMode) {
  Consulta competencia(0, Dia(31, 12, 2025), Dia(30, 6, 2025));
  EXPECT_EQ(competencia.dlg->Titulo(), "Or\xE7" "ado/Realizado por Compet\xEAncia");
  EXPECT_EQ(competencia.dlg->ParametrosContabeis().iDiaFinal, Dia(31, 12, 2025));
  EXPECT_TRUE(competencia.s.log.Contem("Parametros.Inicializa DEMO 1 7"));
  EXPECT_FALSE(competencia.s.log.Contem("Filial.LeParametros"));
  // Group 3 has credit nature in the DEMO chart, which is what reverses the sign for account
  // 3.1.01 in the grid test.
  EXPECT_EQ(competencia.dlg->ParametrosPlano().cNatureza[3], 'C') << "the chart's parameters through the picker";
  EXPECT_EQ(competencia.dlg->Foco(), IDC_CONTA_CONTABIL);

  Consulta caixa(1, Dia(31, 12, 2025), Dia(30, 6, 2025));
  EXPECT_EQ(caixa.dlg->Titulo(), "Or\xE7" "ado/Realizado por Caixa");
  EXPECT_EQ(caixa.dlg->ParametrosContabeis().iDiaFinal, Dia(30, 6, 2025)) << "the branch server's period";
  EXPECT_TRUE(caixa.s.log.Contem("Filial.Inicializa DEMO 1 7 false"));
  EXPECT_FALSE(caixa.s.log.Contem("CriaParametrosContabeis"));
  // The branch period ends in June, so April gives three months; the accounting period would have
  // given nine.
  caixa.Pede("1.1.01.001", "", "04/2025");
  EXPECT_EQ(caixa.dlg->Grid().GetRowCount(), 4u) << "April to June and the total";

  // The descriptions are read after a query, once OnOK has resolved the typed accounts to entries
  // of the charts.
  competencia.Pede("3.1.01", "1.2", "10/2025");
  EXPECT_EQ(competencia.dlg->TextoDescricao(IDC_DESCRICAO_CONTABIL), "Vendas de mercadorias");
  EXPECT_EQ(competencia.dlg->TextoDescricao(IDC_DESCRICAO_GERENCIAL), "Administrativo");
}

// Makes one server call fail per case and expects its message and component in the first reported
// error. Where a period is still known, the grid appears with 0,00 for the amounts that could not
// be read; a null expected amount marks the cases that lose the period and so end in the month
// warning.
TEST(CValoresOrcadosDlg, FailuresAreReportedAndTheQueryGoesOnWithWhatItHas) {
  // A code that FAILED accepts. The realised-balance cases use 1 instead, a success code other
  // than S_OK, because the dialog treats anything but S_OK from that server as failure.
  const HRESULT falha = static_cast<HRESULT>(0x80043E8B);
  struct Caso {
    const char* caso;
    BYTE modo;
    const char* gerencial;
    std::function<void(ServicosFalsos&)> prepara;
    LONG mensagem;
    LONG componente;
    const char* orcadoOutubro;
    const char* realizadoOutubro;
  } casos[] = {
      {"budget server not created", 0, "", [&](ServicosFalsos& s) { s.hrCriaManutencao = falha; },
       kMsgValoresCriaManutencao, 700, "0,00", "10,00"},
      {"budget set-up", 1, "1.1", [&](ServicosFalsos& s) { s.hrInicializaManutencao = falha; },
       kMsgValoresInicializa, 700, "5,00", "3,00"},
      {"parameters not created", 0, "", [&](ServicosFalsos& s) { s.hrCriaParametros = falha; },
       kMsgValoresCriaParametros, 7, nullptr, nullptr},
      {"parameters slot 21", 0, "", [&](ServicosFalsos& s) { s.hrParametrosSlot21 = falha; },
       kMsgValoresParametrosInicializa, 7, "5,00", "10,00"},
      {"parameters slot 28", 0, "", [&](ServicosFalsos& s) { s.hrParametrosSlot28 = falha; },
       kMsgValoresParametrosLe, 7, nullptr, nullptr},
      {"realised balances not created", 0, "", [&](ServicosFalsos& s) { s.hrCriaSaldo = 1; },
       kMsgValoresCriaSaldo, 12, "5,00", "0,00"},
      {"realised balances slot 4", 0, "", [&](ServicosFalsos& s) { s.hrSaldoSlot4 = 1; },
       kMsgValoresSaldoInicializa, 12, "5,00", "10,00"},
      {"realised balances slot 17", 0, "", [&](ServicosFalsos& s) { s.hrSaldoSlot17 = 1; },
       kMsgValoresSaldoMensal, 12, "5,00", "0,00"},
      {"budgeted values", 0, "", [&](ServicosFalsos& s) { s.hrValoresOrcados = falha; }, kMsgValoresOrcados, 700,
       "0,00", "10,00"},
      {"managerial balances", 0, "1.1", [&](ServicosFalsos& s) { s.hrSaldoGerencial = falha; },
       kMsgValoresSaldoGerencial, 700, "5,00", "0,00"},
  };
  for (const auto& c : casos) {
    // Consulta cannot be used here: its constructor already runs Inicializa, when it would be too
    // late to make the creation calls fail.
    vq::test::TestCompanyRoot raiz("DEMO");
    ServicosFalsos s;
    COrcamentoApp app{s};
    COrcamentoDoc doc{app, s};
    std::snprintf(doc.m_szEmpresa, sizeof doc.m_szEmpresa, "DEMO");
    s.iDiaInicialContabil = Dia(1, 1, 2025);
    s.iDiaFinalContabil = Dia(31, 12, 2025);
    s.iDiaFinalFilial = Dia(31, 12, 2025);
    ULONG gerencial = *c.gerencial ? 2 : 0;
    // The three sources hold different amounts, 5,00 budgeted, 10,00 realised and 3,00 managerial,
    // so the cell shows which one was read.
    s.orcado[{4, gerencial, Mes(10, 2025)}] = 5 * kReal;
    s.debitoCredito[Mes(10, 2025)] = {10 * kReal, 0};
    s.saldoGerencial[Mes(10, 2025)] = 3 * kReal;
    // Applied after the common data and before the dialog exists, so a case can override anything
    // set above.
    c.prepara(s);
    CValoresOrcadosDlg dlg(s);
    dlg.m_pDoc = &doc;
    dlg.m_cModo = c.modo;
    dlg.Inicializa("DEMO", 1, 7);
    dlg.OnInitDialog();
    CCapturaCaixas caixas;
    dlg.ContaContabil().SetTexto("1.1.01.001");
    dlg.ContaGerencial().SetTexto(c.gerencial);
    dlg.MesAno().SetTexto("10/2025");
    dlg.OnOK();
    ASSERT_FALSE(s.erros.empty()) << c.caso;
    // Only the first error is compared, so a case does not depend on whether later calls report as
    // well.
    EXPECT_EQ(s.erros[0].mensagem, c.mensagem) << c.caso;
    EXPECT_EQ(s.erros[0].componente, c.componente) << c.caso;
    EXPECT_EQ(s.erros[0].empresa, "DEMO") << c.caso;
    EXPECT_EQ(s.erros[0].fonte, "ValoresOrcadosDlg") << c.caso;
    if (c.orcadoOutubro) {
      // The months remain even when the budget server is missing, because the rows are built from
      // the months requested.
      ASSERT_EQ(dlg.Grid().GetRowCount(), 4u) << c.caso;
      EXPECT_EQ(dlg.Grid().Celula(1, 1).GetValor(), "10/25") << c.caso;
      EXPECT_EQ(dlg.Grid().Celula(1, 2).GetValor(), c.orcadoOutubro) << c.caso;
      EXPECT_EQ(dlg.Grid().Celula(1, 3).GetValor(), c.realizadoOutubro) << c.caso;
    } else {
      // Without the period there is no month to show: the month check says so.
      ASSERT_EQ(caixas.Caixas().size(), 1u) << c.caso;
      EXPECT_EQ(caixas.Caixas()[0].texto, kMsgMesInicialForaDoPeriodo);
    }
  }
}

}  // namespace
