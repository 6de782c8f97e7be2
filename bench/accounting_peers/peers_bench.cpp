// The accounting/financial report of the large company (5,024 accounts,
// 1,000,000 entries, 60 months): its vertical report of the whole chart over
// the 60 months through a real VEKSRV process (the report file written in
// full), beside
//   - one plain sequential read of the same "CNLC" files (read whole with
//     read(2), every entry added to the month slots of its two accounts),
//   - `ledger --budget -M bal` and `hledger bal --budget -M` on the company's
//     books exported by tools/export_ledger (entries as transactions, the
//     budget as periodic transactions).
// At full size the peers take minutes and gigabytes, so by default they read
// the first 200,000 entries (with the whole budget); --peers-all gives them
// every entry. Our report and the plain read always run whole. The ratios are
// printed at the end.
//
// The company is generated into a machine root of its own, removed at exit;
// VEKSRV and the family's stand-in servers are registered there and started by
// the COM runtime, and ended by their ids at exit. When the company carries no
// budget lines, one plain line per result account (the same amount every month)
// is written through VEKSRV first.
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

// The budget of the benchmark when the company has none: each result account a
// plain line of its own on branch 1, the same amount every month.
std::vector<vq::gen::BudgetLine> OrcamentoDoBenchmark(const vq::family::CompanyFixture& f) {
  std::vector<vq::gen::BudgetLine> linhas;
  for (const vq::family::ChartAccount& a : f.accounting.accounts) {
    if (a.kind != 'A' || (a.Group() != '3' && a.Group() != '4')) continue;
    vq::gen::BudgetLine b;
    std::memset(&b.line, 0, sizeof b.line);
    b.line.chave.ipFilial = 1;
    b.line.chave.ipContabil = a.number;
    for (int i = 0; i < vq::gen::kLargeMonths; ++i) {
      _OR_DATA_VALORESPS v{};
      // A steady budget: the peers take it as one periodic transaction.
      v.vValor.int64 = (1000 + (a.number * 37) % 900) * 10000LL;
      v.iMesAno = static_cast<USHORT>(kPrimeiroMes + i);
      b.values.push_back(v);
    }
    linhas.push_back(b);
  }
  return linhas;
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
    if (!TemOrcamento()) {
      if (std::string w = vq::gen::WriteBudget(kEmpresa, 1, 0, OrcamentoDoBenchmark(fixture_)); !w.empty())
        return "the budget: " + w;
    }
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

  bool TemOrcamento() {
    CComPtr<IVQOR_Manutencao> m;
    if (m.CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER) != S_OK) return false;
    if (m->Inicializa(Bstr(kEmpresa).get(), 1, 1) != S_OK) return false;
    LONG quantidade = 0;
    return m->BuscaQuantidade(&quantidade) == S_OK && quantidade > 0;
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

// Seconds of each measure, for the ratios.
std::map<std::string, double> g_segundos;

template <class Medida>
void Mede(benchmark::State& state, const char* nome, Medida medida) {
  if (!Amb().erro().empty()) {
    state.SkipWithError(Amb().erro().c_str());
    return;
  }
  double total = 0;
  long vezes = 0;
  for (auto _ : state) {
    const auto inicio = std::chrono::steady_clock::now();
    if (std::string e = medida(); !e.empty()) {
      state.SkipWithError(e.c_str());
      return;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    state.SetIterationTime(s);
    total += s;
    ++vezes;
  }
  if (vezes > 0) g_segundos[nome] = total / static_cast<double>(vezes);
}

void RelatorioContabilVeksrv(benchmark::State& state) {
  Mede(state, "report", [] {
    const HRESULT hr = Amb().Relatorio();
    return hr == S_OK ? std::string() : "RelatorioContabil: " + std::to_string(hr);
  });
  state.counters["entries"] = static_cast<double>(vq::gen::kLargeEntries);
  state.counters["file_MB"] = static_cast<double>(Amb().TamanhoRelatorio()) / 1e6;
}

bool LeArquivo(const std::string& caminho, std::vector<char>* dados) {
  dados->clear();
  const int fd = open(caminho.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char bloco[1 << 16];
  for (ssize_t n; (n = read(fd, bloco, sizeof bloco)) > 0;) dados->insert(dados->end(), bloco, bloco + n);
  close(fd);
  if (dados->size() < sizeof(REG_LANCAMENTO_CONTABIL)) return false;
  dados->erase(dados->begin(), dados->begin() + sizeof(REG_LANCAMENTO_CONTABIL));
  return true;
}

void LeituraSequencial(benchmark::State& state) {
  std::vector<char> dados;
  Mede(state, "plain read", [&] {
    const std::size_t contas = Amb().Contas();
    std::vector<LONGLONG> realizado(contas * vq::gen::kLargeMonths, 0);
    for (int i = 0; i < vq::gen::kLargeMonths; ++i) {
      if (!LeArquivo(Amb().Arquivo(static_cast<WORD>(kPrimeiroMes + i)), &dados)) return std::string("read failed");
      for (std::size_t k = 0; k + sizeof(REG_LANCAMENTO_CONTABIL) <= dados.size(); k += sizeof(REG_LANCAMENTO_CONTABIL)) {
        REG_LANCAMENTO_CONTABIL l;
        std::memcpy(&l, dados.data() + k, sizeof l);
        if (l.cExcluido == 1) continue;
        const LONGLONG v = CyEm(&l.vValor).int64;
        const std::size_t m = static_cast<std::size_t>(i);
        if (l.iContaDebito < contas) realizado[l.iContaDebito * vq::gen::kLargeMonths + m] += v;
        if (l.iContaCredito < contas) realizado[l.iContaCredito * vq::gen::kLargeMonths + m] -= v;
      }
    }
    benchmark::DoNotOptimize(realizado.data());
    return std::string();
  });
  state.counters["entries"] = static_cast<double>(vq::gen::kLargeEntries);
}

void Par(benchmark::State& state, const char* nome, std::vector<std::string> argv) {
  Mede(state, nome, [&] {
    vq::test::ProgramRun r = vq::test::RunProgram(argv, 30 * 60 * 1000);
    if (r.start_error != 0) return std::string(nome) + " is not installed (make bench installs it)";
    if (!r.ended || r.exit_code != 0) return std::string(nome) + " failed: " + r.output.substr(0, 300);
    return std::string();
  });
  state.counters["entries"] = static_cast<double>(Amb().EntradasDosPares());
}

void Ledger(benchmark::State& state) {
  Par(state, "ledger", {"/usr/bin/ledger", "-f", Amb().Diario(), "--budget", "-M", "bal"});
}
void Hledger(benchmark::State& state) {
  Par(state, "hledger", {"/usr/bin/hledger", "-f", Amb().Diario(), "bal", "--budget", "-M"});
}

BENCHMARK(RelatorioContabilVeksrv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LeituraSequencial)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Ledger)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Hledger)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
  benchmark::Initialize(&n, argumentos.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto s = [](const char* k) { return g_segundos.count(k) ? g_segundos.at(k) : 0.0; };
  if (s("report") > 0) {
    std::printf("\nour report %.3f s over %ld entries\n", s("report"), vq::gen::kLargeEntries);
    if (s("plain read") > 0) std::printf("  / plain read %.4f s = %.1fx (goal: within 3x)\n", s("plain read"),
                                         s("report") / s("plain read"));
    for (const char* par : {"ledger", "hledger"}) {
      if (s(par) > 0)
        std::printf("  / %s %.3f s over %ld entries = %.3fx (goal: below 1)\n", par, s(par), Amb().EntradasDosPares(),
                    s("report") / s(par));
    }
  }
  return 0;
}
