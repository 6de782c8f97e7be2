// The process manager on the display: programs started by the test are found
// in the process list and their window is brought to the front, which the
// test checks through the display itself.
#include "clientui/process_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "clientui/janelas_x11_wx.h"
#include "clientui/wx_teste.h"
#include "platform/process.h"
#include "platform/sync.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"

// Last: the display library's macros (None, Status, ...) clash with names above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

// A copy of the test window program under another name, started by the test
// and ended by its process id.
class Programa {
 public:
  Programa(const std::string& pasta, const std::string& nome, const std::vector<std::string>& argumentos = {}) {
    caminho_ = pasta + "/" + nome;
    fs::copy_file(vq::test::BuiltProgram("vq_janela_teste"), caminho_, fs::copy_options::overwrite_existing);
    std::vector<std::string> linha = {caminho_};
    linha.insert(linha.end(), argumentos.begin(), argumentos.end());
    std::string comando = vq::platform::JoinCommandLine(linha);
    STARTUPINFOA inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION p{};
    EXPECT_TRUE(CreateProcessA(nullptr, comando.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &p));
    processo_ = p.hProcess;
    pid_ = p.dwProcessId;
  }
  ~Programa() {
    if (processo_) {
      TerminateProcess(processo_, 1);
      WaitForSingleObject(processo_, 10000);
      CloseHandle(processo_);
    }
  }
  DWORD pid() const { return pid_; }

 private:
  std::string caminho_;
  HANDLE processo_ = nullptr;
  DWORD pid_ = 0;
};

// The program's shown, titled top-level window, once it has one (10 s at most).
std::uint64_t EsperaJanela(DWORD pid) {
  CVQJanelasX11 janelas;
  for (int i = 0; i < 1000; ++i) {
    for (const auto& j : janelas.JanelasDeTopo())
      if (j.processo == pid && j.visivel && !j.titulo.empty()) return j.id;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// The place of a top-level window in the root's stacking order (last is on top).
int PosicaoNaPilha(std::uint64_t janela) {
  Display* d = XOpenDisplay(nullptr);
  Window raiz = 0, pai = 0, *filhos = nullptr;
  unsigned int n = 0;
  int posicao = -1;
  XQueryTree(d, DefaultRootWindow(d), &raiz, &pai, &filhos, &n);
  for (unsigned int i = 0; i < n; ++i)
    if (filhos[i] == janela) posicao = static_cast<int>(i);
  if (filhos) XFree(filhos);
  XCloseDisplay(d);
  return posicao;
}

std::uint64_t JanelaComFoco() {
  Display* d = XOpenDisplay(nullptr);
  Window foco = 0;
  int volta = 0;
  XGetInputFocus(d, &foco, &volta);
  XCloseDisplay(d);
  return foco;
}

TEST(CProcessManager, FindsAProgramStartedByTheTestAndBringsItsWindowToTheFront) {
  vq::test::ScopedMachineRoot raiz;
  const std::string pasta = raiz.Folder("programas");
  CVQJanelasX11::Instala();

  Programa alvo(pasta, "PEZLomir.exe", {"-EDEMO"});
  const std::uint64_t janelaAlvo = EsperaJanela(alvo.pid());
  ASSERT_NE(janelaAlvo, 0u);
  Programa cobre(pasta, "Cobertura.exe");
  const std::uint64_t janelaCobre = EsperaJanela(cobre.pid());
  ASSERT_NE(janelaCobre, 0u);
  ASSERT_TRUE(vq::teste_wx::ProcessaAte([&] { return PosicaoNaPilha(janelaCobre) > PosicaoNaPilha(janelaAlvo); }))
      << "the later window lies over the first";

  CProcessManager gestor;
  ASSERT_GT(gestor.AtualizaLista(), 2);
  bool listado = false;
  for (const PROCESS& p : gestor.Processos()) listado = listado || (p.iProcesso == alvo.pid() && std::string(p.szNome) == "pezlomir");
  EXPECT_TRUE(listado) << "the program is listed under its lower-case name without extension";

  EXPECT_TRUE(gestor.AtivaProcessoPorNome("PEZLOMIR"));
  ASSERT_TRUE(vq::teste_wx::ProcessaAte([&] { return PosicaoNaPilha(janelaAlvo) > PosicaoNaPilha(janelaCobre); }))
      << "raised over the other program's window";
  EXPECT_EQ(JanelaComFoco(), janelaAlvo) << "and given the keyboard";
  vq::teste_wx::SalvaTela("process_manager_janela_na_frente");
  DefineJanelasSistema(nullptr);
}

TEST(CProcessManager, AProgramWithoutAShownWindowIsNotActivated) {
  vq::test::ScopedMachineRoot raiz;
  CVQJanelasX11::Instala();
  Programa oculto(raiz.Folder("programas"), "Oculto.exe", {"--oculta"});
  CProcessManager gestor;
  bool listado = false;
  for (int i = 0; i < 500 && !listado; ++i) {
    gestor.AtualizaLista();
    for (const PROCESS& p : gestor.Processos()) listado = listado || p.iProcesso == oculto.pid();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(listado);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its start-up is done
  EXPECT_FALSE(gestor.AtivaProcessoPorNome("oculto"));
  DefineJanelasSistema(nullptr);
}

}  // namespace
