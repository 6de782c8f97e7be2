/*
 * Tests CSaldo against a small company whose servers and month files are set up by the fixture. A
 * test usually writes entries, fills a block with Bloco, runs it through Calcula and compares the
 * amounts as a Saldos value. Other tests inject faults, take away a folder or a month file, or
 * replace the opening-balance server, to check which result comes back and that the block is
 * zeroed. Amounts are in ten-thousandths, so 1000000 stands for 100.00.
 */
#include "reports/saldo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "family/fault_plan.h"
#include "foundation/dates/mes_ano.h"
#include "platform/bstr.h"
#include "platform/com/atl_object.h"
#include "platform/path_map.h"
#include "platform/text_encoding.h"
#include "reports/contexto_relatorio.h"
#include "server/business/contexto_objeto.h"
#include "server/business/familia_teste.h"
#include "server/entries/lancamentos_teste.h"
#include "server/files/cy_empacotado.h"

namespace {

using vq::family::FaultPlan;
using vqteste::Lancamento;

const WORD kJaneiro = MesAnoComoMA(1, 2025);
const WORD kFevereiro = MesAnoComoMA(2, 2025);
const WORD kMarco = MesAnoComoMA(3, 2025);
WORD Dia(WORD dia, WORD mes, WORD ano = 2025) { return DiaMesAnoComoDMA(dia, mes, ano); }

// The small company with accounts above 65535 and two more opening balances
// of account 12: a debit of 40.00 on branch 1, a credit of 10.00 on branch 2.
vq::family::CompanyFixture Empresa() {
  vq::family::CompanyFixture f = vqteste::EmpresaContasAltas();
  // The fields are account, branch, debit and credit. Together the two records give account 12 an
  // opening balance of 400000 - 100000 = 300000 for a user who sees both branches.
  f.opening_balances.push_back({12, 1, 400000, 0});
  f.opening_balances.push_back({12, 2, 0, 100000});
  return f;
}

// An opening-balance server whose list has one record (a debit of 40.00 of
// account 12, branch 1) and whose end leaves the caller's record as it was.
class CSaldoInicialSemLimpeza : public CComObjectRootEx<CComMultiThreadModel>,
                                public CComCoClass<CSaldoInicialSemLimpeza, &CLSID_VQCN_SaldoInicial>,
                                public IVQCN_SaldoInicial {
 public:
  BEGIN_COM_MAP(CSaldoInicialSemLimpeza)
  COM_INTERFACE_ENTRY(IVQCN_SaldoInicial)
  END_COM_MAP()

  HRESULT Inicializa(BSTR) override { return S_OK; }
  HRESULT Prepara() override { return S_OK; }
  HRESULT Finaliza() override { return S_OK; }
  HRESULT LeSaldo(LONG lRegistro, _SALDO_INICIALPS* pSaldo) override {
    // Past its only record the server returns S_FALSE without touching pSaldo, so a caller that
    // reused its record would still find the 40.00 in it.
    if (lRegistro != 1) return S_FALSE;
    PoeCy(&pSaldo->vDebito, 400000);
    pSaldo->iConta = 12;
    pSaldo->iFilial = 1;
    return S_OK;
  }
};

class SaldoTest : public ::testing::Test {
 protected:
  // arquivos_ is built from a folder that familia_ supplies, so familia_ has to stay declared
  // before arquivos_.
  explicit SaldoTest(std::initializer_list<vqteste::Substituto> substitutos = {})
      : familia_(Empresa(), substitutos), arquivos_(familia_.PastaContabil()) {}

  // A setup error is checked here because a fatal assertion cannot be used in a constructor.
  void SetUp() override { ASSERT_EQ(familia_.erro(), ""); }

  // January: 100 from 12 to 4 on the 5th, 30 from 13 to 12 on the 10th.
  // February: 50 from 4 to 12 on the 15th (branch 2), 11 from 70000 to 4,
  // 3 from 4464 to 4. March: 7 from 12 to 4 on the 20th, 9 from 12 to 4 on
  // the 25th (deleted).
  void GravaMovimento() {
    arquivos_.GravaLancamentos(kJaneiro, {Lancamento(12, 4, 1000000, 5), Lancamento(13, 12, 300000, 10)});
    // 70000 - 65536 = 4464, so an account number cut to 16 bits would mix the 11.00 of account
    // 70000 with the 3.00 of account 4464.
    arquivos_.GravaLancamentos(kFevereiro, {Lancamento(4, 12, 500000, 15, 2), Lancamento(70000, 4, 110000, 1),
                                            Lancamento(4464, 4, 30000, 1)});
    arquivos_.GravaLancamentos(kMarco, {Lancamento(12, 4, 70000, 20), Lancamento(12, 4, 90000, 25, 1, 1)});
  }

  // Each call builds its own context and CSaldo, so no walk state passes from one case to the
  // next. The context is declared first and therefore outlives the CSaldo that points to it.
  HRESULT Calcula(SALDOS_CONTA* s, USHORT usuario = 1) {
    CContextoRelatorio contexto;
    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252("TESTE"));
    EXPECT_EQ(contexto.Inicializa(empresa.get(), usuario, 7, 0), S_OK);
    CSaldo saldo;
    saldo.SetContexto(&contexto);
    return saldo.CalculaSaldos(s);
  }

  static SALDOS_CONTA Bloco(ULONG conta, WORD leitura, WORD inicial, WORD final, WORD mes = kJaneiro) {
    SALDOS_CONTA s;
    s.iConta = conta;
    s.iDiaLeitura = leitura;
    s.iDiaInicial = inicial;
    s.iDiaFinal = final;
    s.iMesAnoInicial = mes;
    return s;
  }

  vqteste::FamiliaTeste familia_;
  vqteste::ArquivosLancamentos arquivos_;
};

// Opening balance, then the debits and the credits of the first three months.
struct Saldos {
  LONGLONG anterior;
  std::vector<LONGLONG> debitos;
  std::vector<LONGLONG> creditos;
  bool operator==(const Saldos&) const = default;
};

// Found by GoogleTest through overload lookup, so a failed comparison prints the amounts instead
// of raw bytes.
void PrintTo(const Saldos& s, std::ostream* os) {
  *os << "{" << s.anterior << ", D";
  for (LONGLONG d : s.debitos) *os << " " << d;
  *os << ", C";
  for (LONGLONG c : s.creditos) *os << " " << c;
  *os << "}";
}

// meses must not exceed 12, the length of the runs in the block.
Saldos Le(const SALDOS_CONTA& s, int meses = 3) {
  Saldos r{s.vSaldoAnterior.int64, {}, {}};
  for (int i = 0; i < meses; ++i) {
    r.debitos.push_back(s.vDebito[i].int64);
    r.creditos.push_back(s.vCredito[i].int64);
  }
  return r;
}

struct Caso {
  const char* caso;
  SALDOS_CONTA bloco;
  USHORT usuario;
  Saldos saldos;
};

// For account 12 the debits are 100.00 in January and 7.00 in March, the credits 30.00 in January
// and 50.00 in February; the deleted 9.00 appears in no total. Moving the first day to February
// turns January into opening balance, 300000 + 1000000 - 300000, and leaves element 0 at zero.
// User 2 loses both branch 2 amounts: the opening credit of 10.00 and the February credit of
// 50.00.
TEST_F(SaldoTest, SaldoAnteriorEMovimentoDoMes) {
  GravaMovimento();
  const WORD d1 = Dia(1, 1), fim = Dia(31, 3);
  const Caso casos[] = {
      {"an analytic account; opening balances of both branches", SaldoTest::Bloco(12, d1, d1, fim), 1,
       {400000 - 100000, {1000000, 0, 70000}, {300000, 500000, 0}}},
      {"entries before the first day go to the opening balance", SaldoTest::Bloco(12, d1, Dia(1, 2), fim), 1,
       {300000 + 1000000 - 300000, {0, 0, 70000}, {0, 500000, 0}}},
      {"entries after the last day are left out", SaldoTest::Bloco(12, d1, d1, Dia(15, 3)), 1,
       {300000, {1000000, 0, 0}, {300000, 500000, 0}}},
      {"a transfer within a title is a debit and a credit of it", SaldoTest::Bloco(11, d1, d1, fim), 1,
       {300000, {1000000 + 300000, 0, 70000}, {300000, 500000, 0}}},
      {"a sub-account above 65535 keeps its number", SaldoTest::Bloco(30, d1, d1, fim), 1,
       {0, {0, 110000, 0}, {0, 0, 0}}},
      {"the user's branches: entries and opening balances", SaldoTest::Bloco(12, d1, d1, fim), 2,
       {400000, {1000000, 0, 70000}, {300000, 0, 0}}},
  };
  for (const Caso& c : casos) {
    // Calcula writes its results into the block, so each case works on a copy.
    SALDOS_CONTA s = c.bloco;
    EXPECT_EQ(Calcula(&s, c.usuario), S_OK) << c.caso;
    EXPECT_EQ(Le(s), c.saldos) << c.caso;
  }
}

TEST_F(SaldoTest, MesesForaDosDozeNaoSaoEscritos) {
  GravaMovimento();
  arquivos_.GravaLancamentos(MesAnoComoMA(1, 2026), {Lancamento(12, 4, 20000, 3)});
  arquivos_.GravaLancamentos(MesAnoComoMA(2, 2026), {Lancamento(12, 4, 40000, 3)});
  // Element 0 is February: January's entries are in the period but have no element.
  SALDOS_CONTA s = SaldoTest::Bloco(12, Dia(1, 1), Dia(1, 1), Dia(28, 2, 2026), kFevereiro);
  ASSERT_EQ(Calcula(&s), S_OK);
  // January's 100.00 and 30.00 are not before the first day either, so they do not reach the
  // opening balance, which stays at 300000. Element 11 is January 2026; February 2026 would be
  // element 12, one past the end.
  Saldos esperado{300000, std::vector<LONGLONG>(12, 0), std::vector<LONGLONG>(12, 0)};
  esperado.creditos[0] = 500000;
  esperado.debitos[1] = 70000;
  esperado.debitos[11] = 20000;
  EXPECT_EQ(Le(s, 12), esperado) << "January 2025 and February 2026 fall outside the twelve months";
}

TEST_F(SaldoTest, FalhasVoltamComOBlocoZerado) {
  GravaMovimento();
  // A fault is chosen by method name, or by slot when metodo is null; slot is -1 where it is not
  // used.
  struct Falha {
    const char* componente;
    const char* metodo;
    int slot;
  };
  const Falha falhas[] = {
      {"accounting_chart", "Inicializa", -1}, {"accounting_chart", "CriaServidor", -1},
      {"accounting_chart", "Le", -1},         {"accounting_chart", nullptr, 13},
      {"opening_balance", nullptr, 3},        {"opening_balance", nullptr, 26},
  };
  for (const Falha& f : falhas) {
    if (f.metodo) {
      FaultPlan::Instance().FailMethod(f.componente, f.metodo, E_ACCESSDENIED, 1);
    } else {
      FaultPlan::Instance().FailSlot(f.componente, f.slot, E_ACCESSDENIED, 1);
    }
    SALDOS_CONTA s = SaldoTest::Bloco(12, Dia(1, 1), Dia(1, 1), Dia(31, 3));
    EXPECT_EQ(Calcula(&s), E_ACCESSDENIED) << f.componente << " " << (f.metodo ? f.metodo : "") << f.slot;
    // The opening-balance faults strike after the entries have been summed, so zeros here also
    // show that partial sums stay out of the caller's block.
    EXPECT_EQ(Le(s), (Saldos{0, {0, 0, 0}, {0, 0, 0}}));
  }
}

TEST_F(SaldoTest, ArquivoDoMesQueNaoAbreFalha) {
  GravaMovimento();
  vq::platform::SetTimeSource(std::make_shared<vq::platform::ManualTimeSource>());  // the open's retries
  // Puts the time source back on every way out, including the early return of a failed ASSERT.
  struct Relogio {
    ~Relogio() { vq::platform::SetTimeSource(nullptr); }
  } relogio;
  std::string host;
  ASSERT_EQ(vq::platform::MapPath(arquivos_.Caminho(kPrefixoLancamentos, kMarco), &host), ERROR_SUCCESS);
  // A directory under the month file's name keeps the name present but makes it impossible to open
  // as a file, which differs from a month that has no file.
  std::filesystem::remove(host);
  std::filesystem::create_directory(host);
  SALDOS_CONTA s = SaldoTest::Bloco(12, Dia(1, 1), Dia(1, 1), Dia(31, 3));
  const HRESULT hr = Calcula(&s);
  // Only the upper half is compared: the failure bit and the interface facility. The low 16 bits,
  // which hold the specific code, are left open.
  EXPECT_EQ(static_cast<DWORD>(hr) & 0xFFFF0000u, 0x80040000u) << std::hex << hr;
  EXPECT_EQ(Le(s), (Saldos{0, {0, 0, 0}, {0, 0, 0}}));
}

// Covers both ways of not being ready: no context at all, then a context on which Inicializa was
// never called.
TEST_F(SaldoTest, SemContextoProntoNaoCalcula) {
  CSaldo saldo;
  SALDOS_CONTA s = SaldoTest::Bloco(12, Dia(1, 1), Dia(1, 1), Dia(31, 3));
  EXPECT_EQ(saldo.CalculaSaldos(&s), E_UNEXPECTED);
  CContextoRelatorio contexto;
  saldo.SetContexto(&contexto);
  EXPECT_EQ(saldo.CalculaSaldos(&s), E_UNEXPECTED);
}

// The last element of each array is set beforehand, so a fill that stopped short would show. The
// daily call also has the chart opening fail, which proves that the zeroing does not depend on it.
TEST_F(SaldoTest, PeriodoEDiariosSoZeram) {
  CContextoRelatorio contexto;
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252("TESTE"));
  ASSERT_EQ(contexto.Inicializa(empresa.get(), 1, 7, 0), S_OK);
  CSaldo saldo;
  saldo.SetContexto(&contexto);
  SALDOS_PERIODO periodo;
  periodo.vValores[4].int64 = 5;
  EXPECT_EQ(saldo.CalculaSaldoPeriodo(&periodo), S_OK);
  EXPECT_EQ(periodo.vValores[4].int64, 0);
  SALDOS_DIARIOS diarios;
  diarios.vCredito[30].int64 = 5;
  FaultPlan::Instance().FailMethod("accounting_chart", "Inicializa", E_ACCESSDENIED, 1);
  EXPECT_EQ(saldo.CalculaSaldosDiarios(&diarios), E_ACCESSDENIED);
  EXPECT_EQ(diarios.vCredito[30].int64, 0);
}

TEST_F(SaldoTest, EmpresaSemPastaContabilFalha) {
  // Has to come before Calcula, whose context is initialised afresh and then finds no accounting
  // folder.
  ASSERT_TRUE(familia_.TiraPasta("CN"));
  SALDOS_CONTA s = SaldoTest::Bloco(12, Dia(1, 1), Dia(1, 1), Dia(31, 3));
  EXPECT_EQ(Calcula(&s), kErroDiretorioEmpresa);
  EXPECT_EQ(Le(s), (Saldos{0, {0, 0, 0}, {0, 0, 0}}));
}

class SemSaldoInicialTest : public SaldoTest {
 protected:
  SemSaldoInicialTest() : SaldoTest({vqteste::SemServidor(CLSID_VQCN_SaldoInicial)}) {}
};

// The error from creating the opening-balance server must come back unchanged. No entries are
// written, so the walk has nothing to add before that point.
TEST_F(SemSaldoInicialTest, ACriacaoVolta) {
  SALDOS_CONTA s = SaldoTest::Bloco(12, Dia(1, 1), Dia(1, 1), Dia(31, 3));
  EXPECT_EQ(Calcula(&s), CO_E_SERVER_EXEC_FAILURE);
}

class SaldoInicialSemLimpezaTest : public SaldoTest {
 protected:
  SaldoInicialSemLimpezaTest()
      : SaldoTest({vqteste::Substituto{&CLSID_VQCN_SaldoInicial, &CSaldoInicialSemLimpeza::CreateInstance}}) {}
};

// The first read adds 400000; the second returns S_FALSE and leaves its record as passed in.
// Because CalculaSaldos zeroes the record for each read, the total stays at 400000; a reused
// record would make it 800000.
TEST_F(SaldoInicialSemLimpezaTest, UltimoRegistroNaoContaDuasVezes) {
  SALDOS_CONTA s = SaldoTest::Bloco(12, Dia(1, 1), Dia(1, 1), Dia(31, 3));
  ASSERT_EQ(Calcula(&s), S_OK);
  EXPECT_EQ(s.vSaldoAnterior.int64, 400000);
}

}  // namespace
