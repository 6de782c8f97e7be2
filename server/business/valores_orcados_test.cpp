/*
 * Runs CValoresOrcados against a budget written line by line into a test company, with in-memory
 * family servers behind it. The fixture opens the maintenance object, Linha stores a budget line
 * with its monthly values, and Busca or Valor asks for answers. The tests cover selection by
 * account, branch and month, percentages of base lines and of realised balances, cycles, and the
 * failures that end a call. Fault injection and the call log show which server calls were made and
 * how their failures travel.
 */
#include "server/business/valores_orcados.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "family/call_log.h"
#include "family/fault_plan.h"
#include "foundation/dates/mes_ano.h"
#include "server/business/familia_teste.h"
#include "server/entries/lancamentos_teste.h"
#include "server/files/cy_empacotado.h"

namespace {

using vq::family::CallLog;
using vq::family::FaultPlan;

// The line selection compares month words only for equality, so the tests need these to differ,
// not to be in order.
const WORD kMes = MesAnoComoMA(3, 2025);
const WORD kMesSeguinte = static_cast<WORD>(kMes + 1);
const WORD kMesAnterior = static_cast<WORD>(kMes - 1);

struct Mes {
  WORD mesAno;
  LONGLONG valor;  // ten-thousandths
};

class ValoresOrcadosTest : public ::testing::Test {
 protected:
  // Derived fixtures use these parameters to replace a server or to supply another company; both
  // must be settled before SetUp opens the budget.
  explicit ValoresOrcadosTest(std::initializer_list<vqteste::Substituto> substitutos = {},
                              const vq::family::CompanyFixture& empresa = vqteste::EmpresaContasAltas())
      : familia_(empresa, substitutos) {}

  void SetUp() override {
    ASSERT_EQ(familia_.erro(), "");
    Abre(0);
  }

  // Replaces the maintenance object, so a test that needs another budget type calls this before
  // writing its lines.
  void Abre(BYTE tipo) {
    orc_ = std::make_unique<CBaseOrManutencao>();
    orc_->SetBuscaPermissoes([](const CBase&, TabelaPermissoesFilial& t) {
      // Marks every branch as visible, so that permissions do not influence the sums.
      t.fill(1);
      return S_OK;
    });
    ASSERT_EQ(orc_->Inicializa(std::string_view("TESTE"), 1, 7, tipo), S_OK);
  }

  // A budget line with its run of monthly values.
  void Linha(USHORT filial, ULONG contabil, ULONG gerencial, std::vector<Mes> meses, ULONG percentualSaldo = 0,
             ULONG baseContabil = 0, ULONG baseGerencial = 0, USHORT baseFilial = 0) {
    std::vector<_OR_DATA_VALORESPS> valores;
    for (const Mes& m : meses) {
      _OR_DATA_VALORESPS v{};
      PoeCy(&v.vValor, m.valor);
      v.iMesAno = m.mesAno;
      valores.push_back(v);
    }
    LONG inicio = 0;
    // The run of values is stored first, because the line record needs the start position that
    // GravaLista returns.
    ASSERT_EQ(orc_->GravaLista(0, 0, static_cast<SHORT>(valores.size()), valores.data(), &inicio), S_OK);
    _OR_MANUTENCAOPS l{};
    l.chave = {filial, contabil, gerencial};
    l.chaveOrcamento = {baseFilial, baseContabil, baseGerencial};
    l.ipPercentualctContabil = percentualSaldo;
    l.ipMesAnoValor = static_cast<ULONG>(inicio);
    l.iQuantidadeMAV = static_cast<BYTE>(valores.size());
    LONG registro = 0;
    ASSERT_EQ(orc_->Grava(0, l, 0, &registro), S_OK);
  }

  // The defaults leave the managerial account and the branch at 0, which means no narrowing by
  // either.
  static _REG_ORC Pedido(ULONG contabil, ULONG gerencial = 0, USHORT filial = 0, WORD mes = kMes) {
    _REG_ORC p{};
    p.iContaContabil = contabil;
    p.iContaGerencial = gerencial;
    p.iFilial = filial;
    p.iMesAno = mes;
    return p;
  }

  HRESULT Busca(const std::vector<_REG_ORC>& pedidos, std::vector<_REG_ORC>* respostas) {
    respostas->assign(pedidos.size(), _REG_ORC{});
    // The marker 0xEE differs from both flags an answer can carry, 0 and 1, so an answer that was
    // never written can be recognised.
    for (_REG_ORC& r : *respostas) r.cExiste = 0xEE;  // untouched
    // A new object for each call, since CValoresOrcados serves a single one.
    return CValoresOrcados(*orc_).Busca(static_cast<LONG>(pedidos.size()), pedidos.data(), respostas->data());
  }

  // {value in ten-thousandths, cExiste}, or nothing when the call failed.
  std::optional<std::pair<LONGLONG, int>> Valor(const _REG_ORC& pedido) {
    std::vector<_REG_ORC> r;
    // Keeps a failed call apart from a successful answer of 0 with cExiste 0.
    if (Busca({pedido}, &r) != S_OK) return std::nullopt;
    const CY v = CyEm(&r[0].vValor);
    return std::make_pair(v.int64, static_cast<int>(r[0].cExiste));
  }

  void FiliaisAtivas(std::set<USHORT> filiais) {
    _OR_FILIAIS_ATIVAS ativas{};
    for (USHORT f : filiais) ativas.iFilial[f] = 1;
    ASSERT_EQ(orc_->SetFiliaisAtivas(ativas), S_OK);
  }

  // Declared before orc_, so the maintenance object is destroyed while the test family still
  // exists.
  vqteste::FamiliaTeste familia_;
  std::unique_ptr<CBaseOrManutencao> orc_;
};

struct Caso {
  const char* caso;
  _REG_ORC pedido;
  LONGLONG valor;
  int existe;
};

// Account 12 totals 1000.00 + 250.50 = 1250.50 over both branches. Title 11 has no line and adds
// the 100.00 of account 13, giving 1350.50; title 10 reaches the same lines through 11.
TEST_F(ValoresOrcadosTest, ContasFiliaisEMeses) {
  Linha(1, 12, 2, {{kMes, 10000000}, {kMesSeguinte, 10000}});      // 1000.00
  Linha(2, 12, 3, {{kMesAnterior, 10000}, {kMes, 2505000}});       // 250.50
  Linha(1, 13, 2, {{kMes, 1000000}});                          // 100.00
  Linha(1, 21, 0, {{kMes, 770000}});                           // a title with a line of its own
  Linha(1, 22, 0, {{kMes, 50000}});
  Linha(1, 70000, 0, {{kMes, 1000000}});
  // Guards against account numbers cut to 16 bits: title 30 must answer the 100.00 of account
  // 70000, not the 7.00 stored here.
  Linha(1, 4464, 0, {{kMes, 70000}});                          // 70000's low 16 bits
  Linha(1, 23, 70002, {{kMes, 90000}});
  const Caso casos[] = {
      {"every branch without an active-branch table", Pedido(12), 12505000, 1},
      {"one branch", Pedido(12, 0, 2), 2505000, 1},
      {"a month no run holds", Pedido(12, 0, 0, kMes + 2), 0, 0},
      {"a managerial account", Pedido(12, 2), 10000000, 1},
      {"a managerial title stands for its accounts", Pedido(12, 1), 12505000, 1},
      {"a title without lines of its own", Pedido(11), 13505000, 1},
      {"a title of titles", Pedido(10), 13505000, 1},
      {"a title with a line of its own is not widened", Pedido(21), 770000, 1},
      {"a sub-account above 65535 keeps its number", Pedido(30), 1000000, 1},
      {"the account of the low 16 bits is another account", Pedido(4464), 70000, 1},
      {"a managerial sub-account above 65535", Pedido(23, 1), 90000, 1},
      {"an account without lines", Pedido(4), 0, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Valor(c.pedido), std::make_optional(std::make_pair(c.valor, c.existe))) << c.caso;
  }
}

TEST_F(ValoresOrcadosTest, FiliaisAtivasDeixamDeFora) {
  Linha(1, 12, 2, {{kMes, 10000000}});
  Linha(2, 12, 3, {{kMes, 2505000}});
  // Branch 2 drops out of the total, leaving 1000.00 of the 1250.50.
  FiliaisAtivas({1});
  EXPECT_EQ(Valor(Pedido(12)), std::make_optional(std::make_pair(LONGLONG{10000000}, 1)));
  EXPECT_EQ(Valor(Pedido(12, 0, 2)), std::make_optional(std::make_pair(LONGLONG{2505000}, 1)))
      << "a branch asked for counts though it is not active";
  FiliaisAtivas({});
  EXPECT_EQ(Valor(Pedido(12)), std::make_optional(std::make_pair(LONGLONG{12505000}, 1)))
      << "a table that marks no branch does not narrow the lines";
}

TEST_F(ValoresOrcadosTest, PercentuaisDeLinhasBase) {
  Linha(1, 4, 0, {{kMes, 3333300}});                     // 333.33
  Linha(1, 5, 0, {{kMes, 100000}}, 0, 4);                // 10 % of account 4
  // Starts from the rounded 33.33 of account 5, so it also shows that each level of a chain is
  // rounded by itself.
  Linha(1, 22, 0, {{kMes, 500000}}, 0, 5);               // 50 % of account 5
  // The base account does have a value for kMes, but this line has no percentage for it, so the
  // answer is 0 with cExiste 0.
  Linha(1, 23, 0, {{kMesSeguinte, 500000}}, 0, 4);           // no value for the month
  const Caso casos[] = {
      {"333.33 x 10 % = 33.333", Pedido(5), 333300, 1},
      {"a base line that is itself a percentage: 33.33 x 50 % = 16.665, below it as a double", Pedido(22), 166600, 1},
      {"no value for the month adds nothing", Pedido(23), 0, 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Valor(c.pedido), std::make_optional(std::make_pair(c.valor, c.existe))) << c.caso;
  }
}

// Account 4 leads to 5 and 5 back to 4. The base keys leave branch and managerial account at 0
// like the request itself, so the second visit to 4 matches the first in all four fields.
TEST_F(ValoresOrcadosTest, LinhasBaseEmCicloSaoErro) {
  Linha(1, 4, 0, {{kMes, 100000}}, 0, 5);
  Linha(1, 5, 0, {{kMes, 100000}}, 0, 4);
  Linha(1, 12, 0, {{kMes, 100000}}, 0, 12);
  Linha(1, 13, 0, {{kMes, 100000}});
  std::vector<_REG_ORC> r;
  // Account 13 is asked first to show that an answer given before the failure survives it.
  EXPECT_EQ(Busca({Pedido(13), Pedido(4)}, &r), kErroLinhasBaseCirculares);
  EXPECT_EQ(+r[0].cExiste, 1) << "earlier answers are written";
  EXPECT_EQ(+r[1].cExiste, 0xEE);
  EXPECT_EQ(Busca({Pedido(12)}, &r), kErroLinhasBaseCirculares) << "a line based on itself";
}

// Account 12 opens with a credit of 1000.00 on branch 1.
vq::family::CompanyFixture EmpresaComSaldoInicial() {
  vq::family::CompanyFixture f = vqteste::EmpresaContasAltas();
  f.opening_balances.push_back({12, 1, 0, 10000000});
  return f;
}

class SaldoRealizadoTest : public ValoresOrcadosTest {
 protected:
  SaldoRealizadoTest() : ValoresOrcadosTest({}, EmpresaComSaldoInicial()) {}
};

TEST_F(SaldoRealizadoTest, PercentualDoSaldoRealizadoNoOrcamentoPorCompetencia) {
  // With a credit of 234.56 in the month the balance is -1234.56.
  vqteste::ArquivosLancamentos arquivos(familia_.PastaContabil());
  // Adds 234.56 to the opening credit of 1000.00, which makes the balance -1234.56; 10 % of it
  // rounds to -123.46.
  arquivos.GravaLancamentos(kMes, {vqteste::Lancamento(4, 12, 2345600, 10)});
  Linha(1, 12, 0, {{kMes, 100000}}, 1);  // 10 % of the realised balance
  // Drops the calls recorded while the budget was being prepared, so the counts below belong to
  // this one request.
  CallLog::Instance().Clear();
  // -1234.56 x 10 % = -123.456
  EXPECT_EQ(Valor(Pedido(12)), std::make_optional(std::make_pair(LONGLONG{-1234600}, 1)));
  EXPECT_EQ(CallLog::Instance().Count("accounting_parameters", 28), 1u);
  EXPECT_EQ(CallLog::Instance().Count("realised_balance", 4), 1u);
  EXPECT_EQ(CallLog::Instance().Count("realised_balance", 13), 1u);
  // The server is opened, asked and closed once each, although both the end of Busca and the
  // destructor call Finaliza.
  EXPECT_EQ(CallLog::Instance().Count("realised_balance", 39), 1u);
  bool ultimoDia = false;
  for (const auto& c : CallLog::Instance().Records())
    if (c.component == "realised_balance" && c.slot == 13)
      ultimoDia = c.arguments.find("day=" + std::to_string(MAcomoDMA(31, kMes))) != std::string::npos;
  EXPECT_TRUE(ultimoDia) << "the balance is taken at the month's last day";
}

TEST_F(ValoresOrcadosTest, PercentualDoSaldoNoOrcamentoDeCaixaSomaZero) {
  // Type 1 is the cash budget; the lines below must be written after this, into the new object.
  Abre(1);
  Linha(1, 12, 0, {{kMes, 100000}}, 1);
  Linha(1, 13, 0, {{kMes, 1000000}});
  CallLog::Instance().Clear();
  EXPECT_EQ(Valor(Pedido(12)), std::make_optional(std::make_pair(LONGLONG{0}, 1)));
  // Title 11 adds 0 from account 12 and 100.00 from account 13.
  EXPECT_EQ(Valor(Pedido(11)), std::make_optional(std::make_pair(LONGLONG{1000000}, 1)));
  EXPECT_EQ(CallLog::Instance().Count("realised_balance", 4), 0u);
  EXPECT_EQ(CallLog::Instance().Count("accounting_parameters", 21), 0u);
  // Two calls to Valor, each with its own object, read the branch parameters once each.
  EXPECT_EQ(CallLog::Instance().Count("branch", 14), 2u) << "the period words of a cash budget";
}

TEST_F(ValoresOrcadosTest, FalhaDoSaldoRealizadoEncerraAChamada) {
  Linha(1, 12, 0, {{kMes, 100000}}, 1);
  Linha(1, 13, 0, {{kMes, 1000000}});
  FaultPlan::Instance().FailSlot("realised_balance", 13, E_FAIL);
  std::vector<_REG_ORC> r;
  // The failing request stands in the middle: the one before it is answered, and the one after it
  // is never reached though it would succeed by itself.
  EXPECT_EQ(Busca({Pedido(13), Pedido(12), Pedido(13)}, &r), E_FAIL);
  EXPECT_EQ(+r[0].cExiste, 1);
  EXPECT_EQ(+r[1].cExiste, 0xEE);
  EXPECT_EQ(+r[2].cExiste, 0xEE);
}

TEST_F(ValoresOrcadosTest, FalhasQueEncerramAChamada) {
  Linha(1, 12, 0, {{kMes, 100000}});
  std::vector<_REG_ORC> r;
  // A successful run first, so that the failures below come from the injected faults and not from
  // the setup.
  EXPECT_EQ(Busca({Pedido(12)}, &r), S_OK);
  FaultPlan::Instance().FailMethod("accounting_chart", "Inicializa", E_ACCESSDENIED, 1);
  EXPECT_EQ(Busca({Pedido(12)}, &r), E_ACCESSDENIED);
  FaultPlan::Instance().FailMethod("managerial_chart", "Inicializa", E_ACCESSDENIED, 1);
  EXPECT_EQ(Busca({Pedido(12)}, &r), E_ACCESSDENIED);
  FaultPlan::Instance().FailMethod("accounting_chart", "Le", E_FAIL, 1);
  // Title 11 is used because account 12 has lines of its own and would be answered without reading
  // the chart.
  EXPECT_EQ(Busca({Pedido(11)}, &r), E_FAIL) << "the chart read of a title";
  FaultPlan::Instance().FailSlot("accounting_chart", 15, E_FAIL, 1);
  EXPECT_EQ(Busca({Pedido(11)}, &r), E_FAIL) << "the listing of a title";
  EXPECT_EQ(CValoresOrcados(*orc_).Busca(-1, nullptr, nullptr), E_INVALIDARG);
  // With a count of 0 the null arrays are never touched, so they are accepted.
  EXPECT_EQ(CValoresOrcados(*orc_).Busca(0, nullptr, nullptr), S_OK);
}

class SemSaldoRealizadoTest : public ValoresOrcadosTest {
 protected:
  // Replaces the realised-balance server with one that cannot be created.
  SemSaldoRealizadoTest() : ValoresOrcadosTest({vqteste::SemServidor(CLSID_VQCN_SaldoRealizado)}) {}
};

TEST_F(SemSaldoRealizadoTest, ServidorQueNaoFoiCriadoDevolveACriacao) {
  Linha(1, 12, 0, {{kMes, 100000}}, 1);
  Linha(1, 13, 0, {{kMes, 1000000}});
  EXPECT_EQ(Valor(Pedido(13)), std::make_optional(std::make_pair(LONGLONG{1000000}, 1)))
      << "plain lines do not need the server";
  std::vector<_REG_ORC> r;
  // The code is that of the creation in LeParametrosContabeis, returned only now that a line needs
  // the balance.
  EXPECT_EQ(Busca({Pedido(12)}, &r), CO_E_SERVER_EXEC_FAILURE);
}

}  // namespace
