// Test fixture of the record-file tests: a machine root of its own (VQ_ROOT),
// a data folder "C:\EMPRESA\" inside it, a manual clock (so retries and the
// 60 s window take no time), and a seam that counts the platform calls of
// the record-file classes and can make chosen ones fail.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/recfile/vq_arquivo.h"
#include "foundation/recfile/vq_marca_erro.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/time_source.h"
#include "testing/forked_child.h"
#include "testing/scoped_machine_root.h"

namespace vqteste {

class ArquivoRegistroTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    maquina_ = std::make_unique<vq::test::ScopedMachineRoot>();
    raiz_ = maquina_->path();
    relogio_ = std::make_shared<vq::platform::ManualTimeSource>();
    vq::platform::SetTimeSource(relogio_);
    ASSERT_TRUE(CreateDirectoryA("C:\\EMPRESA", nullptr));
    CVQArquivo::SetInjetorDeFalhas([this](CVQArquivo::Chamada chamada, std::string_view caminho) {
      std::lock_guard<std::mutex> trava(mutex_);
      ++chamadas_[chamada];
      return falha_ ? falha_(chamada, caminho) : DWORD{0};
    });
  }

  void TearDown() override {
    CVQArquivo::SetInjetorDeFalhas(nullptr);
    vq::platform::SetTimeSource(nullptr);
    maquina_.reset();
  }

  static std::string Caminho(const std::string& nome) { return "C:\\EMPRESA\\" + nome; }
  std::string Hospedeiro(const std::string& nome) const { return raiz_ + "/drives/c/EMPRESA/" + nome; }
  bool Existe(const std::string& nome) const { return std::filesystem::exists(Hospedeiro(nome)); }

  std::string LeBruto(const std::string& nome) const {
    std::ifstream f(Hospedeiro(nome), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  void GravaBruto(const std::string& nome, const std::string& bytes) const {
    std::ofstream f(Hospedeiro(nome), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A file of `n` records of length `l` after a zero header; record i is
  // filled with the byte 'a' + i % 26.
  void GravaRegistros(const std::string& nome, int l, int n) const {
    std::string bytes(static_cast<std::size_t>(l), '\0');
    for (int i = 1; i <= n; ++i) bytes += std::string(static_cast<std::size_t>(l), ByteDe(i));
    GravaBruto(nome, bytes);
  }
  static char ByteDe(int registro) { return static_cast<char>('a' + registro % 26); }
  static std::string Registro(int l, char c) { return std::string(static_cast<std::size_t>(l), c); }

  // The registry marker: "Arquivo" and "Usuario", empty when missing.
  static std::string ValorMarcador(const char* nome) {
    HKEY chave = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CVQMarcaErro::kChave, 0, KEY_READ, &chave) != ERROR_SUCCESS)
      return "";
    char dados[512] = {};
    DWORD tamanho = sizeof dados - 1;
    const LSTATUS r = RegQueryValueExA(chave, nome, nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(dados), &tamanho);
    RegCloseKey(chave);
    return r == ERROR_SUCCESS ? std::string(dados) : std::string();
  }
  static std::string Marcador() { return ValorMarcador("Arquivo"); }
  static void ApagaMarcador() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, CVQMarcaErro::kChave); }

  // The names listed in the folder's control file (after its header).
  std::vector<std::string> Controle() const {
    const std::string bytes = LeBruto("VQCTLARQ.DAT");
    std::vector<std::string> nomes;
    for (std::size_t i = 32; i + 32 <= bytes.size(); i += 32) nomes.push_back(bytes.substr(i, 32));
    return nomes;
  }
  static std::string Preenchido(const std::string& nome) {
    std::string r = nome.substr(0, 32);
    r.resize(32, '\0');
    return r;
  }

  int Chamadas(CVQArquivo::Chamada chamada) {
    std::lock_guard<std::mutex> trava(mutex_);
    return chamadas_[chamada];
  }
  void ZeraChamadas() {
    std::lock_guard<std::mutex> trava(mutex_);
    chamadas_.clear();
  }
  // Calls of the given kind fail with `erro` (while the rule returns it).
  void Falha(std::function<DWORD(CVQArquivo::Chamada, std::string_view)> regra) {
    std::lock_guard<std::mutex> trava(mutex_);
    falha_ = std::move(regra);
  }
  void Falha(CVQArquivo::Chamada qual, DWORD erro) {
    Falha([qual, erro](CVQArquivo::Chamada c, std::string_view) { return c == qual ? erro : 0; });
  }

  // Runs `corpo` in a child process (which leaves with _exit, so no test code of
  // the parent runs twice); the child is ended and reaped when the returned
  // object goes, on every path of the test.
  using Filho = std::unique_ptr<vq::test::ForkedChild>;
  static Filho NovoFilho(const std::function<int()>& corpo) {
    return std::make_unique<vq::test::ForkedChild>(corpo, [] {
      CVQArquivo::SetInjetorDeFalhas(nullptr);
      vq::platform::SetTimeSource(nullptr);
    });
  }
  // The child's exit status.
  static int Espera(const Filho& filho) { return filho->Wait(); }

  std::unique_ptr<vq::test::ScopedMachineRoot> maquina_;
  std::string raiz_;
  std::shared_ptr<vq::platform::ManualTimeSource> relogio_;

 private:
  std::mutex mutex_;
  std::map<CVQArquivo::Chamada, int> chamadas_;
  std::function<DWORD(CVQArquivo::Chamada, std::string_view)> falha_;
};

// A pipe that lets one process wait for another. A process either sends or
// waits on a given signal, and drops the end it does not use first, so a waiter
// whose sender is gone sees the end of the pipe instead of waiting for ever.
class Sinal {
 public:
  void Envia() {
    pipe_.CloseRead();
    pipe_.Send();
  }
  bool Espera() {
    pipe_.CloseWrite();
    return pipe_.Receive();
  }

 private:
  vq::test::Pipe pipe_;
};

}  // namespace vqteste
