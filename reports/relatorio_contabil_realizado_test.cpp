// The realised amounts of the accounting report: entries of the accounting
// books (competence) and of the financial module (cash and competence), per
// account, month slot and branch.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "family/fault_plan.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/file.h"
#include "reports/teste_contabil.h"

namespace vq::reports::teste {
namespace {

// NaoNulos walks from the first to the last of these values, so they must stay consecutive, with
// kRealizado first and kEmAberto last.
enum Serie { kRealizado, kRealizadoPrevisto, kPrevisto, kEmAberto };

struct Quantia {
  ULONG conta;
  Serie serie;
  int posicao;
  LONGLONG valor;
};

// Gives the amount of one account, series and month slot as a 64-bit integer, or -1 when the
// account has no position in the current filter account.
LONGLONG Le(const CRelatorioContabil& run, ULONG conta, Serie serie, int posicao) {
  const LONG j = run.Posicao(conta);
  if (j < 0) return -1;
  const SALDOS_ACOMPANHAMENTO& s = run.Saldos()[static_cast<std::size_t>(j)];
  const CVQCurrencyEx* v = serie == kRealizado           ? s.Realizado
                           : serie == kRealizadoPrevisto ? s.RealizadoPrevisto
                           : serie == kPrevisto          ? s.Previsto
                                                         : s.EmAberto;
  return v[posicao].GetInt64();
}

// Every nonzero amount of the four realised series, as (account, series, slot, amount).
std::set<std::tuple<ULONG, int, int, LONGLONG>> NaoNulos(const CRelatorioContabil& run) {
  std::set<std::tuple<ULONG, int, int, LONGLONG>> todos;
  // The last balance record is left out. Writing the bound as j + 1 keeps an empty vector from
  // wrapping, as size() - 1 would.
  for (std::size_t j = 0; j + 1 < run.Saldos().size(); ++j) {
    // The index entry carries more than the account number, so the mask is applied before the
    // number is used to look the position up again.
    const ULONG conta = run.Indice()[j].iConta & kMascaraNumeroConta;
    for (int serie = kRealizado; serie <= kEmAberto; ++serie)
      for (int p = 0; p < kMesesRelatorio; ++p)
        if (LONGLONG v = Le(run, conta, static_cast<Serie>(serie), p); v != 0) todos.emplace(conta, serie, p, v);
  }
  return todos;
}

// Supplies one small set of book entries and a filter that begins reading before the report does,
// so the tests can tell earlier entries from those of the period.
class RealizadoTeste : public RelatorioContabilTeste {
 protected:
  // Entries from November 2024 on: two months before the report period.
  void LancamentosDeCompetencia() {
    // Each entry gives the debit account, the credit account, the amount and the branch, then
    // optionally the day and the financial mark. Caixa and Vendas meet in November, which later
    // shows a balance account keeping an earlier amount that a result account drops.
    Lancamentos(Mes(11, 2024), {{kCaixa, kVendas, Reais(70), 1}});
    Lancamentos(Mes(12, 2024), {{kBanco, kFornecedores, Reais(30), 2}});
    Lancamentos(Jan25(), {{kCaixa, kVendas, Reais(100), 1, 5}, {kSalarios, kBanco, Reais(40), 2}, {kCaixa, kBanco, Reais(25), 2}});
    Lancamentos(Jan25(1), {{kAgua, kCaixa, Reais(5), 1, 10, 1}});
    Lancamentos(Jan25(2), {{kVendas, kCaixa, Reais(10), 1}});
  }
  _OR_FILTRO_CONTABILPS FiltroDeCompetencia(BYTE tipoValor) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    // Reading starts in November 2024, two months before the first report slot, which is what
    // makes the November and December entries earlier ones.
    f.iMesAnoPeriodoContabilInicial = Mes(11, 2024);
    f.TipoValor = tipoValor;
    f.cSepararFilial = 1;
    // Makes SomaLado keep a record per account and branch beside the account's totals.
    f.RelacionarFilial = 1;
    return f;
  }
};

// Checks both sides of each entry. With the letter D, Caixa in slot 0 is 70 from November plus 100
// and 25 from January, 195 in all. Banco is 30 from December less 40 and 25, or -35. Vendas is
// -100 and not -170, because its earlier credit of 70 belongs to a result group.
TEST_F(RealizadoTeste, EntriesOfTheBooksByMonthSlotWithEarlierOnesOfBalanceAccountsInTheFirst) {
  LancamentosDeCompetencia();
  // Debits add; credits of the period subtract, or add with the letter C;
  // earlier entries count only for balance groups, in slot 0, and subtract
  // as credits whatever the letter. A financial mark is no forecast here.
  const std::set<std::tuple<ULONG, int, int, LONGLONG>> porLetraD = {
      {kCaixa, kRealizado, 0, Reais(195)},       {kCaixa, kRealizado, 1, -Reais(5)},
      {kCaixa, kRealizado, 2, -Reais(10)},       {kBanco, kRealizado, 0, Reais(30 - 40 - 25)},
      {kFornecedores, kRealizado, 0, -Reais(30)}, {kVendas, kRealizado, 0, -Reais(100)},
      {kVendas, kRealizado, 2, Reais(10)},        {kSalarios, kRealizado, 0, Reais(40)},
      {kAgua, kRealizado, 1, Reais(5)},
  };
  // Only credits within the period change with the letter C: Banco becomes 30 + 40 + 25 = 95 and
  // Caixa in slot 1 becomes 5. Fornecedores stays at -30 since its credit is earlier, and Vendas
  // in slot 2 stays at 10 since that entry is a debit.
  const std::set<std::tuple<ULONG, int, int, LONGLONG>> porLetraC = {
      {kCaixa, kRealizado, 0, Reais(195)},       {kCaixa, kRealizado, 1, Reais(5)},
      {kCaixa, kRealizado, 2, Reais(10)},        {kBanco, kRealizado, 0, Reais(30 + 40 + 25)},
      {kFornecedores, kRealizado, 0, -Reais(30)}, {kVendas, kRealizado, 0, Reais(100)},
      {kVendas, kRealizado, 2, Reais(10)},        {kSalarios, kRealizado, 0, Reais(40)},
      {kAgua, kRealizado, 1, Reais(5)},
  };
  struct Caso {
    BYTE tipoValor;
    char letra;
    const std::set<std::tuple<ULONG, int, int, LONGLONG>>* esperado;
  };
  // Value types 2 and 3 both give the letter M and expect the amounts of D, because SomaLado
  // singles out the letter C alone.
  for (const Caso& c : {Caso{0, 'D', &porLetraD}, Caso{1, 'C', &porLetraC}, Caso{2, 'M', &porLetraD},
                        Caso{3, 'M', &porLetraD}}) {
    SCOPED_TRACE(c.letra);
    auto run = Prepara(FiltroDeCompetencia(c.tipoValor));
    // Has to run between Prepara and SomaRealizado, as in each test here: amounts are added only
    // to accounts that already have a position.
    ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
    ASSERT_EQ(run->SomaRealizado(), S_OK);
    EXPECT_EQ(run->LetraValor(), c.letra);
    // Titles gather nothing in this phase.
    EXPECT_EQ(NaoNulos(*run), *c.esperado);
  }
}

// Reads the per-branch values that SomaLado passes to SetGetValorFilial. They differ from the
// account's slots: balance accounts accumulate from column to column, and parent accounts receive
// what their children get.
TEST_F(RealizadoTeste, PerBranchValuesClimbToAncestorsAndBalanceAmountsCarryForward) {
  LancamentosDeCompetencia();
  auto run = Prepara(FiltroDeCompetencia(0));
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  struct Caso {
    ULONG conta;
    int coluna;
    USHORT filial;  // the branch's number
    LONGLONG valor;
  };
  // For branch 2, Ativo in column 0 joins Caixa's 25 with Banco's 30 - 40 - 25, giving -10. Column
  // 23 shows that Caixa's March balance of 155 is still there long after the last entry, while
  // Salarios falls back to 0 in the month after its 40.
  const Caso casos[] = {
      // Caixa, branch 1: 70 earlier and 100 in January, less 5 in February and 10 in March, every later column.
      {kCaixa, 0, 1, Reais(170)},
      {kCaixa, 1, 1, Reais(165)},
      {kCaixa, 2, 1, Reais(155)},
      {kCaixa, 23, 1, Reais(155)},
      {kCaixa, 0, 2, Reais(25)},
      {kCaixa, 23, 2, Reais(25)},
      {kDisponivel, 2, 1, Reais(155)},
      {kAtivo, 0, 1, Reais(170)},
      {kAtivo, 0, 2, Reais(25 + 30 - 40 - 25)},
      // Result accounts keep the month only; credit natures read their credits positive.
      {kVendas, 0, 1, Reais(100)},
      {kVendas, 1, 1, 0},
      {kVendas, 2, 1, -Reais(10)},
      {kReceitas, 0, 1, Reais(100)},
      {kSalarios, 0, 2, Reais(40)},
      {kSalarios, 1, 2, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.conta) + " column " + std::to_string(c.coluna));
    EXPECT_EQ(Valor(run->ValorFilial(1, c.conta, c.coluna, c.filial)), c.valor);
  }
  // The marker column tells which branches hold values of an account.
  EXPECT_GT(Valor(run->ValorFilial(0, kCaixa, CBaseRelatorios::kColunaMarcador, 1)), 0);
  // Ativo has no entry of its own in branch 2, so its marker can only have come from the accounts
  // below it.
  EXPECT_GT(Valor(run->ValorFilial(0, kAtivo, CBaseRelatorios::kColunaMarcador, 2)), 0);
  // The Vendas entries all belong to branch 1, so branch 2 stays unmarked.
  EXPECT_EQ(Valor(run->ValorFilial(0, kVendas, CBaseRelatorios::kColunaMarcador, 2)), 0);
}

// The records by branch follow another rule than the account totals: an earlier entry creates the
// record but adds no amount to it.
TEST_F(RealizadoTeste, BranchRecordsHoldTheMonthsOfThePeriodAndExistForEarlierEntriesToo) {
  LancamentosDeCompetencia();
  auto run = Prepara(FiltroDeCompetencia(0));
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  std::set<std::tuple<ULONG, USHORT, int, LONGLONG>> vistos;
  // Collects the account and branch of each record; an insertion that fails reveals a second
  // record for the same pair.
  std::set<std::pair<ULONG, USHORT>> registros;
  for (const SALDOS_ACOMPANHAMENTO_FILIAL& f : run->SaldosFilial()) {
    EXPECT_TRUE(registros.emplace(f.iConta, f.iFilial).second) << "one record per account and branch";
    for (int p = 0; p < kMesesRelatorio; ++p)
      if (LONGLONG v = f.Realizado[p].GetInt64()) vistos.emplace(f.iConta, f.iFilial, p, v);
  }
  // Fornecedores in branch 2 appears only through its December entry, so it is expected here but
  // has no amount in the list below.
  EXPECT_EQ(registros, (std::set<std::pair<ULONG, USHORT>>{{kCaixa, 1},
                                                           {kVendas, 1},
                                                           {kBanco, 2},
                                                           {kFornecedores, 2},
                                                           {kSalarios, 2},
                                                           {kCaixa, 2},
                                                           {kAgua, 1}}));
  // Caixa in branch 1 holds 100 in slot 0, without the 70 of November. Banco holds -65, which is
  // -40 - 25, although its account total is -35 because that one includes the 30 of December.
  EXPECT_EQ(vistos, (std::set<std::tuple<ULONG, USHORT, int, LONGLONG>>{{kCaixa, 1, 0, Reais(100)},
                                                                        {kCaixa, 1, 1, -Reais(5)},
                                                                        {kCaixa, 1, 2, -Reais(10)},
                                                                        {kVendas, 1, 0, -Reais(100)},
                                                                        {kVendas, 1, 2, Reais(10)},
                                                                        {kBanco, 2, 0, -Reais(65)},
                                                                        {kSalarios, 2, 0, Reais(40)},
                                                                        {kCaixa, 2, 0, Reais(25)},
                                                                        {kAgua, 1, 1, Reais(5)}}));
}

// With Disponivel as the filter account, only Caixa and Banco have positions. The other side of
// each entry, such as Vendas or Salarios, gets a negative position and is passed over without an
// error.
TEST_F(RealizadoTeste, OnlyTheAccountsOfTheFilterAccountGatherAmounts) {
  LancamentosDeCompetencia();
  _OR_FILTRO_CONTABILPS f = FiltroDeCompetencia(0);
  f.Contas[0] = kDisponivel;
  auto run = Prepara(f);
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  EXPECT_EQ(NaoNulos(*run), (std::set<std::tuple<ULONG, int, int, LONGLONG>>{{kCaixa, kRealizado, 0, Reais(195)},
                                                                             {kCaixa, kRealizado, 1, -Reais(5)},
                                                                             {kCaixa, kRealizado, 2, -Reais(10)},
                                                                             {kBanco, kRealizado, 0, -Reais(35)}}));
  EXPECT_EQ(run->Posicao(kVendas), -1);
}

// January 2020 plus 59 months is December 2024, so the period ends there although the filter asks
// for December 2025. The December entry falls in slot 59, the last one, and the January 2025 entry
// counts as later than the period.
TEST_F(RealizadoTeste, APeriodOfMoreThanSixtyMonthsWalksSixty) {
  Lancamentos(Mes(12, 2024), {{kCaixa, kVendas, Reais(1), 1}});
  Lancamentos(Jan25(), {{kCaixa, kVendas, Reais(2), 1}});
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.iMesAnoInicial = f.iMesAnoPeriodoContabilInicial = Mes(1, 2020);
  f.iMesAnoFinal = Mes(12, 2025);
  auto run = Prepara(f);
  EXPECT_EQ(run->Periodo().GetMesFinal(), Mes(12, 2024));
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  EXPECT_EQ(Le(*run, kCaixa, kRealizado, 59), Reais(1));
  // The two amounts are the debit and the credit of the single December entry; the entry of
  // January 2025 adds nothing.
  EXPECT_EQ(NaoNulos(*run).size(), 2u);
}

// Covers kind 1 with open titles considered. Each entry of Aluguel in March reaches
// SubtraiTitulos, but titulosTomados_ lets an account, branch and month through once, so the
// result is -60 and -300, not -120 and -600.
TEST_F(RealizadoTeste, CashBudgetsTakeSettlementsAndTheOpenTitlesOnceAMonth) {
  Inicializa(1);
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.cTipoOrcamento = 1;
  f.cConsiderarAbertos = 1;
  auto run = Prepara(f);
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  // Aluguel has two entries in March (the settlements of a plain and of a
  // flagged title): the open amounts of March (300.00 plain, 60.00 flagged)
  // count once, not once per entry.
  EXPECT_EQ(NaoNulos(*run), (std::set<std::tuple<ULONG, int, int, LONGLONG>>{{kVendas, kRealizado, 1, -Reais(1000)},
                                                                             {kAluguel, kRealizado, 2, Reais(240)},
                                                                             {kAluguel, kPrevisto, 2, -Reais(60)},
                                                                             {kAluguel, kEmAberto, 2, -Reais(300)}}));
}

// In kind 2, entries marked 1 go to RealizadoPrevisto and the rest to Realizado, so Aluguel is
// split into 100 and 500 within the same month. Both rows expect the same amounts, as asking for
// open titles finds no totals to subtract.
TEST_F(RealizadoTeste, CompetenceBudgetsOfTheFinancialModuleTellForecastEntries) {
  struct Caso {
    BYTE considerarAbertos;
    std::set<std::tuple<ULONG, int, int, LONGLONG>> esperado;
  };
  const Caso casos[] = {
      {0, {{kVendas, kRealizado, 0, -Reais(1000)}, {kAluguel, kRealizado, 0, Reais(500)},
           {kAluguel, kRealizadoPrevisto, 0, Reais(100)}}},
      // Open titles are totalled by cash loads only.
      {1, {{kVendas, kRealizado, 0, -Reais(1000)}, {kAluguel, kRealizado, 0, Reais(500)},
           {kAluguel, kRealizadoPrevisto, 0, Reais(100)}}},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cTipoOrcamento = 2;
    f.cConsiderarAbertos = c.considerarAbertos;
    auto run = Prepara(f);
    ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
    ASSERT_EQ(run->SomaRealizado(), S_OK);
    EXPECT_EQ(NaoNulos(*run), c.esperado);
  }
}

// The books do hold entries here, so the empty result shows that SomaRealizado returned before
// reading them: kinds above 2 succeed with nothing added.
TEST_F(RealizadoTeste, ABudgetKindOutsideTheThreeGathersNothing) {
  LancamentosDeCompetencia();
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.cTipoOrcamento = 3;
  auto run = Prepara(f);
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  EXPECT_TRUE(NaoNulos(*run).empty());
}

// A read error in the middle of the walk must come back as the result. ProximoLancamento treats
// only the end-of-period code as the end, so the entries of November to January, already added, do
// not pass for a complete report.
TEST_F(RealizadoTeste, AMonthFileThatCannotBeReadFailsTheReportInsteadOfCuttingItShort) {
  LancamentosDeCompetencia();
  // February's file is held by another writer that shares nothing.
  HANDLE trava = CreateFileA((pastaContabil_ + "CNLC0225.DAT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The file is opened only if it exists, so this also proves that February was written; without
  // it, the walk could not meet the sharing error expected below.
  ASSERT_NE(trava, INVALID_HANDLE_VALUE);
  auto run = Prepara(FiltroDeCompetencia(0));
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  EXPECT_EQ(run->SomaRealizado(), VQ_ERRO_COMPARTILHAMENTO);
  CloseHandle(trava);
}

// Walks several month files to their ends, where one read too many would happen, and then looks
// for the trace it would leave in the registry.
TEST_F(RealizadoTeste, AWalkReadsNoRecordPastTheEndOfAMonth) {
  LancamentosDeCompetencia();
  auto run = Prepara(FiltroDeCompetencia(0));
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  // A read past a file's end would have marked it in the family's error key.
  EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Erros", "Arquivo", ""), "");
}

TEST_F(RealizadoTeste, EntriesPastTheLastDayNumberCountNowhere) {
  // 4 June 2027 is the last day a day number holds: an entry of 10 June
  // 2027 cannot be numbered and lies after the period, never before it.
  Lancamentos(Mes(6, 2027), {{kCaixa, kVendas, Reais(3), 1, 4}, {kCaixa, kVendas, Reais(7), 1, 10}});
  // All three starting months move to January 2027, which puts June in slot 5.
  _OR_FILTRO_CONTABILPS f = Filtro();
  f.iMesAnoInicial = f.iMesAnoPeriodoContabilInicial = f.iMesAnoPeridoOrcadoInicial = Mes(1, 2027);
  f.iMesAnoFinal = f.iMesAnoPeridoOrcadoFinal = Mes(12, 2027);
  auto run = Prepara(f);
  // The filter ends in December 2027, but day numbers have 16 bits, so the last day of the period
  // stops at 65535.
  EXPECT_EQ(run->Periodo().GetUltimoDia(), 65535);
  ASSERT_EQ(run->PreparaContaFiltro(), S_OK);
  ASSERT_EQ(run->SomaRealizado(), S_OK);
  // Only the 3 of 4 June is counted, on both sides. Had the entry of 10 June been taken as an
  // earlier one, its 7 would show up in slot 0 of Caixa, a balance account.
  EXPECT_EQ(NaoNulos(*run), (std::set<std::tuple<ULONG, int, int, LONGLONG>>{{kCaixa, kRealizado, 5, Reais(3)},
                                                                             {kVendas, kRealizado, 5, -Reais(3)}}));
}

}  // namespace
}  // namespace vq::reports::teste
