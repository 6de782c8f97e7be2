/*
 * Checks the process list and the choice of window without needing a real display. The fixture
 * builds a small imitation of /proc in a temporary folder and installs JanelasFalsas as the window
 * provider, which records the requests it receives. Tests fill its windows, call CProcessManager
 * and compare the recorded requests; one test reads the machine's real process list instead. The
 * provider is global to the process, so TearDown removes it.
 */
#include "clientui/process_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;

// Windows of a pretend display, and what was asked of them.
class JanelasFalsas : public CVQJanelasSistema {
 public:
  // Hands out a copy, so the manager may move titles out of the result without changing the
  // windows set by the test.
  std::vector<JANELA_SISTEMA> JanelasDeTopo() override { return janelas; }
  bool Restaura(std::uint64_t j) override {
    // Both kinds of request go into one list, so a test can check their order as well as their
    // content.
    pedidos.push_back("restaura " + std::to_string(j));
    return true;
  }
  bool Ativa(std::uint64_t j) override {
    pedidos.push_back("ativa " + std::to_string(j));
    return true;
  }
  std::vector<JANELA_SISTEMA> janelas;
  std::vector<std::string> pedidos;
};

// The defaults describe a window that qualifies when it has a title; a test overrides just the
// property that should rule it out.
JANELA_SISTEMA Janela(std::uint64_t id, DWORD processo, const char* titulo, bool visivel = true,
                      bool minimizada = false, bool temDono = false) {
  JANELA_SISTEMA j;
  j.id = id;
  j.processo = processo;
  j.titulo = titulo;
  j.visivel = visivel;
  j.minimizada = minimizada;
  j.temDono = temDono;
  return j;
}

class Processos : public ::testing::Test {
 protected:
  void SetUp() override {
    proc_ = raiz_.Folder("proc");
    Processo(1, "/usr/bin/Bash");
    Processo(42, "");  // a kernel thread: no program file
    // Processo(42, "") has already created the folder, without which this file could not be
    // opened.
    std::ofstream(proc_ + "/42/comm") << "kworker/0:1\n";
    Processo(77, "/opt/vq/PEZLomir.exe");
    Processo(78, "/opt/vq/PEZLOMIR.EXE (deleted)");
    // 120 letters exceed the limit, so the list should hold 99 of them.
    Processo(90, "/opt/vq/" + std::string(120, 'Q') + ".bin");
    // The bytes C3 93 are one accented capital in UTF-8; it becomes D3 in Windows-1252 and F3 in
    // lower case.
    Processo(91, "/opt/vq/relat\xC3\x93rio.v2.exe");
    // These two names are not numbers and must be skipped, which is why six processes are expected
    // and not eight.
    fs::create_directories(proc_ + "/self");
    fs::create_directories(proc_ + "/abc");
    janelas_ = std::make_shared<JanelasFalsas>();
    DefineJanelasSistema(janelas_);
  }
  void TearDown() override { DefineJanelasSistema(nullptr); }

  void Processo(int pid, const std::string& exe) {
    const std::string pasta = proc_ + "/" + std::to_string(pid);
    fs::create_directories(pasta);
    // The link may dangle: only its target text is read, so the program does not have to exist.
    if (!exe.empty()) fs::create_symlink(exe, pasta + "/exe");
  }

  vq::test::ScopedMachineRoot raiz_;
  std::string proc_;
  std::shared_ptr<JanelasFalsas> janelas_;
};

TEST_F(Processos, ListsEveryProcessByItsProgramName) {
  CProcessManager gestor(proc_);
  ASSERT_EQ(gestor.AtualizaLista(), 6);
  std::vector<std::pair<std::string, DWORD>> lidos;
  for (const auto& p : gestor.Processos()) lidos.emplace_back(p.szNome, p.iProcesso);
  const std::vector<std::pair<std::string, DWORD>> esperados = {
      {"bash", 1}, {"kworker/0:1", 42}, {"pezlomir", 77}, {"pezlomir", 78},
      {std::string(99, 'q'), 90}, {"relat\xF3rio.v2", 91}};
  EXPECT_EQ(lidos, esperados);

  EXPECT_FALSE(CProcessManager(raiz_.path() + "/nada").LeProcessos());
}

TEST_F(Processos, FindsThisProgramAmongTheMachinesProcesses) {
  CProcessManager gestor;
  ASSERT_GT(gestor.AtualizaLista(), 1);
  // readlink adds no terminating zero; the zeroed buffer and the byte held back supply it.
  char exe[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  const std::string nome = CProcessManager::NomeDePrograma(exe);
  bool achou = false;
  // achou stays false if this process is not listed at all, so the check covers both its presence
  // and its name.
  for (const auto& p : gestor.Processos())
    if (p.iProcesso == static_cast<DWORD>(::getpid())) achou = nome == p.szNome;
  EXPECT_TRUE(achou) << nome;
}

TEST_F(Processos, ActivatesTheFirstVisibleTitledWindowWithoutAnOwner) {
  janelas_->janelas = {
      Janela(10, 1, "Terminal"),
      Janela(20, 77, "Caixa", true, false, true),  // a dialog of another window
      Janela(21, 77, ""),                          // no title
      Janela(22, 77, "Oculta", false),             // hidden
      Janela(23, 77, "PEZLomir", true, true),      // minimised: restored first
      Janela(24, 77, "Outra"),
  };
  CProcessManager gestor(proc_);
  EXPECT_TRUE(gestor.AtivaProcessoPorNome("PEZLOMIR")) << "the name is compared in lower case";
  // Window 10 belongs to another process, and 20, 21 and 22 each fail one condition. 23 is the
  // first to qualify, so 24 is not reached.
  EXPECT_EQ(janelas_->pedidos, (std::vector<std::string>{"restaura 23", "ativa 23"}));
}

TEST_F(Processos, AProgramWithoutAShownTitledWindowIsNotActivated) {
  janelas_->janelas = {Janela(21, 77, ""), Janela(22, 77, "Oculta", false), Janela(30, 78, "PEZLomir")};
  CProcessManager gestor(proc_);
  // Only the first process of the name (77) is tried, though the second has a window.
  EXPECT_FALSE(gestor.AtivaProcessoPorNome("pezlomir"));
  EXPECT_TRUE(janelas_->pedidos.empty());
  EXPECT_EQ(gestor.AtivaProcessoPorNome("ninguem"), false);
  EXPECT_FALSE(gestor.AtivaProcesso(-1));
  // The size is the first index past the end, and -1 the last before the start; both are refused.
  EXPECT_FALSE(gestor.AtivaProcesso(static_cast<int>(gestor.Processos().size())));

  DefineJanelasSistema(nullptr);
  // Window 30 of process 78 would qualify, so the missing provider alone accounts for the false
  // result.
  EXPECT_FALSE(CProcessManager(proc_).AtivaJanelaProcesso(78)) << "no display: no window";
}

TEST(NomeDePrograma, CutsFolderExtensionAndCase) {
  struct Caso {
    const char* arquivo;
    std::string nome;
  };
  // The folder goes first, so the dot in "/opt/a.b/prog" is not taken for an extension;
  // "arq.tar.gz" loses only its last one.
  const Caso casos[] = {{"C:\\VQ\\Fin\\BOVRIK.exe", "bovrik"}, {"/usr/bin/vq_family_server", "vq_family_server"},
                        {"/opt/a.b/prog", "prog"},                {".profile", ".profile"},
                        {"arq.tar.gz", "arq.tar"},                {"", ""}};
  for (const auto& c : casos) EXPECT_EQ(CProcessManager::NomeDePrograma(c.arquivo), c.nome) << c.arquivo;
}

}  // namespace
