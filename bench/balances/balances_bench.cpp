// The realised monthly balance of competence budgets (CGerencialRealizado,
// the work of GetSaldoMensalGerencial) over the 60 months of the large sample
// company (1,000,000 entries), against a plain sequential read of the same
// "CNLC" and "CNLG" files in the same run: each file read whole with read(2)
// and the same sums made over its records.
//
// The company is generated once (the sample-company generator's large
// company, its entry files included) into a temporary machine root of its
// own (VQ_ROOT), removed at exit; the family's servers are served in-process
// and read the company's fixture before the timings start. Reported per call
// over the 60 months.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/family_class_table.h"
#include "foundation/dates/mes_ano.h"
#include "platform/com/com.h"
#include "server/entries/conjunto_contas.h"
#include "server/entries/gerencial_realizado.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_company.h"

namespace {

constexpr char kEmpresa[] = "GRANDE";
const WORD kPrimeiroMes = MesAnoComoMA(1, vq::gen::kLargeFirstYear);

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
    // The stand-ins read the company's fixture once; a first call keeps that out of the timings.
    if (erro_.empty()) {
      std::vector<CY> saldos(1);
      CGerencialRealizado g;
      g.Inicializa(kEmpresa, 1, 1, 0);
      if (g.BuscaSaldoMensal(kPrimeiroMes, 1, 1, 0, saldos.data()) != S_OK) erro_ = "the first call failed";
    }
  }
  ~Ambiente() {
    servidores_.reset();
    CoUninitialize();
  }

  const std::string& erro() const { return erro_; }
  const vq::family::CompanyFixture& fixture() const { return fixture_; }
  // Host path of a month's file.
  std::string Arquivo(const char* prefixo, WORD mes) const { return pasta_ + "/" + NomeArquivoMensal(prefixo, mes); }

  // The number of the account with this classification.
  ULONG Conta(const vq::family::Chart& plano, const char* classificacao) const {
    const vq::family::ChartAccount* a = plano.FindClassification(classificacao);
    return a ? a->number : 0;
  }

 private:
  vq::test::ScopedMachineRoot raiz_;
  vq::family::CompanyFixture fixture_;
  std::string erro_;
  std::string pasta_;
  std::unique_ptr<vq::family::InProcessFamilyServers> servidores_;
};

Ambiente& Amb() {
  static Ambiente ambiente;
  return ambiente;
}

// The accounts a classification stands for: itself, or every account under it.
CConjuntoContas Conjunto(const vq::family::Chart& plano, const char* classificacao) {
  CConjuntoContas c;
  for (const vq::family::ChartAccount* a : plano.Subtree(Amb().Conta(plano, classificacao))) c.Adiciona(a->number);
  return c;
}

// Cases: 0 an analytic account; 1 a subgroup title (240 accounts); 2 a
// group title (1,200 accounts); 3 an analytic account with the managerial
// chart's top title.
struct Caso {
  const char* contabil;
  const char* gerencial;
};
const Caso kCasos[] = {{"3.1.01.001", nullptr}, {"3.1", nullptr}, {"3", nullptr}, {"3.1", "1"}};

void BuscaSaldoMensal(benchmark::State& state) {
  if (!Amb().erro().empty()) {
    state.SkipWithError(Amb().erro().c_str());
    return;
  }
  const Caso& caso = kCasos[state.range(0)];
  const ULONG conta = Amb().Conta(Amb().fixture().accounting, caso.contabil);
  const ULONG gerencial = caso.gerencial ? Amb().Conta(Amb().fixture().managerial, caso.gerencial) : 0;
  std::vector<CY> saldos(vq::gen::kLargeMonths);
  for (auto _ : state) {
    CGerencialRealizado g;
    g.Inicializa(kEmpresa, 1, 1, 0);
    if (g.BuscaSaldoMensal(kPrimeiroMes, vq::gen::kLargeMonths, conta, gerencial, saldos.data()) != S_OK) {
      state.SkipWithError("BuscaSaldoMensal failed");
      break;
    }
    benchmark::DoNotOptimize(saldos.data());
  }
  state.counters["entries"] = static_cast<double>(vq::gen::kLargeEntries);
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

void LeituraSequencial(benchmark::State& state) {
  if (!Amb().erro().empty()) {
    state.SkipWithError(Amb().erro().c_str());
    return;
  }
  const Caso& caso = kCasos[state.range(0)];
  const CConjuntoContas contabeis = Conjunto(Amb().fixture().accounting, caso.contabil);
  const CConjuntoContas gerenciais =
      caso.gerencial ? Conjunto(Amb().fixture().managerial, caso.gerencial) : CConjuntoContas();
  std::vector<LONGLONG> saldos(vq::gen::kLargeMonths);
  std::vector<char> lancamentos, rateios;
  for (auto _ : state) {
    for (int i = 0; i < vq::gen::kLargeMonths; ++i) {
      const WORD mes = static_cast<WORD>(kPrimeiroMes + i);
      LONGLONG soma = 0;
      if (!LeArquivo(Amb().Arquivo(kPrefixoLancamentos, mes), sizeof(REG_LANCAMENTO_CONTABIL), &lancamentos) ||
          !LeArquivo(Amb().Arquivo(kPrefixoRateios, mes), sizeof(REG_LANCAMENTO_GERENCIAL), &rateios)) {
        state.SkipWithError("read failed");
        return;
      }
      const std::size_t n = lancamentos.size() / sizeof(REG_LANCAMENTO_CONTABIL);
      auto lancamento = [&](std::size_t k) {
        REG_LANCAMENTO_CONTABIL l;
        std::memcpy(&l, lancamentos.data() + k * sizeof l, sizeof l);
        return l;
      };
      if (!caso.gerencial) {
        for (std::size_t k = 0; k < n; ++k) {
          const REG_LANCAMENTO_CONTABIL l = lancamento(k);
          if (l.cExcluido == 1) continue;
          const CY v = CyEm(&l.vValor);
          if (contabeis.Contem(l.iContaDebito)) soma += v.int64;
          if (l.iContaCredito != l.iContaDebito && contabeis.Contem(l.iContaCredito)) soma -= v.int64;
        }
      } else {
        for (std::size_t k = 0; k < rateios.size() / sizeof(REG_LANCAMENTO_GERENCIAL); ++k) {
          REG_LANCAMENTO_GERENCIAL r;
          std::memcpy(&r, rateios.data() + k * sizeof r, sizeof r);
          if (!gerenciais.Contem(r.iContaGerencial) || !contabeis.Contem(r.iContaContabil)) continue;
          const std::size_t e = NumeroLancamentoRateio(r.iLancamento);
          if (e < 1 || e > n) continue;
          const REG_LANCAMENTO_CONTABIL l = lancamento(e - 1);
          if (l.cExcluido == 1) continue;
          const CY v = CyEm(&r.vValor);
          soma += r.iContaContabil == l.iContaDebito ? v.int64 : -v.int64;
        }
      }
      saldos[static_cast<std::size_t>(i)] = soma;
    }
    benchmark::DoNotOptimize(saldos.data());
  }
  state.counters["entries"] = static_cast<double>(vq::gen::kLargeEntries);
}

BENCHMARK(BuscaSaldoMensal)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(LeituraSequencial)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
