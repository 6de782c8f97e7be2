// Sequential and random reads of a file of 1,000,000 records through CVQArqEx,
// against plain pread of the same bytes, in the same run.
//
// The file lives in a temporary machine root of its own (VQ_ROOT), made once
// per record length and removed at exit. Reported per record read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/recfile/vq_arq_ex.h"
#include "testing/scoped_machine_root.h"

namespace {

constexpr int kRegistros = 1000000;
constexpr int kSorteados = 1 << 16;

class Ambiente {
 public:
  Ambiente() : raiz_(maquina_.path()) {
    std::mt19937 gerador(20140815);
    std::uniform_int_distribution<int> registro(1, kRegistros);
    for (int i = 0; i < kSorteados; ++i) sorteados_.push_back(registro(gerador));
  }

  // The file of records of length l: a zero header, then record n holding n.
  const std::string& Arquivo(int l) {
    auto it = arquivos_.find(l);
    if (it != arquivos_.end()) return it->second;
    const std::string caminho = raiz_ + "/DADOS" + std::to_string(l) + ".DAT";
    const int fd = open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> bloco;
    bloco.reserve(static_cast<std::size_t>(l) * 4096);
    for (int n = 0; n <= kRegistros; ++n) {
      std::string registro(static_cast<std::size_t>(l), '\0');
      if (n > 0) std::snprintf(registro.data(), registro.size(), "%d", n);
      bloco.insert(bloco.end(), registro.begin(), registro.end());
      if (bloco.size() >= static_cast<std::size_t>(l) * 4000 || n == kRegistros) {
        if (write(fd, bloco.data(), bloco.size()) != static_cast<ssize_t>(bloco.size())) std::abort();
        bloco.clear();
      }
    }
    close(fd);
    return arquivos_.emplace(l, caminho).first->second;
  }

  int Sorteado(std::int64_t i) const { return sorteados_[static_cast<std::size_t>(i % kSorteados)]; }

 private:
  vq::test::ScopedMachineRoot maquina_;
  std::string raiz_;
  std::map<int, std::string> arquivos_;
  std::vector<int> sorteados_;
};

Ambiente& Amb() {
  static Ambiente ambiente;
  return ambiente;
}

int Sequencial(std::int64_t i) { return 1 + static_cast<int>(i % kRegistros); }

template <int (*Proximo)(std::int64_t)>
void ArqEx(benchmark::State& state) {
  const int l = static_cast<int>(state.range(0));
  CVQArqEx arq;
  if (arq.Abre(Amb().Arquivo(l), 'L', l, 0, true) != 0) {
    state.SkipWithError("open failed");
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(l));
  std::int64_t i = 0;
  for (auto _ : state) {
    if (arq.Le(Proximo(i++), buffer.data()) != 0) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * l);
}

template <int (*Proximo)(std::int64_t)>
void Pread(benchmark::State& state) {
  const int l = static_cast<int>(state.range(0));
  const int fd = open(Amb().Arquivo(l).c_str(), O_RDONLY);
  std::vector<char> buffer(static_cast<std::size_t>(l));
  std::int64_t i = 0;
  for (auto _ : state) {
    const off_t onde = static_cast<off_t>(Proximo(i++)) * l;
    if (pread(fd, buffer.data(), buffer.size(), onde) != l) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  close(fd);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * l);
}

// As the budget files are used: set the file (lazily), read one record, close.
void ArqExAbreLeFecha(benchmark::State& state) {
  const int l = static_cast<int>(state.range(0));
  CVQArqEx arq;
  const std::string& caminho = Amb().Arquivo(l);
  std::vector<char> buffer(static_cast<std::size_t>(l));
  std::int64_t i = 0;
  for (auto _ : state) {
    if (arq.Abre(caminho, 'L', l, 0, false) != 0 || arq.Le(Sequencial(i++), buffer.data()) != 0) {
      state.SkipWithError("read failed");
      break;
    }
    arq.Fecha();
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations());
}

int Aleatorio(std::int64_t i) { return Amb().Sorteado(i); }

void SequencialArqEx(benchmark::State& s) { ArqEx<Sequencial>(s); }
void SequencialPread(benchmark::State& s) { Pread<Sequencial>(s); }
void AleatorioArqEx(benchmark::State& s) { ArqEx<Aleatorio>(s); }
void AleatorioPread(benchmark::State& s) { Pread<Aleatorio>(s); }

BENCHMARK(SequencialArqEx)->Arg(46)->Arg(202);
BENCHMARK(SequencialPread)->Arg(46)->Arg(202);
BENCHMARK(AleatorioArqEx)->Arg(46)->Arg(202);
BENCHMARK(AleatorioPread)->Arg(46)->Arg(202);
BENCHMARK(ArqExAbreLeFecha)->Arg(46);

}  // namespace

BENCHMARK_MAIN();
