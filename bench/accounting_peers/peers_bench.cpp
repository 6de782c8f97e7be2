// The accounting/financial report of the large company (5,024 accounts,
// 1,000,000 entries, 60 months, its budget by competence): its vertical report
// of the whole chart over the 60 months through a real VEKSRV process (the
// report file written in full), against
//   - one read() with a large buffer of each of the same 60 "CNLC" files
//     (goal: within 3x),
//   - `ledger --budget -M bal` and `hledger bal --budget -M` on the company's
//     books exported by tools/export_ledger (entries as transactions, the
//     plain budget lines as periodic transactions; goal: faster, below 1x).
// At full size the peers take minutes and gigabytes, so by default they read
// the first 200,000 entries (with the whole budget); --peers-all gives them
// every entry. Our report and the read always run whole.
//
// The company is generated into a machine root of its own, removed at exit,
// its budget (tools/gen_empresa's LargeBudget) written through VEKSRV; VEKSRV
// and the family's stand-in servers are registered there, started by the COM
// runtime and ended by their ids at exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/frame/paired_figure.h"
#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/report_writer/report_model.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/com/com_ptr.h"
#include "platform/text_encoding.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "server/veksrv.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"
#include "testing/started_servers.h"
#include "tools/gen_empresa/budget_writer.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_budget.h"
#include "tools/gen_empresa/large_company.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEmpresa[] = "GRANDE";
constexpr long kEntradasDosPares = 200000;
const WORD kPrimeiroMes = MesAnoComoMA(1, vq::gen::kLargeFirstYear);
bool g_paresCompletos = false;

vq::platform::UniqueBstr Bstr(const std::string& texto) {
  return vq::platform::UniqueBstr(vq::platform::BstrFromCp1252(texto));
}

class Ambiente {
 public:
  Ambiente() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    erro_ = Prepara();
  }
  ~Ambiente() {
    objeto_.Release();
    vq::test::EndStartedServers();
    CoUninitialize();
  }

  const std::string& erro() const { return erro_; }
  std::string Arquivo(WORD mes) const { return pasta_ + "/" + NomeArquivoMensal("CNLC", mes); }
  std::size_t Contas() const { return fixture_.accounting.HighestNumber() + 1; }
  const std::string& Diario() const { return diario_; }
  long EntradasDosPares() const { return entradasPares_; }

  // The report through VEKSRV; 0 or its result.
  HRESULT Relatorio() {
    _OR_FILTRO_CONTABILPS f{};
    f.iMesAnoInicial = f.iMesAnoPeriodoContabilInicial = f.iMesAnoPeridoOrcadoInicial = kPrimeiroMes;
    f.iMesAnoFinal = f.iMesAnoPeriodoContabilFinal = f.iMesAnoPeridoOrcadoFinal =
        static_cast<USHORT>(kPrimeiroMes + vq::gen::kLargeMonths - 1);
    f.QtdMeses = vq::gen::kLargeMonths;
    f.cListarContasAnaliticas = 1;
    f.cListarDiferenca = 1;
    CComPtr<IVQOR_Relatorio> objeto;
    HRESULT hr = objeto.CoCreateInstance(CLSID_VQOR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER);
    if (hr != S_OK) return hr;
    if ((hr = objeto->Inicializa(Bstr(kEmpresa).get(), 1, 1)) != S_OK) return hr;
    return objeto->RelatorioContabil(Bstr("CONpeer.tmp").get(), Bstr("Empresa Grande S.A.").get(),
                                     Bstr("con.mod").get(), f);
  }
  std::uintmax_t TamanhoRelatorio() const {
    std::error_code ec;
    return fs::file_size(raiz_.DriveC() / "VQ" / "Relatorios" / "CONpeer.tmp", ec);
  }

 private:
  std::string Prepara() {
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios");
    fs::create_directories(raiz_.DriveC() / "VQ" / "Relatorios");
    vq::report_writer::ReportModel modelo;
    for (auto [id, titulo] : std::vector<std::pair<USHORT, const char*>>{
             {103, "Classificacao"}, {104, "Conta"}, {105, "Mes"}, {201, "Orcado"}, {202, "Realizado"},
             {203, "Diferenca"}, {204, "%"}})
      modelo.fields.push_back({id, titulo});
    if (vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\con.mod", modelo) != 0) return "the model";
    for (const char* programa : {"vq_family_server", "VEKSRV"}) {
      vq::test::ProgramRun r = vq::test::RunProgram({vq::test::BuiltProgram(programa), "-RegServer"});
      if (r.exit_code != 0) return std::string(programa) + " -RegServer: " + r.output;
    }
    fixture_ = vq::gen::LargeCompany(kEmpresa);
    if (std::string e = vq::family::RegisterCompany(kEmpresa, std::string("C:\\VQ\\Empresas\\") + kEmpresa, fixture_);
        !e.empty())
      return e;
    pasta_ = vq::family::CompanyCatalog::ModuleFolder(kEmpresa, "CN");
    std::string e;
    vq::gen::LargeCompanyEntries(fixture_, [&](std::uint16_t mes, const vq::gen::MonthEntries& m) {
      if (e.empty()) e = vq::gen::WriteMonthFiles(kEmpresa, mes, m);
    });
    if (!e.empty()) return e;
    if (std::string w = vq::gen::WriteBudget(kEmpresa, 1, 0, vq::gen::LargeBudget(fixture_, 0)); !w.empty())
      return "the budget: " + w;
    diario_ = raiz_.Folder("peers") + "/grande.journal";
    std::vector<std::string> exporta = {vq::test::BuiltProgram("export_ledger"), kEmpresa, diario_};
    if (!g_paresCompletos) {
      exporta.push_back("--entries");
      exporta.push_back(std::to_string(kEntradasDosPares));
    }
    vq::test::ProgramRun r = vq::test::RunProgram(exporta, 600000);
    if (r.exit_code != 0) return "export_ledger: " + r.output;
    std::printf("%s", r.output.c_str());
    entradasPares_ = std::strtol(r.output.c_str(), nullptr, 10);
    // A first report starts the server and has the stand-ins read the fixture.
    if (HRESULT hr = Relatorio(); hr != S_OK) return "the first report: " + std::to_string(hr);
    return "";
  }

  vq::test::ScopedMachineRoot raiz_;
  vq::family::CompanyFixture fixture_;
  std::string erro_;
  std::string pasta_;
  std::string diario_;
  long entradasPares_ = 0;
  CComPtr<IVQOR_Relatorio> objeto_;
};

Ambiente& Amb() {
  static Ambiente ambiente;
  return ambiente;
}

// One read() of each month's entry file.
bool LeArquivos() {
  static std::vector<char> buffer(1 << 22);
  for (int i = 0; i < vq::gen::kLargeMonths; ++i) {
    const int fd = ::open(Amb().Arquivo(static_cast<WORD>(kPrimeiroMes + i)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (n <= 0) return false;
  }
  benchmark::DoNotOptimize(buffer.data());
  return true;
}

// A peer's run gets this long; one that outlives it is ended by its id, and the
// time it was given stands for its time: the peer's real time is longer, so the
// figure's ratio is an upper bound of ours and a goal it meets is met.
constexpr DWORD kLimitePar = 15 * 60 * 1000;

// One run of a peer; false with what went wrong.
bool Par(const std::vector<std::string>& argv, std::string* falha) {
  vq::test::ProgramRun r = vq::test::RunProgram(argv, kLimitePar);
  if (r.start_error != 0) {
    *falha = argv[0] + " could not be started";
  } else if (!r.ended) {
    std::printf("%s did not finish within %u minutes and was ended: its time counts as %u minutes\n",
                argv[0].c_str(), static_cast<unsigned>(kLimitePar / 60000), static_cast<unsigned>(kLimitePar / 60000));
  } else if (r.exit_code != 0) {
    *falha = argv[0] + " failed: " + r.output.substr(0, 200);
  }
  return falha->empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> argumentos;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--peers-all") == 0) {
      g_paresCompletos = true;
    } else {
      argumentos.push_back(argv[i]);
    }
  }
  int n = static_cast<int>(argumentos.size());
  vq::bench::Initialize(&n, argumentos.data());
  const std::string entradas = g_paresCompletos ? "all 1,000,000" : "the first 200,000";
  const std::string relatorio = "accounting report through VEKSRV, whole chart, 60 months";
  const std::string leitura = relatorio + " / read() of its CNLC files";
  const std::string corte = " (a run cut at " + std::to_string(kLimitePar / 60000) + " min)";
  const std::string ledger = relatorio + " / ledger --budget -M bal on " + entradas + " entries" + corte;
  const std::string hledger = relatorio + " / hledger bal --budget -M on " + entradas + " entries" + corte;
  Ambiente& a = Amb();
  if (!a.erro().empty()) {
    vq::bench::FailFigure(leitura, 3.0, a.erro());
    vq::bench::FailFigure(ledger, 1.0, a.erro());
    vq::bench::FailFigure(hledger, 1.0, a.erro());
  } else {
    auto nosso = [&a] { return a.Relatorio() == S_OK; };
    benchmark::RegisterBenchmark(leitura.c_str(), [=](benchmark::State& state) {
      vq::bench::RunPaired(state, leitura, 3.0, 1, nosso, LeArquivos);
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    for (const auto& [figura, programa] : {std::pair{ledger, std::vector<std::string>{"/usr/bin/ledger", "-f", a.Diario(), "--budget", "-M", "bal"}},
                                           std::pair{hledger, std::vector<std::string>{"/usr/bin/hledger", "-f", a.Diario(), "bal", "--budget", "-M"}}}) {
      if (!std::filesystem::exists(programa[0])) {
        vq::bench::FailFigure(figura, 1.0, programa[0] + " is not installed (make bench installs it)");
        continue;
      }
      benchmark::RegisterBenchmark(figura.c_str(), [=, argv = programa](benchmark::State& state) {
        std::string falha;
        vq::bench::RunPaired(state, figura, 1.0, 1, nosso, [&] { return Par(argv, &falha); });
        if (!falha.empty()) vq::bench::FailFigure(figura, 1.0, falha);
      })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    }
  }
  const int status = vq::bench::RunAndReport();
  std::printf("file of our report: %.1f MB; the peers read %ld entries\n", a.TamanhoRelatorio() / 1e6, a.EntradasDosPares());
  return status;
}
