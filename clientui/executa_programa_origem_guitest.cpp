// The launcher on the display: the program of a document-origin key, installed
// in its product's folder on the test's own machine, starts with the key's
// command line and shows its window; asked again, the running one is reused.
#include "clientui/executa_programa_origem.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "clientui/janelas_x11_wx.h"
#include "clientui/wx_teste.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/built_program.h"
#include "testing/display_windows.h"
#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;

// The processes running a program file of the folder: what the launcher
// started there. Each is ended by its id when the test ends.
class ProgramasDaPasta {
 public:
  explicit ProgramasDaPasta(fs::path pasta) : pasta_(fs::weakly_canonical(pasta).string() + "/") {}
  ~ProgramasDaPasta() {
    for (pid_t pid : Processos()) Termina(pid);
  }

  std::vector<pid_t> Processos() const {
    std::vector<pid_t> processos;
    for (const auto& entrada : fs::directory_iterator("/proc")) {
      const std::string nome = entrada.path().filename().string();
      if (nome.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(nome));
      if (Programa(pid).rfind(pasta_, 0) == 0) processos.push_back(pid);
    }
    return processos;
  }

 private:
  // Empty once the process ended (a process waiting to be reaped has no program file).
  static std::string Programa(pid_t pid) {
    std::error_code erro;
    const fs::path arquivo = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", erro);
    return erro ? std::string() : arquivo.string();
  }

  static void Termina(pid_t pid) {
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 1000 && !Programa(pid).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!Programa(pid).empty()) ::kill(pid, SIGKILL);
  }

  std::string pasta_;
};

// The lines the test window program recorded: its process id, a tab, its
// arguments separated by tabs.
std::vector<std::string> LinhasRegistradas(const std::string& arquivo) {
  std::vector<std::string> linhas;
  std::ifstream entrada(arquivo);
  for (std::string linha; std::getline(entrada, linha);) linhas.push_back(linha);
  return linhas;
}

bool TemJanela(pid_t pid, const std::string& titulo) {
  for (const auto& j : vq::test::TopLevelWindows())
    if (j.pid == pid && j.mapped && j.name == titulo) return true;
  return false;
}

TEST(ExecutaProgramaOrigem, StartsTheProgramOfADocumentOriginKeyAndReusesItWhileItRuns) {
  vq::test::ScopedMachineRoot raiz;
  const fs::path pasta = raiz.DriveC() / "VQ" / "GE";
  fs::create_directories(pasta);
  fs::copy_file(vq::test::BuiltProgram("vq_janela_teste"), pasta / "PEZLomir.exe");
  ASSERT_EQ(GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Gerenciador", "Path", "C:\\VQ\\GE"), 0);
  const std::string registro = raiz.Folder("registro") + "/argumentos.txt";
  raiz.SetVariable("VQ_JANELA_TESTE_ARGS", registro.c_str());
  CVQJanelasX11::Instala();
  ProgramasDaPasta programas(pasta);
  CCapturaCaixas caixas;

  // The manager's invoice 123 of March 2010, for a company whose name has
  // blanks and quotes.
  const CVQQuemGerou chave(123, 31, CVQMesAno().SetMesAno(3, 2010).GetValor(), CVQQuemGerou::kMesAno);
  const std::string empresa = "Silva \"&\" Filhos Ltda";
  ExecutaProgramaOrigem(empresa, 5, 77, chave);
  ASSERT_TRUE(vq::teste_wx::ProcessaAte([&] { return !LinhasRegistradas(registro).empty(); }));
  std::vector<std::string> linhas = LinhasRegistradas(registro);
  ASSERT_EQ(linhas.size(), 1u);
  const std::size_t tab = linhas[0].find('\t');
  ASSERT_NE(tab, std::string::npos);
  const pid_t pid = static_cast<pid_t>(std::stol(linhas[0].substr(0, tab)));
  EXPECT_EQ(linhas[0].substr(tab + 1), "-E" + empresa + "\t-U5\t-L77\t-P0310-000123\t-M31");
  EXPECT_EQ(programas.Processos(), std::vector<pid_t>{pid}) << "the program of the product's folder was started";

  // Its title is the path it was started by.
  ASSERT_TRUE(vq::teste_wx::ProcessaAte([&] { return TemJanela(pid, "C:\\VQ\\GE\\PEZLomir.exe"); }))
      << "its window is on the display";
  vq::teste_wx::Processa();
  vq::teste_wx::SalvaTela("launcher_programa_origem");

  // Asked again while it runs: its window comes to the front, nothing starts.
  ExecutaProgramaOrigem(empresa, 5, 77, chave);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  vq::teste_wx::Processa();
  EXPECT_EQ(LinhasRegistradas(registro).size(), 1u);
  EXPECT_EQ(programas.Processos(), std::vector<pid_t>{pid});
  EXPECT_TRUE(caixas.Caixas().empty());
  DefineJanelasSistema(nullptr);
}

}  // namespace
