// The accumulated managerial report (RelatorioGerencial, vertical) over the
// large company: the whole managerial chart by its three levels (mask A.BB.CC)
// across every accounting account, 60 months budgeted and printed, its report
// file written by the report writer; beside one plain sequential read of the
// same 60 months' "CNLC" and "CNLG" files in the same run (each file read whole
// with read(2), every apportionment summed with its entry's side). The counter
// "ratio" is the report's time over the read's. Two cases: every month printed
// (6,660 lines), and the last month only (the accumulated position at the end).
//
// The company is generated once into a temporary machine root of its own
// (entry files and the budget by managerial account written in-process), the
// family's servers are served in-process, and a first run keeps their fixture
// reading out of the timings.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/family_class_table.h"
#include "family/report_writer/report_model.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/gen_empresa/large_managerial_budget.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEmpresa[] = "GRANDE";
constexpr char kArquivo[] = "ORCbench.tmp";
const WORD kPrimeiroMes = MesAnoComoMA(1, vq::gen::kLargeFirstYear);
const WORD kUltimoMes = static_cast<WORD>(kPrimeiroMes + vq::gen::kLargeMonths - 1);

vq::platform::UniqueBstr Bstr(const std::string& texto) {
  return vq::platform::UniqueBstr(vq::platform::BstrFromCp1252(texto));
}

class Ambiente {
 public:
  Ambiente() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    fixture_ = vq::gen::LargeCompany(kEmpresa);
    erro_ = vq::family::RegisterCompany(kEmpresa, std::string("C:\\VQ\\Empresas\\") + kEmpresa, fixture_);
    if (erro_.empty()) {
      pasta_ = vq::family::CompanyCatalog::ModuleFolder(kEmpresa, "CN");
      vq::gen::LargeCompanyEntries(fixture_, [this](std::uint16_t mes, const vq::gen::MonthEntries& m) {
        if (erro_.empty()) erro_ = vq::gen::WriteMonthFiles(kEmpresa, mes, m);
      });
    }
    servidores_ = std::make_unique<vq::family::InProcessFamilyServers>();
    if (erro_.empty()) erro_ = Prepara();
  }
  ~Ambiente() {
    servidores_.reset();
    CoUninitialize();
  }

  const std::string& erro() const { return erro_; }
  std::string Arquivo(const char* prefixo, WORD mes) const { return pasta_ + "/" + NomeArquivoMensal(prefixo, mes); }
  const fs::path& relatorios() const { return relatorios_; }

  // The filter of the benchmark's report: every month printed, or the last one
  // only (the accumulated position at the end).
  _OR_FILTRO_GERENCIALPS Filtro(bool soUltimoMes = false) const {
    _OR_FILTRO_GERENCIALPS f{};
    f.iMesOrcInicial = f.iMesInicial = kPrimeiroMes;
    f.iMesOrcFinal = f.iMesFinal = kUltimoMes;
    if (soUltimoMes) f.iMesInicial = kUltimoMes;
    f.iPeriodoContabilInicial = DiaMesAnoComoDMA(1, 1, static_cast<WORD>(vq::gen::kLargeFirstYear));
    f.MesInicioRelacionamento = kPrimeiroMes;
    f.Endentamento = 2;
    for (int g = 0; g < 4; ++g) {
      const char grupo[2] = {static_cast<char>('1' + g), '\0'};
      f.ContaContabilMultiplo[g] = fixture_.accounting.FindClassification(grupo)->number;
    }
    f.ContaGerencial = fixture_.managerial.FindClassification("1")->number;
    f.TipoContabil = 'T';
    f.TipoGerencial = 'T';
    std::memcpy(f.MascaraCruzada, "A.BB.CC", 7);
    std::memcpy(f.MascaraContabil, "1.2.33.444.5", 12);
    std::memcpy(f.MascaraGerencial, "1.22.33.4", 9);
    f.ClassificacaoGerencial[0] = '1';
    f.FormatoBalancete = 'M';
    return f;
  }

 private:
  std::string Prepara() {
    if (GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios") != 0)
      return "the report folder could not be registered";
    relatorios_ = raiz_.DriveC() / "VQ" / "Relatorios";
    fs::create_directories(relatorios_);
    vq::report_writer::ReportModel modelo;
    for (USHORT id : {103, 104, 105, 201, 202, 203, 204, 301, 302, 303, 304, 401, 402})
      modelo.fields.push_back({id, "C" + std::to_string(id)});
    if (vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\ger.mod", modelo) != 0) return "the model";
    // The budget by managerial account, written as the budget-entry program would.
    CBaseOrManutencao orcamento;
    if (orcamento.Inicializa(Bstr(kEmpresa).get(), 1, 1, 0) != S_OK) return "the budget could not be opened";
    for (const vq::gen::BudgetLine& b : vq::gen::LargeManagerialBudget(fixture_, 0)) {
      _OR_MANUTENCAOPS linha = b.line;
      LONG posicao = 0;
      if (orcamento.GravaLista(0, 0, static_cast<SHORT>(b.values.size()), b.values.data(), &posicao) != S_OK)
        return "a budget line's values could not be written";
      linha.ipMesAnoValor = static_cast<ULONG>(posicao);
      linha.iQuantidadeMAV = static_cast<BYTE>(b.values.size());
      LONG registro = 0;
      if (orcamento.Grava(0, linha, 0, &registro) != S_OK) return "a budget line could not be written";
    }
    // The stand-ins read the company's fixture once, out of the timings.
    if (Relatorio() != 0) return "the first report failed";
    return "";
  }

 public:
  LONG Relatorio(bool soUltimoMes = false) const {
    fs::remove(relatorios_ / kArquivo);
    CBaseRelatorios relatorios;
    if (relatorios.Inicializa(Bstr(kEmpresa).get(), 1, 1, 0) != S_OK) return -1;
    return relatorios.RelatorioGerencial(Bstr(kArquivo).get(), Bstr(fixture_.info.legal_name).get(),
                                         Bstr("ger.mod").get(), Filtro(soUltimoMes));
  }

 private:
  vq::test::ScopedMachineRoot raiz_;
  vq::family::CompanyFixture fixture_;
  std::string erro_;
  std::string pasta_;
  fs::path relatorios_;
  std::unique_ptr<vq::family::InProcessFamilyServers> servidores_;
};

Ambiente& Amb() {
  static Ambiente ambiente;
  return ambiente;
}

// A file read whole, without its header record.
bool LeArquivo(const std::string& caminho, std::size_t tamanho, std::vector<char>* dados) {
  dados->clear();
  const int fd = open(caminho.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char bloco[1 << 16];
  for (ssize_t n; (n = read(fd, bloco, sizeof bloco)) > 0;) dados->insert(dados->end(), bloco, bloco + n);
  close(fd);
  if (dados->size() < tamanho) return false;
  dados->erase(dados->begin(), dados->begin() + static_cast<std::ptrdiff_t>(tamanho));
  return true;
}

// The 60 months read plainly: each apportionment summed with its entry's side.
bool LeituraSequencial(LONGLONG* soma) {
  std::vector<char> lancamentos, rateios;
  *soma = 0;
  for (WORD mes = kPrimeiroMes; mes <= kUltimoMes; ++mes) {
    if (!LeArquivo(Amb().Arquivo(kPrefixoLancamentos, mes), sizeof(REG_LANCAMENTO_CONTABIL), &lancamentos) ||
        !LeArquivo(Amb().Arquivo(kPrefixoRateios, mes), sizeof(REG_LANCAMENTO_GERENCIAL), &rateios))
      return false;
    const std::size_t n = lancamentos.size() / sizeof(REG_LANCAMENTO_CONTABIL);
    for (std::size_t k = 0; k < rateios.size() / sizeof(REG_LANCAMENTO_GERENCIAL); ++k) {
      REG_LANCAMENTO_GERENCIAL r;
      std::memcpy(&r, rateios.data() + k * sizeof r, sizeof r);
      const std::size_t e = NumeroLancamentoRateio(r.iLancamento);
      if (e < 1 || e > n) continue;
      REG_LANCAMENTO_CONTABIL l;
      std::memcpy(&l, lancamentos.data() + (e - 1) * sizeof l, sizeof l);
      if (l.cExcluido == 1) continue;
      const CY v = CyEm(&r.vValor);
      *soma += r.iContaContabil == l.iContaDebito ? v.int64 : -v.int64;
    }
  }
  return true;
}

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void RelatorioGerencialAcumulado(benchmark::State& state) {
  if (!Amb().erro().empty()) {
    state.SkipWithError(Amb().erro().c_str());
    return;
  }
  double relatorio = 0, leitura = 0;
  std::uintmax_t tamanho = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (Amb().Relatorio(state.range(0) == 1) != 0) {
      state.SkipWithError("RelatorioGerencial failed");
      break;
    }
    const auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    tamanho = fs::file_size(Amb().relatorios() / kArquivo);
    LONGLONG soma = 0;
    const auto t2 = std::chrono::steady_clock::now();
    if (!LeituraSequencial(&soma)) state.SkipWithError("the plain read failed");
    const auto t3 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(soma);
    relatorio += Segundos(t1 - t0);
    leitura += Segundos(t3 - t2);
    state.ResumeTiming();
  }
  state.counters["report_ms"] = benchmark::Counter(relatorio * 1000, benchmark::Counter::kAvgIterations);
  state.counters["read_ms"] = benchmark::Counter(leitura * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = leitura > 0 ? relatorio / leitura : 0;
  state.counters["report_MB"] = static_cast<double>(tamanho) / 1e6;
}

// 0: the 60 months printed; 1: the last month printed, the 60 accumulated into it.
BENCHMARK(RelatorioGerencialAcumulado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
