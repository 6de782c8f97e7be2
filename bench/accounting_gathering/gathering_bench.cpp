// The gathering of the accounting/financial report over the large company
// (5,024 accounts, 1,000,000 entries, 60 months): the preparation and, for the
// whole chart as one filter account, its accounts, realised amounts, opening
// balances and budgeted amounts, everything the closing then prints. Beside
// it, in the same run, one plain sequential read of the same "CNLC" files:
// each read whole with read(2) and every entry added to the 60 month slots of
// its debit and credit accounts in a plain array.
//
// The company is generated once into a machine root of its own, removed at
// exit; the family's servers are served in-process and read the company's
// fixture before the timings start. The gathering's writer records the calls
// instead of writing a file; the whole report in this process writes its file
// into the report folder through the family's writer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/family_class_table.h"
#include "family/report_writer/recording_report_writer.h"
#include "family/report_writer/report_model.h"
#include "foundation/registry/vq_registro_util.h"
#include "foundation/dates/mes_ano.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "reports/relatorio_contabil.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_company.h"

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
  return f;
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
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios");
    std::filesystem::create_directories(raiz_.DriveC() / "VQ" / "Relatorios");
    vq::report_writer::ReportModel modelo;
    for (USHORT id : {103, 104, 105, 201, 202, 203, 204}) modelo.fields.push_back({id, ""});
    if (erro_.empty() && vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\con.mod", modelo) != 0)
      erro_ = "the model";
    servidores_ = std::make_unique<vq::family::InProcessFamilyServers>();
    // The stand-ins read the company's fixture once; a first run keeps that
    // out of the timings.
    if (erro_.empty() && Reune() != S_OK) erro_ = "the first gathering failed";
  }
  ~Ambiente() {
    servidores_.reset();
    CoUninitialize();
  }

  const std::string& erro() const { return erro_; }
  std::string Arquivo(WORD mes) const { return pasta_ + "/" + NomeArquivoMensal("CNLC", mes); }
  ULONG MaiorConta() const { return fixture_.accounting.HighestNumber(); }

  // The whole report into the report folder, through the family's writer, in
  // this process.
  HRESULT Relatorio() {
    CBaseRelatorios relatorios;
    CContextoRelatorio contexto;
    vq::platform::UniqueBstr empresa = Bstr(kEmpresa);
    if (HRESULT hr = contexto.Inicializa(empresa.get(), 1, 1, 0)) return hr;
    if (HRESULT hr = relatorios.Inicializa(empresa.get(), 1, 1, 0)) return hr;
    relatorios.SetContexto(&contexto);
    _OR_FILTRO_CONTABILPS f = Filtro();
    f.cListarDiferenca = 1;
    return relatorios.RelatorioContabil(Bstr("CONbench.tmp").get(), empresa.get(), Bstr("con.mod").get(), f);
  }

  // One gathering, through a report object of its own as a report call has.
  HRESULT Reune() {
    CBaseRelatorios relatorios;
    CContextoRelatorio contexto;
    vq::report_writer::RecordingReportWriter escritor;
    vq::platform::UniqueBstr empresa = Bstr(kEmpresa);
    if (HRESULT hr = contexto.Inicializa(empresa.get(), 1, 1, 0)) return hr;
    if (HRESULT hr = relatorios.Inicializa(empresa.get(), 1, 1, 0)) return hr;
    relatorios.SetContexto(&contexto);
    relatorios.SetEscritor(&escritor);
    CRelatorioContabil run(relatorios);
    vq::platform::UniqueBstr arquivo = Bstr("CONbench.tmp");
    vq::platform::UniqueBstr modelo = Bstr("con.mod");
    if (HRESULT hr = run.Prepara(arquivo.get(), empresa.get(), modelo.get(), Filtro())) return hr;
    if (HRESULT hr = run.PreparaContaFiltro()) return hr;
    if (HRESULT hr = run.SomaRealizado()) return hr;
    if (HRESULT hr = run.SomaSaldosAnteriores()) return hr;
    if (HRESULT hr = run.SomaOrcado()) return hr;
    contas_ = run.Saldos().size() - 1;
    benchmark::DoNotOptimize(run.Saldos().data());
    return S_OK;
  }
  std::size_t contas() const { return contas_; }

 private:
  vq::test::ScopedMachineRoot raiz_;
  vq::family::CompanyFixture fixture_;
  std::string erro_;
  std::string pasta_;
  std::unique_ptr<vq::family::InProcessFamilyServers> servidores_;
  std::size_t contas_ = 0;
};

Ambiente& Amb() {
  static Ambiente ambiente;
  return ambiente;
}

void ReuneRelatorioContabil(benchmark::State& state) {
  if (!Amb().erro().empty()) {
    state.SkipWithError(Amb().erro().c_str());
    return;
  }
  for (auto _ : state) {
    if (Amb().Reune() != S_OK) {
      state.SkipWithError("the gathering failed");
      break;
    }
  }
  state.counters["accounts"] = static_cast<double>(Amb().contas());
  state.counters["entries"] = static_cast<double>(vq::gen::kLargeEntries);
}

void RelatorioContabilEmProcesso(benchmark::State& state) {
  if (!Amb().erro().empty()) {
    state.SkipWithError(Amb().erro().c_str());
    return;
  }
  for (auto _ : state) {
    if (Amb().Relatorio() != S_OK) {
      state.SkipWithError("the report failed");
      break;
    }
  }
  state.counters["entries"] = static_cast<double>(vq::gen::kLargeEntries);
}

// A file read whole, without its header record.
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
  if (!Amb().erro().empty()) {
    state.SkipWithError(Amb().erro().c_str());
    return;
  }
  const std::size_t contas = Amb().MaiorConta() + 1;
  std::vector<char> dados;
  for (auto _ : state) {
    std::vector<LONGLONG> realizado(contas * vq::gen::kLargeMonths, 0);
    for (int i = 0; i < vq::gen::kLargeMonths; ++i) {
      if (!LeArquivo(Amb().Arquivo(static_cast<WORD>(kPrimeiroMes + i)), &dados)) {
        state.SkipWithError("read failed");
        return;
      }
      for (std::size_t k = 0; k + sizeof(REG_LANCAMENTO_CONTABIL) <= dados.size(); k += sizeof(REG_LANCAMENTO_CONTABIL)) {
        REG_LANCAMENTO_CONTABIL l;
        std::memcpy(&l, dados.data() + k, sizeof l);
        if (l.cExcluido == 1) continue;
        const LONGLONG v = CyEm(&l.vValor).int64;
        if (l.iContaDebito < contas) realizado[l.iContaDebito * vq::gen::kLargeMonths + static_cast<std::size_t>(i)] += v;
        if (l.iContaCredito < contas)
          realizado[l.iContaCredito * vq::gen::kLargeMonths + static_cast<std::size_t>(i)] -= v;
      }
    }
    benchmark::DoNotOptimize(realizado.data());
  }
  state.counters["entries"] = static_cast<double>(vq::gen::kLargeEntries);
}

BENCHMARK(ReuneRelatorioContabil)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RelatorioContabilEmProcesso)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LeituraSequencial)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
