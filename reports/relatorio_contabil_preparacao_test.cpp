// The preparation of the accounting report.
#include <gtest/gtest.h>

#include "family/call_log.h"
#include "family/company_registration.h"
#include "family/fault_plan.h"
#include "server/business/base_or_mestre.h"
#include "reports/teste_contabil.h"

namespace vq::reports::teste {
namespace {

using vq::family::CallLog;
using vq::family::FaultPlan;

// In capitals on purpose: the case that spells the same name in mixed letters expects no match.
constexpr char kQorva[] = "SOCIEDADE DE PREVIDENCIA COMPLEMENTAR DO SISTEMA QORVA";

// Runs the preparation alone and copies what it decided into members, because the report object no
// longer exists when the tests look at the results.
class PreparacaoTeste : public RelatorioContabilTeste {
 protected:
  // The report object lives only for this call, so the writer is already closed when the caller
  // counts its calls. The name passed here serves the customer check; the company whose data is
  // read is the one relatorios_ was initialised with.
  HRESULT Executa(const _OR_FILTRO_CONTABILPS& f, const std::string& nome = "Contabilidade de Teste Ltda") {
    CRelatorioContabil run(relatorios_);
    UniqueBstr arquivo = Bstr("CONabc1.tmp");
    UniqueBstr empresa = Bstr(nome);
    UniqueBstr modelo = Bstr("con.mod");
    HRESULT hr = run.Prepara(arquivo.get(), empresa.get(), modelo.get(), f);
    inverte_ = run.InverteSinal();
    nomePlano_ = run.NomePlano();
    filiais_ = run.Filiais().size();
    campo302_ = run.Campo302();
    return hr;
  }
  // Reads the record before writing it back, so only the date format changes. The fatal assertions
  // end this helper, not the calling test.
  void GravaFormatoData(BYTE formato) {
    CBaseORMestre mestre;
    ASSERT_EQ(mestre.Inicializa(kEmpresaContabil, kSupervisor, 7), S_OK);
    _OR_REG_MESTREPS registro{};
    mestre.LeMestre(&registro);
    registro.cFormatoData = formato;
    ASSERT_EQ(mestre.GravaMestre(registro), S_OK);
  }
  _OR_FILTRO_CONTABILPS UltimoFiltro() {
    _OR_FILTRO_CONTABILPS f{};
    UniqueBstr empresa = Bstr(kEmpresaContabil);
    EXPECT_EQ(relatorios_.LeFiltroContabil(empresa.get(), &f), S_OK);
    return f;
  }

  // Neither 0 nor 1, so a value that was never copied from a run cannot pass for a result.
  BYTE inverte_ = 9;
  std::string nomePlano_;
  std::size_t filiais_ = 0;
  bool campo302_ = false;
};

TEST_F(PreparacaoTeste, TheFilterIsSavedWithTheYearFormatOfTheMasterRecord) {
  struct Caso {
    BYTE formato;
    BYTE pedido;
    BYTE salvo;
  };
  // Columns are the master format, the requested flag and the saved flag. In the three cases the
  // saved flag is the opposite of the requested one, which shows that the record decides.
  for (const Caso& c : {Caso{4, 0, 1}, Caso{1, 1, 0}, Caso{0, 1, 0}}) {
    GravaFormatoData(c.formato);
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.bAno4Casas = c.pedido;
    f.Contas[0] = kCaixa;
    ASSERT_EQ(Executa(f), S_OK);
    const _OR_FILTRO_CONTABILPS salvo = UltimoFiltro();
    EXPECT_EQ(salvo.bAno4Casas, c.salvo) << int(c.formato);
    EXPECT_EQ(+salvo.Contas[0], kCaixa);
  }
}

TEST_F(PreparacaoTeste, TheCustomerCaseOfTheSignsNeedsItsNameThePlanNamedPlanoAndTheHorizontalLayout) {
  struct Caso {
    const char* nome;
    std::string empresa;
    BYTE plano;
    BYTE horizontal;
    BYTE inverte;
  };
  // Only the first row expects 0. The others each break one condition, and the prefix in the first
  // row shows that the name is found inside a longer one.
  const Caso casos[] = {
      {"all three", std::string("FUNDO ") + kQorva, 1, 1, 0},
      {"another plan", kQorva, 2, 1, 1},
      {"vertical", kQorva, 1, 0, 1},
      {"no plan", kQorva, 0, 1, 1},
      {"the name in other letters", "Sociedade de Previdencia Complementar do Sistema Qorva", 1, 1, 1},
      {"another company", "Contabilidade de Teste Ltda", 1, 1, 1},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cPlanoAlternativo = c.plano;
    f.cRelatorioHorizontal = c.horizontal;
    ASSERT_EQ(Executa(f, c.empresa), S_OK) << c.nome;
    EXPECT_EQ(inverte_, c.inverte) << c.nome;
  }
  // The last case ran with plan 1, so its name is the one still held.
  EXPECT_EQ(nomePlano_, "Plano");
}

TEST_F(PreparacaoTeste, OnlyFinancialBudgetsTouchTheFinancialModule) {
  for (BYTE tipo : {0, 1, 2, 3}) {
    // Cleared for each kind; otherwise the calls made for kind 1 or 2 would still be counted when
    // kind 3 is checked.
    CallLog::Instance().Clear();
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cTipoOrcamento = tipo;
    ASSERT_EQ(Executa(f), S_OK);
    const bool financeiro = tipo == 1 || tipo == 2;
    EXPECT_EQ(CallLog::Instance().Count("receivables_payables", 21) > 0, financeiro) << int(tipo);
  }
}

TEST_F(PreparacaoTeste, ModelFieldsAndBranches) {
  ASSERT_EQ(Executa(Filtro()), S_OK);
  EXPECT_FALSE(campo302_);
  EXPECT_EQ(filiais_, 2u);
  // Field 302 stands between two others, so the search has to look past the first field of the
  // model.
  escritor_.model_fields = {101, 302, 104};
  ASSERT_EQ(Executa(Filtro()), S_OK);
  EXPECT_TRUE(campo302_);

  // A company with no branches must still prepare: the count of 0 gives an empty list, not an
  // error.
  family::CompanyFixture semFiliais = EmpresaContabil();
  semFiliais.branches.clear();
  semFiliais.titles.clear();
  semFiliais.opening_balances.clear();
  for (family::User& u : semFiliais.users) u.branches.reset();
  ASSERT_EQ(family::RegisterCompany("SEMFIL", "C:\\VQ\\SEMFIL", semFiliais), "");
  UniqueBstr empresa = Bstr("SEMFIL");
  // Both objects move to the new company, since Executa reads the company from relatorios_ and not
  // from its name argument.
  ASSERT_EQ(contexto_.Inicializa(empresa.get(), kSupervisor, 7, 0), S_OK);
  ASSERT_EQ(relatorios_.Inicializa(empresa.get(), kSupervisor, 7, 0), S_OK);
  ASSERT_EQ(Executa(Filtro()), S_OK);
  EXPECT_EQ(filiais_, 0u);
}

// Makes one step fail at a time and checks how far the preparation got: whether the writer was
// opened and closed, and whether the new filter replaced the saved one.
TEST_F(PreparacaoTeste, AFailingStepEndsTheReportClosingTheWriterItOpened) {
  constexpr HRESULT kFalha = static_cast<HRESULT>(0x8004ABCD);
  struct Caso {
    const char* nome;
    const char* componente;
    int slot;             // -1: the method below
    const char* metodo;
    BYTE tipo;
    BYTE plano;
    bool escritorAberto;
    bool filtroSalvo;
  };
  // The last three rows fail in CarregaFiliais or ConectaPlanoDoLaco, after the writer opened and
  // the filter was saved; the rows above them fail before either happened.
  const Caso casos[] = {
      {"financial chart", "chart", 3, nullptr, 1, 0, false, false},
      {"accounting chart", "accounting_chart", -1, "Inicializa", 0, 0, false, false},
      {"chart parameters", "accounting_chart", 7, nullptr, 0, 0, false, false},
      {"managerial chart", "managerial_chart", -1, "Inicializa", 0, 0, false, false},
      {"branch connection", "branch", -1, "Inicializa", 0, 0, false, false},
      {"alternative plan", "alternative_plan", 7, nullptr, 0, 1, false, false},
      {"plan name", "alternative_plan", 9, nullptr, 0, 1, false, false},
      {"branch server", "branch", 8, nullptr, 0, 0, true, true},
      {"a branch", "branch", 9, nullptr, 0, 0, true, true},
      {"chart account count", "accounting_chart", 13, nullptr, 0, 0, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A good report first saves kReceitas as its first account. After the failing run, finding
    // kDespesas means GravaFiltro was reached, and finding kReceitas means it was not.
    _OR_FILTRO_CONTABILPS anterior = Filtro();
    anterior.Contas[0] = kReceitas;
    ASSERT_EQ(Executa(anterior), S_OK);
    escritor_.calls.clear();
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cTipoOrcamento = c.tipo;
    f.cPlanoAlternativo = c.plano;
    f.Contas[0] = kDespesas;
    if (c.slot < 0) {
      FaultPlan::Instance().FailMethod(c.componente, c.metodo, kFalha, 1);
    } else {
      FaultPlan::Instance().FailSlot(c.componente, c.slot, kFalha, 1);
    }
    EXPECT_EQ(Executa(f), kFalha);
    // Removed before UltimoFiltro reads the filter back, so that a fault not yet used up cannot
    // strike the check itself.
    FaultPlan::Instance().Clear();
    EXPECT_EQ(escritor_.CallsStartingWith("AbreRelatorio(").size(), c.escritorAberto ? 1u : 0u);
    EXPECT_EQ(escritor_.CallsStartingWith("FechaRelatorio(").size(), c.escritorAberto ? 1u : 0u);
    EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio(").empty());
    EXPECT_EQ(+UltimoFiltro().Contas[0], c.filtroSalvo ? kDespesas : kReceitas);
  }
  // A writer that cannot open is asked nothing more.
  escritor_.calls.clear();
  escritor_.open_result = 1101;
  // The writer's positive code comes back unchanged, and the single call is the attempt to open:
  // escritorAberto_ was never set, so no close follows.
  EXPECT_EQ(Executa(Filtro()), 1101);
  EXPECT_EQ(escritor_.calls.size(), 1u);
}

}  // namespace
}  // namespace vq::reports::teste
