// The budget core through real VEKSRV processes, reported per operation:
//   BM_GravaLinhaCom12Valores       GravaLista of a run of 12 values, then Grava
//                                   of its new line (two calls across processes)
//   BM_BuscaRegistrosManutencao     one BuscaRegistrosManutencao of 10,000 lines
//                                   (each read with the sum of its 12 values),
//                                   per line
//
// Everything lives in a temporary machine root of its own (VQ_ROOT) with the
// small test company, VEKSRV and the family's stand-in server registered; the
// servers the runtime started are ended by their id at the end.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/com/com_ptr.h"
#include "server/com/veksrv_empresa_teste.h"
#include "server/files/cy_empacotado.h"
#include "server/files/reg_data_valores.h"
#include "server/files/reg_manutencao.h"

namespace {

using vq::server::teste::EmpresaVeksrv;

constexpr int kLinhasLidas = 10000;
constexpr int kValores = 12;

class Ambiente {
 public:
  Ambiente() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    empresa_ = std::make_unique<EmpresaVeksrv>();
    if (!empresa_->Erro().empty()) {
      std::fprintf(stderr, "%s\n", empresa_->Erro().c_str());
      std::abort();
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  ~Ambiente() {
    CoUninitialize();
    empresa_.reset();
  }

  const EmpresaVeksrv& Empresa() const { return *empresa_; }

  CComPtr<IVQOR_Manutencao> Objeto() const {
    CComPtr<IVQOR_Manutencao> p;
    if (EmpresaVeksrv::Cria(&p) != S_OK || EmpresaVeksrv::Inicializa(p, empresa_->Nome()) != S_OK) std::abort();
    return p;
  }

  // ORMANUT.DAT with `linhas` lines of 12 values each, written as the files' layout says.
  void EscreveLinhas(int linhas) const {
    std::vector<REG_MANUTENCAO> l(static_cast<std::size_t>(linhas) + 1);
    std::vector<REG_DATA_VALORES> v(static_cast<std::size_t>(linhas) * kValores + 1);
    for (int n = 1; n <= linhas; ++n) {
      REG_MANUTENCAO& r = l[static_cast<std::size_t>(n)];
      r.ipFilial = 1;
      r.ipContabil = static_cast<ULONG>(n);
      r.ipGerencial = 2;
      r.iQuantidadeMAV = kValores;
      CodificaInicioValores(static_cast<ULONG>((n - 1) * kValores + 1), r);
      std::memcpy(r.cDescricao, "Linha do benchmark", 18);
      for (int j = 0; j < kValores; ++j) {
        REG_DATA_VALORES& x = v[static_cast<std::size_t>((n - 1) * kValores + 1 + j)];
        PoeCy(&x.vValor, static_cast<LONGLONG>(n) * 10000 + j);
        x.iMesAno = static_cast<USHORT>(1800 + j);
      }
    }
    Grava(empresa_->Arquivo("ORMANUT.DAT"), l.data(), l.size() * sizeof l[0]);
    Grava(empresa_->Arquivo("ORDATVAL.DAT"), v.data(), v.size() * sizeof v[0]);
  }

 private:
  static void Grava(const std::string& caminho, const void* dados, std::size_t tamanho) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
  }

  std::unique_ptr<EmpresaVeksrv> empresa_;
};

Ambiente& Env() {
  static Ambiente ambiente;
  return ambiente;
}

void BM_GravaLinhaCom12Valores(benchmark::State& state) {
  CComPtr<IVQOR_Manutencao> p = Env().Objeto();
  std::vector<_OR_DATA_VALORESPS> valores(kValores);
  for (int j = 0; j < kValores; ++j) {
    PoeCy(&valores[static_cast<std::size_t>(j)].vValor, 1000000 + j);
    valores[static_cast<std::size_t>(j)].iMesAno = static_cast<USHORT>(1800 + j);
  }
  static ULONG conta = 1000000;
  for (auto _ : state) {
    LONG inicio = 0, n = 0;
    if (p->GravaLista(0, 0, kValores, valores.data(), &inicio) != S_OK) state.SkipWithError("GravaLista");
    _OR_MANUTENCAOPS linha{};
    linha.chave.ipFilial = 1;
    linha.chave.ipContabil = ++conta;
    linha.chave.ipGerencial = 3;
    linha.ipMesAnoValor = static_cast<ULONG>(inicio);
    linha.iQuantidadeMAV = kValores;
    if (p->Grava(0, linha, 0, &n) != S_OK) state.SkipWithError("Grava");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GravaLinhaCom12Valores)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BuscaRegistrosManutencao(benchmark::State& state) {
  Env().EscreveLinhas(kLinhasLidas);
  CComPtr<IVQOR_Manutencao> p = Env().Objeto();
  std::vector<LONG> ponteiros(kLinhasLidas);
  for (int i = 0; i < kLinhasLidas; ++i) ponteiros[static_cast<std::size_t>(i)] = i + 1;
  std::vector<_OR_MANUTENCAOPS> linhas(kLinhasLidas);
  for (auto _ : state) {
    if (p->BuscaRegistrosManutencao(kLinhasLidas, ponteiros.data(), linhas.data()) != S_OK)
      state.SkipWithError("BuscaRegistrosManutencao");
    benchmark::DoNotOptimize(linhas.data());
  }
  if (CyEm(&linhas.back().vTotal).int64 != kLinhasLidas * 10000LL * kValores + 66) state.SkipWithError("vTotal");
  state.SetItemsProcessed(state.iterations() * kLinhasLidas);
  state.counters["por_linha"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinhasLidas,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuscaRegistrosManutencao)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
