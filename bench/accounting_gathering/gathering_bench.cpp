// The accounting/financial report over the large company (5,024 accounts,
// 1,000,000 entries, 60 months, its budget by competence), in this process:
//   - the gathering: the preparation and, for the whole chart as one filter
//     account, its accounts, realised amounts, opening balances and budgeted
//     amounts (everything the closing then prints), with a writer that records
//     the calls;
//   - the whole report, its file written by the family's writer;
// each against the physical limit of reading its input: one read() with a
// large buffer of each of the 60 "CNLC" files. No goal: the whole report's goal
// is measured through VEKSRV (bench/accounting_peers).
//
// The company is generated once into a machine root of its own, removed at
// exit; its budget is written through the backend's own maintenance; the
// family's servers are served in-process and read the fixture before the
// timings start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame/paired_figure.h"
#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/family_class_table.h"
#include "family/report_writer/recording_report_writer.h"
#include "family/report_writer/report_model.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "reports/relatorio_contabil.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_budget.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/report_snapshot/budget_lines.h"

namespace {

constexpr char kEmpresa[] = "GRANDE";
const WORD kPrimeiroMes = MesAnoComoMA(1, vq::gen::kLargeFirstYear);

vq::platform::UniqueBstr Bstr(const std::string& texto) {
  return vq::platform::UniqueBstr(vq::platform::BstrFromCp1252(texto));
}

_OR_FILTRO_CONTABILPS Filtro() {
  _OR_FILTRO_CONTABILPS f{};
  f.iMesAnoInicial = f.iMesAnoPeriodoContabilInicial = f.iMesAnoPeridoOrcadoInicial = kPrimeiroMes;
  f.iMesAnoFinal = f.iMesAnoPeriodoContabilFinal = f.iMesAnoPeridoOrcadoFinal =
      static_cast<USHORT>(kPrimeiroMes + vq::gen::kLargeMonths - 1);
  f.QtdMeses = vq::gen::kLargeMonths;
  f.cListarContasAnaliticas = 1;
  f.cListarDiferenca = 1;
  return f;
}

class Ambiente {
 public:
  Ambiente() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    erro_ = Prepara();
  }
  ~Ambiente() {
    servidores_.reset();
    CoUninitialize();
  }

  const std::string& erro() const { return erro_; }

  // The whole report into the report folder, through the family's writer.
  bool Relatorio() {
    CBaseRelatorios relatorios;
    CContextoRelatorio contexto;
    if (!Inicializa(relatorios, contexto)) return false;
    return relatorios.RelatorioContabil(Bstr("CONbench.tmp").get(), Bstr(kEmpresa).get(), Bstr("con.mod").get(),
                                        Filtro()) == S_OK;
  }

  // The gathering only, with a writer that records the calls.
  bool Reune() {
    CBaseRelatorios relatorios;
    CContextoRelatorio contexto;
    vq::report_writer::RecordingReportWriter escritor;
    if (!Inicializa(relatorios, contexto)) return false;
    relatorios.SetEscritor(&escritor);
    CRelatorioContabil run(relatorios);
    if (run.Prepara(Bstr("CONbench.tmp").get(), Bstr(kEmpresa).get(), Bstr("con.mod").get(), Filtro()) != S_OK)
      return false;
    if (run.PreparaContaFiltro() != S_OK || run.ReuneValores() != S_OK) return false;
    benchmark::DoNotOptimize(run.Saldos().data());
    return true;
  }

  // One read() of each month's entry file.
  bool LeArquivos() {
    for (int i = 0; i < vq::gen::kLargeMonths; ++i) {
      const std::string caminho = pasta_ + "/" + NomeArquivoMensal(kPrefixoLancamentos, static_cast<WORD>(kPrimeiroMes + i));
      const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return false;
      const ssize_t n = ::read(fd, buffer_.data(), buffer_.size());
      ::close(fd);
      if (n <= 0) return false;
    }
    benchmark::DoNotOptimize(buffer_.data());
    return true;
  }

 private:
  std::string Prepara() {
    fixture_ = vq::gen::LargeCompany(kEmpresa);
    if (std::string e = vq::family::RegisterCompany(kEmpresa, std::string("C:\\VQ\\Empresas\\") + kEmpresa, fixture_);
        !e.empty())
      return e;
    pasta_ = vq::family::CompanyCatalog::ModuleFolder(kEmpresa, "CN");
    std::string erro;
    std::size_t maior = 0;
    vq::gen::LargeCompanyEntries(fixture_, [&](std::uint16_t mes, const vq::gen::MonthEntries& m) {
      if (erro.empty()) erro = vq::gen::WriteMonthFiles(kEmpresa, mes, m);
      maior = std::max(maior, (m.entries.size() + 1) * sizeof(REG_LANCAMENTO_CONTABIL));
    });
    if (!erro.empty()) return erro;
    buffer_.resize(maior + 1);
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios");
    std::filesystem::create_directories(raiz_.DriveC() / "VQ" / "Relatorios");
    vq::report_writer::ReportModel modelo;
    for (USHORT id : {103, 104, 105, 201, 202, 203, 204}) modelo.fields.push_back({id, ""});
    if (vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\con.mod", modelo) != 0) return "the model";
    servidores_ = std::make_unique<vq::family::InProcessFamilyServers>();
    if (std::string e = vq::snapshot::WriteBudgetLines(kEmpresa, 0, vq::gen::LargeBudget(fixture_, 0)); !e.empty())
      return "the budget: " + e;
    // The stand-ins read the company's fixture once; a first run keeps that
    // out of the timings.
    if (!Relatorio()) return "the first report failed";
    return "";
  }

  bool Inicializa(CBaseRelatorios& relatorios, CContextoRelatorio& contexto) {
    vq::platform::UniqueBstr empresa = Bstr(kEmpresa);
    if (contexto.Inicializa(empresa.get(), 1, 1, 0) != S_OK) return false;
    if (relatorios.Inicializa(empresa.get(), 1, 1, 0) != S_OK) return false;
    relatorios.SetContexto(&contexto);
    return true;
  }

  vq::test::ScopedMachineRoot raiz_;
  vq::family::CompanyFixture fixture_;
  std::string erro_;
  std::string pasta_;
  std::vector<char> buffer_;
  std::unique_ptr<vq::family::InProcessFamilyServers> servidores_;
};

constexpr const char* kReune = "accounting report's gathering, whole chart, 60 months / read() of its CNLC files";
constexpr const char* kRelatorio = "accounting report in-process, file written / read() of its CNLC files";

}  // namespace

int main(int argc, char** argv) {
  vq::bench::Initialize(&argc, argv);
  auto ambiente = std::make_unique<Ambiente>();
  Ambiente& a = *ambiente;
  if (!a.erro().empty()) {
    vq::bench::FailFigure(kReune, vq::bench::kNoGoal, a.erro());
    vq::bench::FailFigure(kRelatorio, vq::bench::kNoGoal, a.erro());
  } else {
    benchmark::RegisterBenchmark(kReune, [&a](benchmark::State& state) {
      vq::bench::RunPaired(state, kReune, vq::bench::kNoGoal, 1, [&] { return a.Reune(); }, [&] { return a.LeArquivos(); });
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark(kRelatorio, [&a](benchmark::State& state) {
      vq::bench::RunPaired(state, kRelatorio, vq::bench::kNoGoal, 1, [&] { return a.Relatorio(); },
                           [&] { return a.LeArquivos(); });
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
  }
  const int status = vq::bench::RunAndReport();
  ambiente.reset();
  return status;
}
