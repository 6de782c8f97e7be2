/*
 * Drives CFinanceiro against fake financial servers and compares the entries it accumulates with
 * amounts worked out by hand. A test fills the fake with titles, settlements, treasury entries and
 * split texts, runs a load or calls AcumulaLancamento, then reads the result through Lancamentos
 * or the Busca methods. The fake also keeps the calls and filters it received, so requests and
 * caching are checked besides amounts. The data must be in the fake before the load, because
 * CFinanceiro asks for it while loading. Expected amounts are CY integers, ten-thousandths of the
 * currency unit.
 */
#include "server/financial/financeiro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/dates/mes_ano.h"
#include "server/entries/lancamentos_lidos_teste.h"
#include "server/financial/fake_financial_servers.h"

namespace {

using vq::test::Baixa;
using vq::test::ContaPlano;
using vq::test::FakeFinancialServers;
using vq::test::LancamentoTesouraria;
using vq::test::Titulo;

// Accounts of the chart: 10 on the debit side, 20 on the credit side, 30 on neither.
constexpr DWORD kDebito = 10;
constexpr DWORD kCredito = 20;
constexpr DWORD kNenhum = 30;

// Both months and Dia use 2024, a leap year, which lets the cash cases take 29 February as the day
// just before the period.
const WORD kMarco = MesAnoComoMA(3, 2024);
const WORD kAbril = MesAnoComoMA(4, 2024);
WORD Dia(WORD d, WORD m) { return DiaMesAnoComoDMA(d, m, 2024); }

// One accounting split as a test states it. The amount is text with a decimal comma, branch 0
// leaves the split to the branch of its document, and each managerial pair is an account and its
// amount.
struct Rateio {
  DWORD conta;
  const char* valor;
  int filial = 0;
  std::vector<std::pair<DWORD, const char*>> gerenciais = {};
};

// Builds the split text that the fake returns for a document: nine fields per accounting split,
// each ended by a line feed, followed by a "G" group of eight fields for each of its managerial
// splits.
std::string Texto(const std::vector<Rateio>& rateios) {
  std::string s;
  int pai = 0;
  for (const Rateio& r : rateios) {
    // Parents are numbered from 1 in the order of the list, and a managerial group ends with its
    // parent's number; CRecPagTes matches that number against its own zero-based index plus 1.
    ++pai;
    s += "1\n" + std::string(r.valor) + "\n0,00\n0\n" + std::to_string(r.conta) + "\n0\n" + std::to_string(r.filial) +
         "\n0\n0\n";
    for (const auto& [conta, valor] : r.gerenciais)
      s += "G\n" + std::string(valor) + "\n0,00\n0,00\n" + std::to_string(conta) + "\n" + std::to_string(r.conta) +
           "\n1\n" + std::to_string(pai) + "\n";
  }
  // The last field ends in a carriage return instead of a line feed. An empty list stays an empty
  // string, which has no last character to replace.
  if (!s.empty()) s.back() = '\r';
  return s;
}

using Lancamento = vq::test::LancamentoLido;
// An expected entry reads debit account, credit account, branch, month, day of the month, amount
// and flag. For example {kDebito, 0, 5, kMarco, 10, 1000000, 0} is 100.00 on the debit side,
// branch 5, 10 March.
const auto Lancamentos = vq::test::LeLancamentos;

class FinanceiroTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts with the three accounts in the chart and an
  // initialised object; the ASSERT stops a test whose object could not be opened.
  void SetUp() override {
    fake.plano[kDebito] = ContaPlano('D');
    fake.plano[kCredito] = ContaPlano('C');
    fake.plano[kNenhum] = ContaPlano(0);
    ASSERT_EQ(fin.Inicializa("EMPRESA", 3, 9), S_OK);
  }

  // Declared before fin because fin keeps a reference to it: members are destroyed in reverse
  // order, so the servers outlive the object using them.
  FakeFinancialServers fake;
  CFinanceiro fin{fake};
};

TEST_F(FinanceiroTest, InicializaOpensTheChartWithItsBlock) {
  ASSERT_EQ(fake.blocosPlano.size(), 1u);
  const auto& bloco = fake.blocosPlano[0];
  // The string constructor stops at the terminating zero at offset 7. The loop below covers the
  // padding from 8 to 23, so all bytes ahead of the user number at offset 24 are checked.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bloco.data())), "EMPRESA");
  EXPECT_EQ(LeCampo<WORD>(bloco.data(), 24), 3);
  EXPECT_EQ(LeCampo<LONG>(bloco.data(), 26), 9);
  EXPECT_EQ(bloco[30], 'C');
  for (std::size_t i = 8; i < 24; ++i) EXPECT_EQ(bloco[i], 0) << i;
  EXPECT_EQ(fake.Conta("RecPag", 5, "EMPRESA 3 9"), 1u);
}

TEST_F(FinanceiroTest, InicializaReturnsTheChartsFailures) {
  FakeFinancialServers f;
  CFinanceiro a(f);
  f.falhaCriaPlano = REGDB_E_CLASSNOTREG;
  EXPECT_EQ(a.Inicializa("EMPRESA", 1, 1), REGDB_E_CLASSNOTREG);
  // The creation failure is cleared first, otherwise the second call would stop there and never
  // reach the chart's call 3. The same object is used again, which also shows that a failed
  // Inicializa can be repeated.
  f.falhaCriaPlano = S_OK;
  f.Falha("Plano", 3, MakeHresult(0x80040444));
  EXPECT_EQ(a.Inicializa("EMPRESA", 1, 1), MakeHresult(0x80040444));
  // 23 characters fit the block; a longer name would be cut into another company's.
  f.Falha("Plano", 3, S_OK);
  // With its terminating zero the name takes the 24 bytes from 0 to 23, right up to the user
  // number.
  EXPECT_EQ(a.Inicializa(std::string(23, 'E'), 1, 1), S_OK);
  EXPECT_EQ(a.Inicializa(std::string(24, 'E'), 1, 1), E_INVALIDARG);
}

TEST_F(FinanceiroTest, CompetenceLoadRequestsAndDates) {
  // The two dates of each title lie in different months, so the month of the resulting entry tells
  // which date the load took: March for this receivable, April for the payable below.
  fake.titulos[" R"] = {Titulo{.documento = 1, .filial = 5, .dia = Dia(10, 3), .competencia = Dia(20, 4)}};
  fake.titulos["SP"] = {Titulo{.documento = 2, .filial = 6, .dia = Dia(11, 3), .competencia = Dia(21, 4),
                               .tipo = 'P', .financeiro = 'S'}};
  fake.contas[{4, 1}] = Texto({{kDebito, "100,00"}});
  // This split names branch 2 and keeps it although its title is in branch 6; the receivable's
  // split names none and takes branch 5 from its title.
  fake.contas[{2, 2}] = Texto({{kCredito, "40,00", 2}});
  // The first entry has its first side set and a debit account, a pair whose sign the cash load
  // turns. Its amount staying positive here shows that competence does not.
  fake.lancamentos = {LancamentoTesouraria{.documento = 3, .primeiroLado = 1, .dia = Dia(5, 4), .filial = 7},
                      LancamentoTesouraria{.documento = 4, .dia = Dia(6, 4), .situacao = 2},
                      LancamentoTesouraria{.documento = 5, .dia = Dia(7, 4), .situacao = 3}};
  fake.contas[{1, 3}] = Texto({{kDebito, "5,00"}});
  fake.contas[{1, 4}] = Texto({{kDebito, "6,00"}});
  fake.contas[{1, 5}] = Texto({{kDebito, "7,00"}});
  ASSERT_EQ(fin.CarregaCompetencia(kMarco, kAbril, 0), S_OK);

  const WORD primeiro = Dia(1, 3);
  const WORD ultimo = Dia(30, 4);
  // The receivable request carries the period in its arguments. The payable request passes zeros
  // there and carries the same period in the filter, with selection 'S'.
  EXPECT_EQ(fake.Conta("RecPag", 21, "R " + std::to_string(primeiro) + " " + std::to_string(ultimo) + " 0 0 0"), 1u);
  EXPECT_EQ(fake.Conta("RecPag", 21, "P 0 0 0 0 0"), 1u);
  const auto& pagar = fake.filtros.back();
  EXPECT_EQ(LeCampo<WORD>(pagar.data(), kFiltroDiaInicial), primeiro);
  EXPECT_EQ(LeCampo<WORD>(pagar.data(), kFiltroDiaFinal), ultimo);
  EXPECT_EQ(pagar[kFiltroSelecao], 'S');
  ASSERT_EQ(fake.filtrosTesouraria.size(), 1u);
  EXPECT_EQ(LeCampo<LONG>(fake.filtrosTesouraria[0].data(), kFiltroTesourariaDiaInicial), primeiro);
  EXPECT_EQ(LeCampo<LONG>(fake.filtrosTesouraria[0].data(), kFiltroTesourariaDiaFinal), ultimo);

  // Receivables on their date at 336, payables at 350; treasury entries 2 and 3
  // left out, and no sign turned by competence.
  const std::vector<Lancamento> esperados = {
      {kDebito, 0, 5, kMarco, 10, 1000000, 0},
      {0, kCredito, 2, kAbril, 21, 400000, 1},
      {kDebito, 0, 7, kAbril, 5, 50000, 0},
  };
  EXPECT_EQ(Lancamentos(fin), esperados);
  // The splits of the left-out entry 4 are not even asked for: the arguments are its month, its
  // document number and the type code 1 of treasury entries.
  EXPECT_EQ(fake.Conta("RecPag", 37, std::to_string(kAbril) + " 4 1"), 0u);
}

// Changes one part of the key at a time. The first two calls share a key and give 10 + 2.5 = 12.5,
// stored as 125000; each later call opens a new entry.
TEST_F(FinanceiroTest, EqualKeysAccumulateIntoOneEntry) {
  CRecPagTes::REG_CONTA conta{};
  conta.iConta = kDebito;
  conta.iFilial = 1;
  conta.vValor = vq::test::Cy(10);
  EXPECT_EQ(fin.AcumulaLancamento(conta, {}, Dia(3, 3), 0), S_OK);
  conta.vValor = vq::test::Cy(2.5);
  fin.AcumulaLancamento(conta, {}, Dia(28, 3), 0);  // same month: the first day stays
  fin.AcumulaLancamento(conta, {}, Dia(28, 3), 1);  // another flag
  fin.AcumulaLancamento(conta, {}, Dia(1, 4), 0);   // another month
  conta.iFilial = 2;
  fin.AcumulaLancamento(conta, {}, Dia(1, 4), 0);   // another branch
  // AcumulaLancamento still makes an entry for such an account, with neither side filled in, so
  // its amount is not lost.
  conta.iConta = 70000;                              // an account the chart cannot read
  fin.AcumulaLancamento(conta, {}, Dia(1, 4), 0);
  fin.AcumulaLancamento(conta, {}, Dia(1, 3), 0);
  const std::vector<Lancamento> esperados = {
      {kDebito, 0, 1, kMarco, 3, 125000, 0}, {kDebito, 0, 1, kMarco, 28, 25000, 1},
      {kDebito, 0, 1, kAbril, 1, 25000, 0},  {kDebito, 0, 2, kAbril, 1, 25000, 0},
      {0, 0, 2, kAbril, 1, 25000, 0},        {0, 0, 2, kMarco, 1, 25000, 0},
  };
  EXPECT_EQ(Lancamentos(fin), esperados);
  // A failed chart read is not kept as an all-zero record: the next entry asks again.
  EXPECT_EQ(fake.Conta("Plano", 4, "70000"), 2u);
  EXPECT_EQ(fake.Conta("Plano", 4, std::to_string(kDebito)), 1u);

  REG_LANCAMENTO_CONTABIL r;
  WORD mes = 0;
  ASSERT_EQ(fin.BuscaLancamento(2, &r, &mes), 0);
  // The number of an entry's first apportionment is the entry's own number, since entry n has its
  // managerial part at n.
  EXPECT_EQ(+r.iPrimeiroRateio, 2u);
  // Six entries exist, so 0 and 7 are the nearest numbers outside the range on either side.
  EXPECT_EQ(fin.BuscaLancamento(0, &r, &mes), -1);
  EXPECT_EQ(fin.BuscaLancamento(7, &r, &mes), -1);
}

TEST_F(FinanceiroTest, KeysKeepAccountsAndBranchesWhole) {
  // Five-digit fields joined by 0 would make these two one entry.
  CRecPagTes::REG_CONTA conta{};
  conta.vValor = vq::test::Cy(1);
  // Neither account is in the chart, so both entries would show no account on either side. Only
  // the number of entries tells them apart.
  conta.iConta = 1000001;
  conta.iFilial = 1;
  fin.AcumulaLancamento(conta, {}, Dia(3, 3), 0);
  conta.iConta = 100000;
  conta.iFilial = 11;
  fin.AcumulaLancamento(conta, {}, Dia(3, 3), 0);
  EXPECT_EQ(fin.GetQuantidadeLancamentos(), 2);
}

// The split of 100 becomes 60 and 40 on managerial accounts 700 and 701. Account, branch, month
// and flag are equal, so the managerial account alone keeps the two entries separate.
TEST_F(FinanceiroTest, ManagerialSplitsMakeOneEntryEach) {
  fake.titulos[" R"] = {Titulo{.documento = 1, .filial = 5, .dia = Dia(10, 3)}};
  fake.contas[{4, 1}] = Texto({{kDebito, "100,00", 0, {{700, "60,00"}, {701, "40,00"}}}, {kCredito, "9,00"}});
  ASSERT_EQ(fin.CarregaCompetencia(kMarco, kAbril, 1), S_OK);
  // Split 2 has no managerial splits: with the flag it contributes nothing.
  const std::vector<Lancamento> esperados = {{kDebito, 0, 5, kMarco, 10, 600000, 0},
                                             {kDebito, 0, 5, kMarco, 10, 400000, 0}};
  EXPECT_EQ(Lancamentos(fin), esperados);
  REG_LANCAMENTO_GERENCIAL g;
  ASSERT_EQ(fin.BuscaRateioGerencial(2, &g), 0);
  const CY valor = g.vValor;
  EXPECT_EQ(valor.int64, 400000);
  EXPECT_EQ(+g.iLancamento, 2u);
  EXPECT_EQ(+g.iContaGerencial, 701u);
  EXPECT_EQ(+g.iContaContabil, kDebito);
  EXPECT_EQ(fin.BuscaRateioGerencial(3, &g), -1);
}

// One title with one settlement and the entries expected from them; an empty list of expected
// entries means that the settlement is outside the period.
struct CasoCaixa {
  const char* nome;
  char tipo;
  double total;
  std::vector<Rateio> rateios;
  Baixa baixa;
  std::vector<std::pair<DWORD, LONGLONG>> esperados;  // (account, amount in ten-thousandths), in order
};

TEST_F(FinanceiroTest, CashLoadProratesSettlementsOfThePeriod) {
  const WORD dentro = Dia(10, 4);
  // The share of a split is settled amount x split / title total, so 50 x 60 / 100 = 30 and 50 x
  // 40 / 100 = 20. The payable first loses 5 + 3 + 1 + 1 = 10, leaving 70. A third of 1.00 is cut
  // to 0.33, or 3300. A title total of 0 gives an entry of amount 0, unlike a settlement outside
  // the period, which gives no entry.
  const std::vector<CasoCaixa> casos = {
      {"receivable, two splits", 'R', 100, {{kDebito, "60,00"}, {kCredito, "40,00"}}, {.dia = dentro, .valor = 50},
       {{kDebito, 300000}, {kCredito, 200000}}},
      {"payable less the four amounts", 'P', 100, {{kDebito, "100,00"}},
       {.dia = dentro, .valor = 80, .acrescimos = {5, 3, 1, 1}}, {{kDebito, 700000}}},
      {"receivable keeps what it settled", 'R', 100, {{kDebito, "100,00"}},
       {.dia = dentro, .valor = 80, .acrescimos = {5, 3, 1, 1}}, {{kDebito, 800000}}},
      {"rounded to cents", 'R', 3, {{kDebito, "1,00"}}, {.dia = dentro, .valor = 1}, {{kDebito, 3300}}},
      {"title total 0", 'R', 0, {{kDebito, "10,00"}}, {.dia = dentro, .valor = 5}, {{kDebito, 0}}},
      {"first day of the period", 'R', 10, {{kDebito, "10,00"}}, {.dia = Dia(1, 3), .valor = 10}, {{kDebito, 100000}}},
      {"last day of the period", 'R', 10, {{kDebito, "10,00"}}, {.dia = Dia(30, 4), .valor = 10}, {{kDebito, 100000}}},
      {"before the period", 'R', 10, {{kDebito, "10,00"}}, {.dia = Dia(29, 2), .valor = 10}, {}},
      {"after the period", 'R', 10, {{kDebito, "10,00"}}, {.dia = Dia(1, 5), .valor = 10}, {}},
  };
  for (const CasoCaixa& c : casos) {
    // Each case gets its own servers and object, so neither entries nor recorded filters pass from
    // one case to the next.
    FakeFinancialServers f;
    f.plano = fake.plano;
    CFinanceiro a(f);
    ASSERT_EQ(a.Inicializa("EMPRESA", 1, 1), S_OK);
    Baixa baixa = c.baixa;
    baixa.documento = 900;
    f.baixas[1] = {baixa};
    // The settled amount only has to be above 0, or the settlements would not be fetched. The
    // title's date, 5 January, is outside the period, so an entry dated from the title instead of
    // the settlement would fail below.
    f.titulos["B"] = {Titulo{.documento = 1, .valor = c.total, .baixado = 1, .dia = Dia(5, 1), .baixas = 1,
                             .tipo = c.tipo}};
    f.contas[{static_cast<SHORT>(c.tipo == 'R' ? 4 : 2), 1}] = Texto(c.rateios);
    ASSERT_EQ(a.CarregaCaixa(kMarco, kAbril, 0), S_OK) << c.nome;
    const std::vector<Lancamento> lancamentos = Lancamentos(a);
    ASSERT_EQ(lancamentos.size(), c.esperados.size()) << c.nome;
    WORD diaDoMes = 0;
    DMAcomoDiaMesAno(c.baixa.dia, &diaDoMes, nullptr, nullptr);
    for (std::size_t i = 0; i < lancamentos.size(); ++i) {
      // These cases use a debit or a credit account, so one of the two fields is 0 and the sum is
      // the account whichever side it is on.
      EXPECT_EQ(lancamentos[i].debito + lancamentos[i].credito, c.esperados[i].first) << c.nome;
      EXPECT_EQ(lancamentos[i].valor, c.esperados[i].second) << c.nome;
      EXPECT_EQ(lancamentos[i].dia, diaDoMes) << c.nome;
      EXPECT_EQ(lancamentos[i].mesAno, DMAcomoMA(c.baixa.dia)) << c.nome;
    }
    // Titles are asked for by settlement: selection 'B' over the period.
    EXPECT_EQ(f.filtros.back()[kFiltroSelecao], 'B') << c.nome;
    EXPECT_EQ(LeCampo<WORD>(f.filtros.back().data(), kFiltroDiaInicial), Dia(1, 3)) << c.nome;
    EXPECT_EQ(LeCampo<WORD>(f.filtros.back().data(), kFiltroDiaFinal), Dia(30, 4)) << c.nome;
  }
}

TEST_F(FinanceiroTest, CashLoadAddsTheSettlementsOwnSplitsAndManagerialShares) {
  const WORD dia = Dia(12, 3);
  fake.baixas[1] = {Baixa{.documento = 900, .dia = dia, .valor = 50}, Baixa{.documento = 901, .dia = dia, .valor = 10}};
  // Branch 4 and 'S' belong to the title, yet the expected entries from the settlement's own split
  // carry the branch and flag 1 as well.
  fake.titulos["B"] = {Titulo{.documento = 1, .valor = 100, .baixado = 60, .filial = 4, .baixas = 2,
                              .financeiro = 'S'}};
  fake.contas[{4, 1}] = Texto({{kDebito, "60,00", 0, {{700, "45,00"}, {701, "15,00"}}}});
  // The own split of a settlement counts with its full 7.00, without proration, and its account on
  // neither side leaves both account fields 0.
  fake.contas[{5, 900}] = Texto({{kNenhum, "7,00", 0, {{702, "7,00"}}}});
  ASSERT_EQ(fin.CarregaCaixa(kMarco, kAbril, 1), S_OK);
  // Settlement 1: split 30 = 50 x 60 / 100, apportioned 22.50 and 7.50; its own split 7.
  // Settlement 2: split 6, apportioned 4.50 and 1.50 into the same entries.
  const std::vector<Lancamento> esperados = {
      {kDebito, 0, 4, kMarco, 12, 270000, 1},
      {kDebito, 0, 4, kMarco, 12, 90000, 1},
      {0, 0, 4, kMarco, 12, 70000, 1},
  };
  EXPECT_EQ(Lancamentos(fin), esperados);
  REG_LANCAMENTO_GERENCIAL g;
  ASSERT_EQ(fin.BuscaRateioGerencial(3, &g), 0);
  EXPECT_EQ(+g.iContaGerencial, 702u);
  // Each document's settlements and splits are fetched once.
  EXPECT_EQ(fake.Conta("RecPag", 16), 1u);
  EXPECT_EQ(fake.Conta("RecPag", 37, "0 1 4"), 1u);
  EXPECT_EQ(fake.Conta("RecPag", 37, "0 900 5"), 1u);
  // Settlement 901 has no split text, but that is known only after asking, so one request is
  // expected for it too.
  EXPECT_EQ(fake.Conta("RecPag", 37, "0 901 5"), 1u);
}

// The amount turns negative when the side set in the entry is the side of the account: first side
// with a debit account, second side with a credit account. With both or neither set, the cases
// here stay positive.
TEST_F(FinanceiroTest, TreasuryEntriesTurnSignsOnlyInTheCashLoad) {
  struct Caso {
    DWORD primeiro;
    DWORD segundo;
    DWORD conta;
    LONGLONG caixa;  // amount of the cash load
  } casos[] = {
      {1, 0, kDebito, -50000}, {1, 0, kCredito, 50000}, {0, 1, kCredito, -50000}, {0, 1, kDebito, 50000},
      {1, 1, kNenhum, 50000},  {0, 0, kDebito, 50000},
  };
  for (const Caso& c : casos) {
    FakeFinancialServers f;
    f.plano = fake.plano;
    CFinanceiro a(f);
    ASSERT_EQ(a.Inicializa("EMPRESA", 1, 1), S_OK);
    f.lancamentos = {LancamentoTesouraria{.documento = 3, .primeiroLado = c.primeiro, .segundoLado = c.segundo,
                                          .dia = Dia(5, 4)}};
    // The managerial split has the same 5.00 as its parent, so the check below shows that its sign
    // turns together with the parent's.
    f.contas[{1, 3}] = Texto({{c.conta, "5,00", 0, {{800, "5,00"}}}});
    ASSERT_EQ(a.CarregaCaixa(kMarco, kAbril, 1), S_OK);
    std::vector<Lancamento> l = Lancamentos(a);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].valor, c.caixa) << c.primeiro << c.segundo << c.conta;
    REG_LANCAMENTO_GERENCIAL g;
    a.BuscaRateioGerencial(1, &g);
    const CY gerencial = g.vValor;
    EXPECT_EQ(gerencial.int64, c.caixa);
    // The same object then loads by competence. One entry of +50000 is left, so the amount of the
    // cash load has gone and the sign was not turned.
    ASSERT_EQ(a.CarregaCompetencia(kMarco, kAbril, 0), S_OK);
    l = Lancamentos(a);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].valor, 50000);
  }
}

TEST_F(FinanceiroTest, AFailedChartReadEndsTheCashLoadKeepingWhatCameBefore) {
  fake.lancamentos = {LancamentoTesouraria{.documento = 3, .dia = Dia(5, 4)},
                      LancamentoTesouraria{.documento = 4, .dia = Dia(6, 4)}};
  fake.contas[{1, 3}] = Texto({{kDebito, "5,00"}});
  // Account 55 is not in the chart. By cash the chart's failure ends the load, and the entry made
  // from document 3 before it stays.
  fake.contas[{1, 4}] = Texto({{55, "6,00"}});
  EXPECT_EQ(fin.CarregaCaixa(kMarco, kAbril, 0), E_INVALIDARG);
  EXPECT_EQ(fin.GetQuantidadeLancamentos(), 1);
  // The lists are emptied all the same: the next load starts clean.
  fake.contas.erase({1, 4});
  EXPECT_EQ(fin.CarregaCaixa(kMarco, kAbril, 0), S_OK);
  EXPECT_EQ(fin.GetQuantidadeLancamentos(), 1);
}

TEST_F(FinanceiroTest, OpenTitleTotals) {
  const WORD vencimento = Dia(20, 4);
  // Title 1 has 100 - 30 = 70 open, so its splits count 60 x 70 / 100 = 42 and 40 x 70 / 100 = 28,
  // the latter in branch 3. Title 2 has all of its 10 open and a different flag, so it does not
  // add to the 42.
  fake.titulos["V"] = {Titulo{.documento = 1, .valor = 100, .baixado = 30, .filial = 2, .vencimento = vencimento,
                              .financeiro = 'S'},
                       Titulo{.documento = 2, .valor = 10, .baixado = 0, .filial = 2, .vencimento = vencimento}};
  fake.contas[{4, 1}] = Texto({{kDebito, "60,00"}, {kCredito, "40,00", 3}});
  fake.contas[{4, 2}] = Texto({{kDebito, "10,00"}});
  ASSERT_EQ(fin.CarregaCaixa(kMarco, kAbril, 0), S_OK);

  const auto& filtro = fake.filtros[1];  // after the one of Inicializa
  EXPECT_EQ(filtro[kFiltroSelecao], 'V');
  EXPECT_EQ(filtro[kFiltroSoTotais], 'S');
  EXPECT_EQ(LeCampo<WORD>(filtro.data(), kFiltroDiaInicial), Dia(1, 3));
  EXPECT_EQ(LeCampo<WORD>(filtro.data(), kFiltroDiaFinal), Dia(30, 4));
  EXPECT_EQ(fake.filtros[2][kFiltroSelecao], 'B');

  auto total = [&](DWORD conta, WORD filial, BYTE marca) {
    return TotalDoTitulo(fin.m_mapTotaisTitulos, {conta, 0, filial, kAbril, marca}).int64;
  };
  EXPECT_EQ(total(kDebito, 2, 1), 420000);
  EXPECT_EQ(total(kCredito, 3, 1), 280000);
  EXPECT_EQ(total(kDebito, 2, 0), 100000);
  // No split has this combination: it reads as 0, and the size of 3 checked next shows that
  // reading it added nothing to the map.
  EXPECT_EQ(total(kDebito, 3, 1), 0);
  EXPECT_EQ(fin.m_mapTotaisTitulos.size(), 3u);
  // The accounts, branches and months exist among the entries with nothing on them.
  const std::vector<Lancamento> esperados = {{kDebito, 0, 2, kAbril, 20, 0, 0}, {0, kCredito, 3, kAbril, 20, 0, 0}};
  EXPECT_EQ(Lancamentos(fin), esperados);
}

// Half of the title is open, so the managerial amounts 45 and 15 count 22.50 and 7.50, each under
// its own managerial account, and each makes an entry.
TEST_F(FinanceiroTest, OpenTitleTotalsByManagerialAccount) {
  fake.titulos["V"] = {Titulo{.documento = 1, .valor = 100, .baixado = 50, .vencimento = Dia(20, 4)}};
  fake.contas[{4, 1}] = Texto({{kDebito, "60,00", 1, {{700, "45,00"}, {701, "15,00"}}}});
  ASSERT_EQ(fin.CarregaCaixa(kMarco, kAbril, 1), S_OK);
  EXPECT_EQ(TotalDoTitulo(fin.m_mapTotaisTitulos, {kDebito, 700, 1, kAbril, 0}).int64, 225000);
  EXPECT_EQ(TotalDoTitulo(fin.m_mapTotaisTitulos, {kDebito, 701, 1, kAbril, 0}).int64, 75000);
  EXPECT_EQ(fin.GetQuantidadeLancamentos(), 2);
}

TEST_F(FinanceiroTest, LoadingAgainReplacesWhatWasLoaded) {
  fake.baixas[1] = {Baixa{.documento = 900, .dia = Dia(12, 3), .valor = 50}};
  fake.titulos["B"] = {Titulo{.documento = 1, .valor = 100, .baixado = 50, .baixas = 1}};
  fake.titulos["V"] = {Titulo{.documento = 1, .valor = 100, .baixado = 50, .vencimento = Dia(20, 4)}};
  fake.contas[{4, 1}] = Texto({{kDebito, "100,00"}});
  ASSERT_EQ(fin.CarregaCaixa(kMarco, kAbril, 0), S_OK);
  const std::vector<Lancamento> primeira = Lancamentos(fin);
  // A copy, because the second load replaces the contents of the member.
  const MapaTotaisTitulos totais = fin.m_mapTotaisTitulos;
  ASSERT_EQ(fin.CarregaCaixa(kMarco, kAbril, 0), S_OK);
  EXPECT_EQ(Lancamentos(fin), primeira);
  // The open half of the split of 100 is 50. Had the second load added to the first, the total
  // would be 1000000.
  EXPECT_EQ(TotalDoTitulo(fin.m_mapTotaisTitulos, {kDebito, 0, 0, kAbril, 0}).int64, 500000);
  EXPECT_EQ(fin.m_mapTotaisTitulos.size(), totais.size());
  // The chart record of an account is read once per object.
  EXPECT_EQ(fake.Conta("Plano", 4, std::to_string(kDebito)), 1u);
}

// The answer -1 comes once, after the last entry, and also rewinds the cursor, so the fourth call
// gives the first entry again.
TEST_F(FinanceiroTest, CursorEndsOnceThenStartsAgain) {
  CRecPagTes::REG_CONTA conta{};
  conta.iConta = kDebito;
  fin.AcumulaLancamento(conta, {}, Dia(3, 3), 0);
  conta.iConta = kCredito;
  fin.AcumulaLancamento(conta, {}, Dia(3, 3), 0);
  REG_LANCAMENTO_CONTABIL r;
  WORD mes;
  EXPECT_EQ(fin.BuscaProximoLancamento(&r, &mes), 0);
  EXPECT_EQ(+r.iContaDebito, kDebito);
  EXPECT_EQ(fin.BuscaProximoLancamento(&r, &mes), 0);
  EXPECT_EQ(fin.BuscaProximoLancamento(&r, &mes), -1);
  EXPECT_EQ(fin.BuscaProximoLancamento(&r, &mes), 0);
  EXPECT_EQ(+r.iContaDebito, kDebito);
  EXPECT_EQ(mes, kMarco);
}

TEST_F(FinanceiroTest, APeriodEndingPastTheLastDayNumberEndsThere) {
  // Day numbers end in June 2027: a period through December 2027 still takes May's settlements.
  const WORD maio = DiaMesAnoComoDMA(3, 5, 2027);
  fake.baixas[1] = {Baixa{.documento = 900, .dia = maio, .valor = 10}};
  fake.titulos["B"] = {Titulo{.documento = 1, .valor = 10, .baixado = 10, .baixas = 1}};
  fake.contas[{4, 1}] = Texto({{kDebito, "10,00"}});
  // The last day of December 2027 does not fit a 16-bit day number, so the end of the period has
  // to be held at 65535 for the May settlement to lie inside it.
  ASSERT_EQ(fin.CarregaCaixa(MesAnoComoMA(1, 2027), MesAnoComoMA(12, 2027), 0), S_OK);
  EXPECT_EQ(LeCampo<WORD>(fake.filtros.back().data(), kFiltroDiaFinal), 65535);
  ASSERT_EQ(fin.GetQuantidadeLancamentos(), 1);
}

}  // namespace
