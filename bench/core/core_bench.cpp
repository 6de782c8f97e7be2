// The budget core through a real VEKSRV process, against the physical limit
// of the same work, in the same run:
// - a budget line written with its run of 12 values (GravaLista, then Grava:
//   two calls across processes) against pwrite of the same bytes (the run's
//   12 records in one write, the line's record in another) at the end of two
//   files of the same folder, with the same sync policy (none: the budget
//   files are not synced);
// - one BuscaRegistrosManutencao of 10,000 lines (each with the sum of its 12
//   values) against one read() of the two files it reads.
//
// Everything lives in a temporary machine root of its own with the small test
// company, VEKSRV and the family's stand-in server registered; the servers
// the runtime started are ended by their ids at the end.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/frame/paired_figure.h"
#include "platform/com/com_ptr.h"
#include "server/com/veksrv_empresa_teste.h"
#include "server/files/cy_empacotado.h"
#include "server/files/reg_data_valores.h"
#include "server/files/reg_manutencao.h"
#include "testing/started_servers.h"

namespace {

using vq::server::teste::EmpresaVeksrv;

constexpr int kLinhasLidas = 10000;
constexpr int kValores = 12;
constexpr char kGrava[] = "budget line + 12 values written via VEKSRV / pwrite";
constexpr char kBusca[] = "BuscaRegistrosManutencao, 10,000 lines via VEKSRV / read()";
// No goal is set for the budget core: the figures show how far it is from the limit.
constexpr double kMetaGrava = vq::bench::kNoGoal;
constexpr double kMetaBusca = vq::bench::kNoGoal;

// ORMANUT.DAT with `linhas` lines of 12 values each, written as the files' layout says.
void EscreveLinhas(const EmpresaVeksrv& e, int linhas) {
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
  std::ofstream(e.Arquivo("ORMANUT.DAT"), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(l.data()), static_cast<std::streamsize>(l.size() * sizeof l[0]));
  std::ofstream(e.Arquivo("ORDATVAL.DAT"), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof v[0]));
}

// The baseline of a write: the same records appended with pwrite.
class Escritor {
 public:
  explicit Escritor(const EmpresaVeksrv& e) {
    linhas_ = ::open(e.Arquivo("BASELINE.LIN").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    valores_ = ::open(e.Arquivo("BASELINE.VAL").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::memset(&linha_, 0x11, sizeof linha_);
    std::memset(run_, 0x22, sizeof run_);
  }
  ~Escritor() {
    ::close(linhas_);
    ::close(valores_);
  }
  bool Grava() {
    const bool ok = ::pwrite(valores_, run_, sizeof run_, fimValores_) == static_cast<ssize_t>(sizeof run_) &&
                    ::pwrite(linhas_, &linha_, sizeof linha_, fimLinhas_) == static_cast<ssize_t>(sizeof linha_);
    fimValores_ += static_cast<off_t>(sizeof run_);
    fimLinhas_ += static_cast<off_t>(sizeof linha_);
    return ok;
  }

 private:
  int linhas_ = -1, valores_ = -1;
  off_t fimLinhas_ = 0, fimValores_ = 0;
  REG_MANUTENCAO linha_;
  REG_DATA_VALORES run_[kValores];
};

// The baseline of a read: each file read whole with one read().
bool LeArquivos(const EmpresaVeksrv& e, std::vector<char>& buffer) {
  for (const char* nome : {"ORMANUT.DAT", "ORDATVAL.DAT"}) {
    const int fd = ::open(e.Arquivo(nome).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (n <= 0) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vq::bench::Initialize(&argc, argv);
  auto empresa = std::make_unique<EmpresaVeksrv>();
  int status = 1;
  if (!empresa->Erro().empty()) {
    vq::bench::FailFigure(kGrava, kMetaGrava, empresa->Erro());
    vq::bench::FailFigure(kBusca, kMetaBusca, empresa->Erro());
    return vq::bench::RunAndReport();
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  {
    CComPtr<IVQOR_Manutencao> escrita;
    IVQOR_Manutencao* leitura = nullptr;
    if (EmpresaVeksrv::Cria(&escrita) != S_OK || EmpresaVeksrv::Inicializa(escrita, empresa->Nome()) != S_OK) {
      vq::bench::FailFigure(kGrava, kMetaGrava, "VQOR_Manutencao could not be created");
    } else {
      std::vector<_OR_DATA_VALORESPS> valores(kValores);
      for (int j = 0; j < kValores; ++j) {
        PoeCy(&valores[static_cast<std::size_t>(j)].vValor, 1000000 + j);
        valores[static_cast<std::size_t>(j)].iMesAno = static_cast<USHORT>(1800 + j);
      }
      auto conta = std::make_shared<ULONG>(1000000);
      auto escritor = std::make_shared<Escritor>(*empresa);
      IVQOR_Manutencao* p = escrita;
      benchmark::RegisterBenchmark(kGrava, [=](benchmark::State& state) mutable {
        vq::bench::RunPaired(
            state, kGrava, kMetaGrava, 20,
            [&] {
              LONG inicio = 0, n = 0;
              if (p->GravaLista(0, 0, kValores, valores.data(), &inicio) != S_OK) return false;
              _OR_MANUTENCAOPS linha{};
              linha.chave.ipFilial = 1;
              linha.chave.ipContabil = ++*conta;
              linha.chave.ipGerencial = 3;
              linha.ipMesAnoValor = static_cast<ULONG>(inicio);
              linha.iQuantidadeMAV = kValores;
              return p->Grava(0, linha, 0, &n) == S_OK;
            },
            [&] { return escritor->Grava(); });
      })->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
    }
    // The reads run on a budget of their own, written once the writes are done.
    auto buffer = std::make_shared<std::vector<char>>(std::size_t{kLinhasLidas + 1} * kValores * 16 + 1);
    auto ponteiros = std::make_shared<std::vector<LONG>>(kLinhasLidas);
    for (int i = 0; i < kLinhasLidas; ++i) (*ponteiros)[static_cast<std::size_t>(i)] = i + 1;
    auto linhas = std::make_shared<std::vector<_OR_MANUTENCAOPS>>(kLinhasLidas);
    EmpresaVeksrv* e = empresa.get();
    IVQOR_Manutencao** pl = &leitura;
    benchmark::RegisterBenchmark(kBusca, [=](benchmark::State& state) {
      if (!*pl) {
        EscreveLinhas(*e, kLinhasLidas);
        if (EmpresaVeksrv::Cria(pl) != S_OK || EmpresaVeksrv::Inicializa(*pl, e->Nome()) != S_OK) {
          state.SkipWithError("VQOR_Manutencao could not be created");
          vq::bench::FailFigure(kBusca, kMetaBusca, "VQOR_Manutencao could not be created");
          return;
        }
      }
      IVQOR_Manutencao* q = *pl;
      vq::bench::RunPaired(
          state, kBusca, kMetaBusca, 1,
          [&] {
            return q->BuscaRegistrosManutencao(kLinhasLidas, ponteiros->data(), linhas->data()) == S_OK &&
                   CyEm(&linhas->back().vTotal).int64 == kLinhasLidas * 10000LL * kValores + 66;
          },
          [&] { return LeArquivos(*e, *buffer); });
    })->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
    status = vq::bench::RunAndReport();
    if (leitura) leitura->Release();
  }
  CoUninitialize();
  empresa.reset();
  vq::test::EndStartedServers();
  return status;
}
