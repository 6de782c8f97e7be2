// The accounts of each filter account, their order, levels and parents.
#include <gtest/gtest.h>

#include "reports/teste_contabil.h"

namespace vq::reports::teste {
namespace {

// One listed account in a form free of positions: the parent is named by its account number, so
// the expected lists below need not know where a record stands. The defaulted comparison lets
// EXPECT_EQ compare whole vectors.
struct Listada {
  ULONG conta;
  int nivel;
  LONG pai;  // the parent's account, -1 none
  bool operator==(const Listada&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Listada& l) {
  return os << "{" << l.conta << ", " << l.nivel << ", " << l.pai << "}";
}

// Flattens a prepared filter account into comparable rows. The bound j + 1 < size leaves out the
// spare last record and also holds for an empty vector, where size - 1 would wrap.
std::vector<Listada> Contas(const CRelatorioContabil& run) {
  std::vector<Listada> linhas;
  for (std::size_t j = 0; j + 1 < run.Saldos().size(); ++j) {
    const _REGCON_INDEXPS& e = run.Indice()[j];
    // Fourteen packed bytes unpack to at most 28 characters, plus the terminator.
    char texto[29] = {};
    CBaseRelatorios::DescompactaClassificacao(texto, e.ClassificacaoCompactada, 14);
    int nivel = 1;
    // The level is one more than the number of dots: 1.1.01 has two dots and is level 3.
    for (const char* c = texto; *c; ++c) nivel += *c == '.';
    // iPai is a position in the index, so it is translated into the account number found there; a
    // negative one becomes -1.
    const LONG pai = run.Saldos()[j].iPai;
    linhas.push_back({e.iConta & kMascaraNumeroConta, nivel,
                      pai < 0 ? -1 : static_cast<LONG>(run.Indice()[static_cast<std::size_t>(pai)].iConta & kMascaraNumeroConta)});
  }
  return linhas;
}

class ContasTeste : public RelatorioContabilTeste {};

TEST_F(ContasTeste, TheWholeChartInChartAndInAlphabeticalOrder) {
  const std::vector<Listada> ordemDoPlano = {
      {kAtivo, 1, -1},         {kCirculante, 2, kAtivo},     {kDisponivel, 3, kCirculante},
      {kCaixa, 4, kDisponivel}, {kBanco, 4, kDisponivel},     {kAdiantamentos, 3, kCirculante},
      {kPassivo, 1, -1},       {kFornecedores, 2, kPassivo}, {kReceitas, 1, -1},
      {kReceitaBruta, 2, kReceitas}, {kVendas, 3, kReceitaBruta}, {kServicos, 3, kReceitaBruta},
      {kDespesas, 1, -1},      {kOperacionais, 2, kDespesas}, {kSalarios, 3, kOperacionais},
      {kAluguel, 3, kOperacionais}, {kAgua, 3, kOperacionais}, {kEnergia, 3, kOperacionais},
      {kOutras, 2, kDespesas}, {kViagens, 3, kOutras},      {kFretes, 3, kOutras},
  };
  // By folded names under each title; Adiantamentos under 1.1, after the
  // accounts of 1.1.01.
  const std::vector<Listada> ordemAlfabetica = {
      {kAtivo, 1, -1},         {kCirculante, 2, kAtivo},     {kDisponivel, 3, kCirculante},
      {kBanco, 4, kDisponivel}, {kCaixa, 4, kDisponivel},     {kAdiantamentos, 3, kCirculante},
      {kPassivo, 1, -1},       {kFornecedores, 2, kPassivo}, {kReceitas, 1, -1},
      {kReceitaBruta, 2, kReceitas}, {kServicos, 3, kReceitaBruta}, {kVendas, 3, kReceitaBruta},
      {kDespesas, 1, -1},      {kOperacionais, 2, kDespesas}, {kAgua, 3, kOperacionais},
      {kAluguel, 3, kOperacionais}, {kEnergia, 3, kOperacionais}, {kSalarios, 3, kOperacionais},
      {kOutras, 2, kDespesas}, {kFretes, 3, kOutras},       {kViagens, 3, kOutras},
  };
  for (BYTE alfabetica : {0, 1}) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cOrdemAlfabetica = alfabetica;
    auto run = Prepara(f);
    ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
    EXPECT_EQ(Contas(*run), alfabetica ? ordemAlfabetica : ordemDoPlano);
    // One spare record after the last account.
    EXPECT_EQ(run->Saldos().size(), ordemDoPlano.size() + 1);
    for (const Listada& l : ordemDoPlano) EXPECT_GE(run->Posicao(l.conta), 0) << l.conta;
  }
}

// A zero in the first slot stands for the whole chart, which starts at kAtivo, while a zero in a
// later slot ends the list: in the third case kDespesas is not reached.
TEST_F(ContasTeste, FilterAccountsEndAtTheFirstZeroAfterTheFirstAndAfterFifteen) {
  struct Caso {
    std::vector<ULONG> contas;
    std::vector<std::vector<ULONG>> raizes;  // the first accounts of each filter account
  };
  // Fifteen entries without a zero among them, so here the list has to end by its count.
  std::vector<ULONG> quinze(15, kCaixa);
  const Caso casos[] = {
      {{0}, {{kAtivo}}},
      {{0, kReceitas}, {{kAtivo}, {kReceitas}}},
      {{kReceitas, 0, kDespesas}, {{kReceitas}}},
      {{kDisponivel, kSalarios}, {{kDisponivel, kCaixa, kBanco}, {kSalarios}}},
      {quinze, std::vector<std::vector<ULONG>>(15, {kCaixa})},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    std::copy(c.contas.begin(), c.contas.end(), f.Contas);
    auto run = Prepara(f);
    std::vector<std::vector<ULONG>> raizes;
    while (run->TemContaFiltro()) {
      ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
      std::vector<ULONG> primeiras;
      for (const Listada& l : Contas(*run)) {
        // Only as many accounts are kept as the first expected list holds. In the fourth case that
        // is three; kSalarios still gives one, because an analytic account lists only itself.
        if (primeiras.size() < c.raizes.front().size()) primeiras.push_back(l.conta);
      }
      raizes.push_back(primeiras);
      run->FechaContaFiltro();
    }
    EXPECT_EQ(raizes, c.raizes) << c.contas.size();
  }
}

TEST_F(ContasTeste, AnAnalyticFilterAccountIsItsOneAccount) {
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.Contas[0] = kCaixa;
  auto run = Prepara(f);
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  // Level 4 without its titles: its parent link points at itself, the first record.
  ASSERT_EQ(Contas(*run), (std::vector<Listada>{{kCaixa, 4, kCaixa}}));
  // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the member.
  EXPECT_EQ(+run->Indice()[0].iConta, kCaixa | kContaNaoTitulo);
  // The account itself and the spare record.
  EXPECT_EQ(run->Saldos().size(), 2u);
  EXPECT_EQ(run->Posicao(kBanco), -1);
}

// kCaixa is summed twice, first under kDisponivel and then alone; values left over from the first
// round would show as 20 instead of 10.
TEST_F(ContasTeste, ASecondFilterAccountStartsFromZero) {
  Lancamentos(Jan25(), {{kCaixa, kBanco, Reais(10), 1}});
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.Contas[0] = kDisponivel;
  f.Contas[1] = kCaixa;
  auto run = Prepara(f);
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  EXPECT_EQ(Valor(run->Saldos()[static_cast<std::size_t>(run->Posicao(kCaixa))].Realizado[0]), Reais(10));
  run->FechaContaFiltro();
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  for (const SALDOS_ACOMPANHAMENTO& s : run->Saldos()) EXPECT_EQ(Valor(s.Realizado[0]), 0);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  EXPECT_EQ(Valor(run->Saldos()[0].Realizado[0]), Reais(10));
  // The answer is already false once the last filter account is prepared, before it is closed.
  EXPECT_FALSE(run->TemContaFiltro());
}

TEST_F(ContasTeste, ChartFailuresEndTheReport) {
  struct Caso {
    const char* componente;
    int slot;
    const char* metodo;
    ULONG raiz;
  };
  const Caso casos[] = {
      {"accounting_chart", 0, "Le", kReceitas},
      {"accounting_chart", 14, nullptr, kReceitas},
      {"accounting_chart", 15, nullptr, 0},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.Contas[0] = c.raiz;
    auto run = Prepara(f);
    // The high bit is set, so the value is negative as an HRESULT and counts as a failure.
    constexpr HRESULT kFalha = static_cast<HRESULT>(0x80041234);
    // A case with a method name fails that method; one with nullptr fails by slot number.
    if (c.metodo) {
      vq::family::FaultPlan::Instance().FailMethod(c.componente, c.metodo, kFalha);
    } else {
      vq::family::FaultPlan::Instance().FailSlot(c.componente, c.slot, kFalha);
    }
    // EXPECT and not ASSERT, so that a mismatch still reaches Clear and the shared fault plan does
    // not carry over into the next case.
    EXPECT_EQ(run->PreparaContaFiltro(), kFalha) << c.slot;
    vq::family::FaultPlan::Instance().Clear();
  }
}

}  // namespace
}  // namespace vq::reports::teste
