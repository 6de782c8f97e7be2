/*
 * Runs CGerencialRealizado against a test company with real record files and simulated charts and
 * financial data. The fixture writes the accounting movement, and Busca makes a fresh object for
 * each query and returns the amounts as plain integers. The cases cover account matching, signs,
 * month ranges, damaged or missing files and failures of the charts, first for competence budgets
 * and then for cash budgets. Amounts are currency integers in ten-thousandths, so 1000000 is
 * 100.00.
 */
#include "server/entries/gerencial_realizado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "family/fault_plan.h"
#include "foundation/dates/mes_ano.h"
#include "platform/path_map.h"
#include "server/business/contexto_objeto.h"
#include "server/business/familia_teste.h"
#include "server/entries/lancamentos_teste.h"

namespace {

using vq::family::FaultPlan;
using vqteste::Lancamento;
using vqteste::Rateio;

// The three months have consecutive numbers, so a query from kJaneiro with a count of 3 covers
// just these.
const WORD kJaneiro = MesAnoComoMA(1, 2025);
const WORD kFevereiro = MesAnoComoMA(2, 2025);
const WORD kMarco = MesAnoComoMA(3, 2025);

class GerencialRealizadoTest : public ::testing::Test {
 protected:
  // arquivos_ writes into the folder that familia_ provides, so familia_ must be declared, and
  // therefore built, first.
  GerencialRealizadoTest() : familia_(vqteste::EmpresaContasAltas()), arquivos_(familia_.PastaContabil()) {}

  // A fatal assertion cannot be used in a constructor; here it keeps the test body from running
  // when the company could not be set up.
  void SetUp() override { ASSERT_EQ(familia_.erro(), ""); }

  // January: 100 from 12 to 4, 30 from 13 to 12 (within title 11), 7 from 12
  // to 4 deleted, 5 from 65541 to 4, 9 from 70000 to 4, 3 from 4464 to 4,
  // 2 from 12 to 4 of branch 2. February: nothing (no files). March: 50 from
  // 4 to 12. Apportionments of January: entry 1 to managerial 2 (60) and
  // 3 (40) on its debit side 12; entry 2 to managerial 2 (30) on its credit
  // side 12; entry 3 (deleted) to managerial 2 (7).
  void GravaMovimento() {
    // Accounts 65541 and 4464 are there to catch numbers cut to 16 bits: 65541 would become 5, and
    // 70000 would become 4464. The fifth argument is the branch and the sixth marks the entry as
    // deleted.
    arquivos_.GravaLancamentos(kJaneiro, {Lancamento(12, 4, 1000000), Lancamento(13, 12, 300000),
                                          Lancamento(12, 4, 70000, 1, 1, 1), Lancamento(65541, 4, 50000),
                                          Lancamento(70000, 4, 90000), Lancamento(4464, 4, 30000),
                                          Lancamento(12, 4, 20000, 1, 2)});
    // The arguments are entry number, managerial account, accounting account and amount. Entry
    // numbers count from 1 in the order written above, deleted entries included, so 3 is the
    // deleted one.
    arquivos_.GravaRateios(kJaneiro, {Rateio(1, 2, 12, 600000), Rateio(1, 3, 12, 400000), Rateio(2, 2, 12, 300000),
                                      Rateio(3, 2, 12, 70000)});
    arquivos_.GravaLancamentos(kMarco, {Lancamento(4, 12, 500000)});
  }

  HRESULT Busca(WORD mes, LONG meses, ULONG conta, ULONG gerencial, std::vector<LONGLONG>* saldos, BYTE tipo = 0) {
    CGerencialRealizado g;
    EXPECT_EQ(g.Inicializa("TESTE", 1, 7, tipo), S_OK);
    // The array starts at 99, so an element that the call fails to set shows up in the comparison.
    // The max keeps a negative count from becoming an enormous vector size while the call itself
    // still receives it.
    std::vector<CY> cy(static_cast<std::size_t>(std::max<LONG>(meses, 0)), CYdeInt64(99));
    const HRESULT hr = g.BuscaSaldoMensal(mes, meses, conta, gerencial, cy.data());
    saldos->clear();
    for (const CY& c : cy) saldos->push_back(c.int64);
    return hr;
  }

  // Gives the host's path for one of the product's paths, so that std::filesystem can look at or
  // damage the file.
  std::string Hospedeiro(const std::string& caminho) const {
    std::string host;
    EXPECT_EQ(vq::platform::MapPath(caminho, &host), ERROR_SUCCESS);
    return host;
  }

  vqteste::FamiliaTeste familia_;
  vqteste::ArquivosLancamentos arquivos_;
};

struct Caso {
  const char* caso;
  ULONG conta;
  ULONG gerencial;
  std::vector<LONGLONG> saldos;  // January to March
};

TEST_F(GerencialRealizadoTest, SaldosMensaisDasContas) {
  GravaMovimento();
  // Account 12 in January has debits of 1000000 and 20000 and a credit of 300000, which makes
  // 720000; the deleted 70000 stays out. For title 11 the 300000 moves from account 12 to 13, both
  // in its set, so it cancels out and 1020000 remains. Account 4 is only credited in January, so
  // its 1190000 is negative.
  const Caso casos[] = {
      {"an analytic account, every branch, deleted entries left out", 12, 0, {1000000 - 300000 + 20000, 0, -500000}},
      {"a title sums its accounts; a transfer between them nets 0", 11, 0, {1000000 + 20000, 0, -500000}},
      {"a title of titles", 10, 0, {1020000, 0, -500000}},
      {"65541 is not account 5", 5, 0, {0, 0, 0}},
      {"a sub-account above 65535 keeps its number", 30, 0, {90000, 0, 0}},
      {"the credit side", 4, 0, {-(1000000 + 50000 + 90000 + 30000 + 20000), 0, 500000}},
      {"apportionments: sign from the entry's debit account", 12, 2, {600000 - 300000, 0, 0}},
      {"apportionments of a managerial title", 12, 1, {600000 + 400000 - 300000, 0, 0}},
      {"the accounting account of an apportionment must be in its set", 13, 2, {0, 0, 0}},
      {"an accounting title with a managerial account", 11, 3, {400000, 0, 0}},
  };
  for (const Caso& c : casos) {
    std::vector<LONGLONG> saldos;
    EXPECT_EQ(Busca(kJaneiro, 3, c.conta, c.gerencial, &saldos), S_OK) << c.caso;
    EXPECT_EQ(saldos, c.saldos) << c.caso;
  }
}

TEST_F(GerencialRealizadoTest, SoOsMesesPedidos) {
  GravaMovimento();
  std::vector<LONGLONG> saldos;
  // Element 0 is now February and element 1 March; January's 720000 must not carry over into
  // either.
  EXPECT_EQ(Busca(kFevereiro, 2, 12, 0, &saldos), S_OK);
  EXPECT_EQ(saldos, (std::vector<LONGLONG>{0, -500000})) << "no opening balance";
}

TEST_F(GerencialRealizadoTest, MesSemArquivosGanhaArquivosVaziosNaPastaContabil) {
  std::vector<LONGLONG> saldos;
  EXPECT_EQ(Busca(kFevereiro, 1, 12, 0, &saldos), S_OK);
  EXPECT_EQ(saldos, std::vector<LONGLONG>{0});
  // Both files are expected although no managerial account was asked for: opening a month creates
  // its apportionments file too.
  EXPECT_TRUE(std::filesystem::exists(Hospedeiro(arquivos_.Caminho(kPrefixoLancamentos, kFevereiro))));
  EXPECT_TRUE(std::filesystem::exists(Hospedeiro(arquivos_.Caminho(kPrefixoRateios, kFevereiro))));
}

TEST_F(GerencialRealizadoTest, ArquivoQueExisteENaoAbreFalhaAOperacao) {
  GravaMovimento();
  // With a manual clock the waits between the retries take no real time.
  vq::platform::SetTimeSource(std::make_shared<vq::platform::ManualTimeSource>());  // the open's retries
  // Puts the normal clock back when the scope ends, even if an assertion leaves the test early;
  // later tests would otherwise run on the manual one.
  struct Relogio {
    ~Relogio() { vq::platform::SetTimeSource(nullptr); }
  } relogio;
  // A directory under the file's name exists but cannot be opened as a file. January comes before
  // it and has amounts, so zeros in the result show that they were wiped.
  std::filesystem::create_directory(Hospedeiro(arquivos_.Caminho(kPrefixoLancamentos, kFevereiro)));
  std::vector<LONGLONG> saldos;
  const HRESULT hr = Busca(kJaneiro, 3, 12, 0, &saldos);
  // Only the upper half is compared, a failure in the interface-specific facility; the lower half,
  // the particular open error, may vary.
  EXPECT_EQ(static_cast<DWORD>(hr) & 0xFFFF0000u, 0x80040000u) << std::hex << hr;
  EXPECT_EQ(saldos, (std::vector<LONGLONG>{0, 0, 0})) << "no partial sums";
}

TEST_F(GerencialRealizadoTest, ArquivoDoMesVazioOuCortadoEInformadoNaoLidoComoZeros) {
  // A crash of the accounting module leaves an entry file with no header, or
  // with its last entry cut short: the month is not a month of zeros.
  GravaMovimento();
  vq::platform::SetTimeSource(std::make_shared<vq::platform::ManualTimeSource>());  // the open's retries
  struct Relogio {
    ~Relogio() { vq::platform::SetTimeSource(nullptr); }
  } relogio;
  const std::string marco = Hospedeiro(arquivos_.Caminho(kPrefixoLancamentos, kMarco));
  const auto tamanho = std::filesystem::file_size(marco);
  for (std::uintmax_t cortado : {std::uintmax_t{0}, tamanho - 10}) {
    SCOPED_TRACE(cortado);
    std::filesystem::resize_file(marco, cortado);
    std::vector<LONGLONG> saldos;
    // March is the last month asked for, so January's amounts have to be cleared as well.
    EXPECT_EQ(Busca(kJaneiro, 3, 12, 0, &saldos), static_cast<HRESULT>(0x80043F66));
    EXPECT_EQ(saldos, (std::vector<LONGLONG>{0, 0, 0})) << "no partial sums";
  }
}

TEST_F(GerencialRealizadoTest, EmpresaSemPastaContabilFalhaSemCriarNada) {
  ASSERT_TRUE(familia_.TiraPasta("CN"));
  std::vector<LONGLONG> saldos;
  EXPECT_EQ(Busca(kJaneiro, 1, 12, 0, &saldos), kErroDiretorioEmpresa);
  // With no folder, a month file's path would be relative to the current directory, so that is
  // where stray files are looked for. rfind from position 0 gives 0 just for names that begin with
  // the prefix.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::current_path()))
    EXPECT_NE(e.path().filename().string().rfind("CNL", 0), 0u) << e.path();
}

TEST_F(GerencialRealizadoTest, QuantidadeDeMesesVerificada) {
  std::vector<LONGLONG> saldos;
  EXPECT_EQ(Busca(kJaneiro, -1, 12, 0, &saldos), E_INVALIDARG);
  EXPECT_EQ(Busca(0xFFFF, 2, 12, 0, &saldos), E_INVALIDARG) << "past the last month number";
  EXPECT_EQ(Busca(0, 1, 12, 0, &saldos), E_INVALIDARG) << "month 0 is no month";
  EXPECT_EQ(Busca(0xFFFF, 1, 12, 0, &saldos), S_OK);
  // The vector is empty here and its data pointer may be null, which is allowed because the
  // pointer is checked only for a count above 0.
  EXPECT_EQ(Busca(kJaneiro, 0, 12, 0, &saldos), S_OK);
  CGerencialRealizado g;
  ASSERT_EQ(g.Inicializa("TESTE", 1, 7, 0), S_OK);
  EXPECT_EQ(g.BuscaSaldoMensal(kJaneiro, 1, 12, 0, nullptr), E_POINTER);
}

TEST_F(GerencialRealizadoTest, FalhasDosPlanosVoltamComSaldosZerados) {
  GravaMovimento();
  // With a method name the fault is set by name and slot is not used; with a null metodo it is set
  // by slot number.
  struct Falha {
    const char* componente;
    const char* metodo;
    int slot;
    ULONG conta;
    ULONG gerencial;
  };
  // Each row uses accounts that reach the faulty call. Both charts are opened even without a
  // managerial account, but the managerial one is read only when an account is given, hence the 2.
  // The slot faults use title 11, since ConjuntoDaConta lists sub-accounts only for titles.
  const Falha falhas[] = {
      {"accounting_chart", "Inicializa", -1, 12, 0},
      {"managerial_chart", "Inicializa", -1, 12, 0},
      {"accounting_chart", "Le", -1, 12, 0},
      {"managerial_chart", "Le", -1, 12, 2},
      {"accounting_chart", nullptr, 14, 11, 0},
      {"accounting_chart", nullptr, 15, 11, 0},
  };
  for (const Falha& f : falhas) {
    if (f.metodo) {
      FaultPlan::Instance().FailMethod(f.componente, f.metodo, E_ACCESSDENIED, 1);
    } else {
      FaultPlan::Instance().FailSlot(f.componente, f.slot, E_ACCESSDENIED, 1);
    }
    std::vector<LONGLONG> saldos;
    // The chart's own code has to come back unchanged, not replaced by a general failure.
    EXPECT_EQ(Busca(kJaneiro, 3, f.conta, f.gerencial, &saldos), E_ACCESSDENIED) << f.componente << f.slot;
    EXPECT_EQ(saldos, (std::vector<LONGLONG>{0, 0, 0}));
  }
}

}  // namespace

namespace {

// Cash budgets, on the small company's financial documents: a receivable of
// 1000.00 on account 12 (credit side; managerial 2: 600, 3: 400) settled on
// 10 February; a payable of 500.00 on account 23 (debit side) settled on
// 5 February with 510.00 of which 10.00 interest; a treasury entry of 200.00
// out of account 5 on 20 January, split to 22 (debit side, so reversed) and
// managerial 3.
TEST_F(GerencialRealizadoTest, OrcamentoDeCaixaPelasBaixasDoFinanceiro) {
  GravaMovimento();  // the accounting files do not count for cash budgets
  // The 1000.00 receivable is a credit, so February shows -10000000. The payable counts 510.00
  // less 10.00 interest, which is 5000000. Title 21 takes in accounts 22 and 23, so it shows the
  // treasury entry in January and the payable in February.
  const Caso casos[] = {
      {"a receivable settled in February", 12, 0, {0, -10000000, 0}},
      {"a payable less its interest", 23, 0, {0, 5000000, 0}},
      {"a treasury entry, reversed", 22, 0, {-2000000, 0, 0}},
      {"a title", 21, 0, {-2000000, 5000000, 0}},
      {"a managerial account", 12, 2, {0, -6000000, 0}},
      {"a managerial title", 12, 1, {0, -10000000, 0}},
      {"an account without documents", 13, 0, {0, 0, 0}},
  };
  for (const Caso& c : casos) {
    std::vector<LONGLONG> saldos;
    // The closing 1 selects the cash kind; Busca otherwise uses 0.
    EXPECT_EQ(Busca(kJaneiro, 3, c.conta, c.gerencial, &saldos, 1), S_OK) << c.caso;
    EXPECT_EQ(saldos, c.saldos) << c.caso;
  }
  std::vector<LONGLONG> saldos;
  // Account 22 has only the entry of 20 January, so a query for February alone must give 0.
  EXPECT_EQ(Busca(kFevereiro, 1, 22, 0, &saldos, 1), S_OK);
  EXPECT_EQ(saldos, std::vector<LONGLONG>{0}) << "entries of months outside the range";
}

TEST_F(GerencialRealizadoTest, OrcamentoDeCaixaDevolveAsFalhasDoFinanceiro) {
  FaultPlan::Instance().FailSlot("chart", 3, E_ACCESSDENIED, 1);
  std::vector<LONGLONG> saldos;
  // The failure starts in the financial data, and its code must pass through BuscaSaldoMensal
  // unchanged with the amounts left at 0.
  EXPECT_EQ(Busca(kJaneiro, 3, 12, 0, &saldos, 1), E_ACCESSDENIED);
  EXPECT_EQ(saldos, (std::vector<LONGLONG>{0, 0, 0}));
}

}  // namespace
