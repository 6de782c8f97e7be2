/*
 * Exercises the COM report object inside the test process, with a recording writer in place of the
 * real one, so that both results and writer calls can be checked. ObjetoRelatorio creates the
 * object, keeps a class pointer beside the interface to reach the backend, and plugs in the writer
 * before the test body runs. The tests then call through the interface, after Inicializa where
 * they need a set-up object, and compare result codes, the filter file and the recorded calls.
 */
#include "reports/vqor_relatorio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "family/fault_plan.h"
#include "family/report_writer/recording_report_writer.h"
#include "family/report_writer/report_writer_errors.h"
#include "foundation/registry/vq_registro_util.h"
#include "reports/teste_orcamento.h"

namespace vq::reports::teste {
namespace {

class ObjetoRelatorio : public EmpresaDeRelatorio {
 protected:
  void SetUp() override {
    EmpresaDeRelatorio::SetUp();
    ASSERT_EQ(CVQOR_Relatorio::CreateInstance(nullptr, IID_IVQOR_Relatorio, reinterpret_cast<void**>(&objeto_)),
              S_OK);
    // The cast is valid because CreateInstance made the object in this process, so the interface
    // belongs to the class itself and not to a proxy. This second pointer holds no reference of
    // its own.
    relatorio_ = static_cast<CVQOR_Relatorio*>(objeto_);
    // The writer is a member of the fixture, so it is still there when TearDown releases the
    // object that uses it.
    relatorio_->GetRelatorios().SetEscritor(&escritor_);
    escritor_.model_fields = {101};
  }
  void TearDown() override {
    if (objeto_) objeto_->Release();
  }

  HRESULT Inicializa(USHORT usuario = 1) { return objeto_->Inicializa(Bstr("TESTE").get(), usuario, 7); }
  HRESULT Lista() {
    return objeto_->RelatorioOperacional(Bstr("OPR001.tmp").get(), Bstr("").get(), Bstr("m.mod").get(),
                                         Mes(1, 2025), Mes(12, 2025));
  }
  std::filesystem::path Filtro() const { return raiz_.Folder("OR") + "/ORFILTRO.DAT"; }

  IVQOR_Relatorio* objeto_ = nullptr;
  CVQOR_Relatorio* relatorio_ = nullptr;
  vq::report_writer::RecordingReportWriter escritor_;
};

TEST_F(ObjetoRelatorio, ASetUpCreatesTheFilterFileWithItsHeader) {
  ASSERT_FALSE(std::filesystem::exists(Filtro()));
  EXPECT_EQ(Inicializa(), S_OK);
  ASSERT_TRUE(std::filesystem::exists(Filtro()));
  EXPECT_EQ(std::filesystem::file_size(Filtro()), 804u);
  // A second set-up of the same object, now by cash, accepts the file that is already there.
  EXPECT_EQ(objeto_->InicializaEx(Bstr("TESTE").get(), 1, 7), S_OK);
}

TEST_F(ObjetoRelatorio, AContextThatCannotBeSetUpGives1AndNoReportRuns) {
  // Before any set-up the report methods refuse.
  EXPECT_LT(Lista(), 0);
  const HRESULT falha = MakeHresult(0x80070005);
  // Makes the context's set-up fail with access denied, which Inicializa turns into 1 and the
  // report methods give back unchanged.
  vq::family::FaultPlan::Instance().FailSlot("branch_permission", 8, falha);
  EXPECT_EQ(Inicializa(), 1);
  EXPECT_FALSE(std::filesystem::exists(Filtro()));  // the budget files were not opened
  EXPECT_EQ(Lista(), falha);
  _OR_FILTRO_CONTABILPS contabil = {};
  _OR_FILTRO_GERENCIALPS gerencial = {};
  EXPECT_EQ(objeto_->RelatorioContabil(Bstr("CON001.tmp").get(), nullptr, Bstr("m.mod").get(), contabil), falha);
  EXPECT_EQ(objeto_->RelatorioGerencial(Bstr("GER001.tmp").get(), nullptr, Bstr("m.mod").get(), gerencial), falha);
  EXPECT_EQ(objeto_->RelatorioGerencialSoOrcado(Bstr("SOR001.tmp").get(), nullptr, Bstr("m.mod").get(), gerencial),
            falha);
  // The refusal comes before the backend is reached, so not even an opening call is recorded.
  EXPECT_TRUE(escritor_.calls.empty());

  // A later set-up that succeeds makes the object usable again.
  vq::family::FaultPlan::Instance().Clear();
  EXPECT_EQ(Inicializa(), S_OK);
  EXPECT_EQ(Lista(), CBaseRelatorios::kNadaAListar);
}

TEST_F(ObjetoRelatorio, ManagerialReportsWithNothingToPrintAnswer2201) {
  ASSERT_EQ(Inicializa(), S_OK);
  _OR_FILTRO_GERENCIALPS gerencial = {};
  gerencial.ContaGerencial = 1;
  EXPECT_EQ(objeto_->RelatorioGerencial(Bstr("GER001.tmp").get(), nullptr, Bstr("m.mod").get(), gerencial),
            CBaseRelatorios::kNadaAListar);
  EXPECT_EQ(objeto_->RelatorioGerencialSoOrcado(Bstr("SOR001.tmp").get(), nullptr, Bstr("m.mod").get(), gerencial),
            CBaseRelatorios::kNadaAListar);
  EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio(").empty());
}

TEST_F(ObjetoRelatorio, TheAccountingReportReachesTheWriterThroughTheObjectsContext) {
  ASSERT_EQ(Inicializa(), S_OK);
  _OR_FILTRO_CONTABILPS contabil = {};
  // A company without entries or budget prints no line: 2201, nothing generated.
  EXPECT_EQ(objeto_->RelatorioContabil(Bstr("CON001.tmp").get(), nullptr, Bstr("m.mod").get(), contabil),
            CBaseRelatorios::kNadaAListar);
  // The writer is opened before the report finds that it has no line, so one opening is recorded
  // but no generation.
  EXPECT_EQ(escritor_.CallsStartingWith("AbreRelatorio(").size(), 1u);
  EXPECT_TRUE(escritor_.CallsStartingWith("GeraRelatorio(").empty());
  // An opening that fails ends the report with the writer's own code.
  escritor_.open_result = vq::report_writer::kNoReportFolder;
  EXPECT_EQ(objeto_->RelatorioContabil(Bstr("CON001.tmp").get(), nullptr, Bstr("m.mod").get(), contabil),
            vq::report_writer::kNoReportFolder);
}

TEST_F(ObjetoRelatorio, LastFiltersOfACompanyThatRanNoReport) {
  ASSERT_EQ(Inicializa(), S_OK);
  _OR_FILTRO_CONTABILPS contabil;
  // After the 0xEE fill, zeros can only have been written by the call, which clears the structure
  // even though it answers a failure.
  std::memset(&contabil, 0xEE, sizeof contabil);
  EXPECT_LT(objeto_->LeFiltroContabil(Bstr("TESTE").get(), &contabil), 0);
  _OR_FILTRO_CONTABILPS zero = {};
  EXPECT_EQ(std::memcmp(&contabil, &zero, sizeof zero), 0);
  _OR_FILTRO_GERENCIALPS gerencial;
  std::memset(&gerencial, 0xEE, sizeof gerencial);
  EXPECT_LT(objeto_->LeFiltroGerencial(Bstr("TESTE").get(), &gerencial), 0);
  _OR_FILTRO_GERENCIALPS zeroGerencial = {};
  EXPECT_EQ(std::memcmp(&gerencial, &zeroGerencial, sizeof zeroGerencial), 0);
}

TEST_F(ObjetoRelatorio, TheLastFilterOfACompanyWithoutABudgetFolderMakesNoFile) {
  // There is no Inicializa here: a saved filter is looked up by company name and needs no set-up
  // object. Removing the OR value leaves the company without its budget folder.
  ASSERT_EQ(ExcluiRegistroValor(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Empresas\\TESTE", "OR"), 0);
  PastaDeTrabalhoVazia trabalho(raiz_.path());
  _OR_FILTRO_CONTABILPS contabil;
  std::memset(&contabil, 0xEE, sizeof contabil);
  EXPECT_EQ(objeto_->LeFiltroContabil(Bstr("TESTE").get(), &contabil), kErroDiretorioEmpresa);
  _OR_FILTRO_CONTABILPS zero = {};
  EXPECT_EQ(std::memcmp(&contabil, &zero, sizeof zero), 0);
  EXPECT_TRUE(trabalho.Vazia());
}

}  // namespace
}  // namespace vq::reports::teste
