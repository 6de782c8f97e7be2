/*
 * Runs real command lines through ExecutaModulo on a test machine root and looks at what the
 * started program leaves behind. The fixture puts a copy of a system program under drive C, and
 * since a start does not wait, the tests poll for the file that the program creates. Message boxes
 * are captured instead of shown, so a failed start can be checked for its code, text, title and
 * style. The last test checks the message of each code without starting anything.
 */
#include "clientui/executa_modulo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "clientui/mensagem_aplicacao.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;

class ExecutaModuloTest : public ::testing::Test {
 protected:
  // The starting folder is noted before a test can change it, and the application name set here is
  // the title expected on the boxes.
  ExecutaModuloTest() : inicio_(fs::current_path()) { DefineNomeAplicacao("Vorevovav"); }
  // The body runs before the members are destroyed, so the process has left the test's drive by
  // the time its root goes.
  ~ExecutaModuloTest() override { fs::current_path(inicio_); }

  // A copy of a system program under drive C:, named as the family names its files.
  fs::path Programa(const std::string& origem, const std::string& nome) {
    fs::path pasta = raiz_.DriveC() / "Norvo";
    fs::create_directories(pasta);
    fs::copy_file(origem, pasta / nome, fs::copy_options::overwrite_existing);
    return pasta / nome;
  }

  static bool EsperaArquivo(const fs::path& arquivo) {
    // Waits at most 500 times 10 ms, about five seconds, and stops as soon as the file is there.
    for (int i = 0; i < 500 && !fs::exists(arquivo); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(arquivo);
  }

  vq::test::ScopedMachineRoot raiz_;
  fs::path inicio_;
};

TEST_F(ExecutaModuloTest, TheProgramStartsOnTheDriveOfItsCommandAndTheDriveComesBack) {
  // The file is stored as "toca" while the commands say TOCA.EXE and toca.exe, so the start has to
  // find it despite the case and the extension.
  Programa("/usr/bin/touch", "toca");
  CCapturaCaixas caixas;
  // A relative name lands in the current folder: the started program's is drive C's.
  EXPECT_GE(ExecutaModulo("\"C:\\Norvo\\TOCA.EXE\" marca-aspas"), 32u);
  EXPECT_TRUE(EsperaArquivo(raiz_.DriveC() / "marca-aspas"));
  EXPECT_GE(ExecutaModulo("C:\\Norvo\\toca.exe marca"), 32u);
  EXPECT_TRUE(EsperaArquivo(raiz_.DriveC() / "marca"));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), inicio_)) << "the drive before the start is current again";
  EXPECT_TRUE(caixas.Caixas().empty());
}

TEST_F(ExecutaModuloTest, ACompanyNameWithBlanksArrivesAsOneArgument) {
  Programa("/usr/bin/touch", "toca");
  CCapturaCaixas caixas;
  EXPECT_GE(ExecutaModulo("C:\\Norvo\\toca.exe \"Empresa com brancos\""), 32u);
  // Had the blanks split the name, touch would have made three files: Empresa, com and brancos.
  EXPECT_TRUE(EsperaArquivo(raiz_.DriveC() / "Empresa com brancos"));
}

TEST_F(ExecutaModuloTest, AFailedStartShowsTheMessageOfItsCode) {
  fs::path texto = raiz_.DriveC() / "Norvo" / "texto.exe";
  fs::create_directories(texto.parent_path());
  std::ofstream(texto) << "not a program\n";
  // With the execute permission given, the start fails over the file's content, which is code 11,
  // and not over its rights.
  fs::permissions(texto, fs::perms::owner_all);
  struct Caso {
    const char* comando;
    UINT codigo;
    const char* mensagem;
  } casos[] = {
      {"C:\\Norvo\\NAOEXISTE.EXE -E\"DEMO\"", 2, "Nome do execut\xE1vel inv\xE1lido."},
      {"C:\\NaoHa\\Pasta\\KEVMIR.EXE", 3, "Caminho do execut\xE1vel inv\xE1lido."},
      {"C:\\Norvo\\texto.exe", 11, "O m\xF3" "dulo a ser executado \xE9 inv\xE1lido."},
  };
  for (const auto& c : casos) {
    CCapturaCaixas caixas;
    EXPECT_EQ(ExecutaModulo(c.comando), c.codigo) << c.comando;
    // Stops the test here when no box was captured, since the next lines index the first one.
    ASSERT_EQ(caixas.Caixas().size(), 1u) << c.comando;
    EXPECT_EQ(caixas.Caixas()[0].texto, c.mensagem);
    EXPECT_EQ(caixas.Caixas()[0].titulo, "Vorevovav");
    EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), inicio_)) << c.comando;
  }
}

// Codes 5 and 31 have no text of their own and check the general message; the captured box answers
// IDOK, which must come back as the result.
TEST(MostraErroExecucao, EachCodeHasItsMessage) {
  struct Caso {
    UINT codigo;
    const char* texto;
  } casos[] = {
      {0, "Falta mem\xF3ria para executar este m\xF3" "dulo."},
      {2, "Nome do execut\xE1vel inv\xE1lido."},
      {3, "Caminho do execut\xE1vel inv\xE1lido."},
      {11, "O m\xF3" "dulo a ser executado \xE9 inv\xE1lido."},
      {5, "N\xE3o foi poss\xEDvel executar este m\xF3" "dulo."},
      {31, "N\xE3o foi poss\xEDvel executar este m\xF3" "dulo."},
  };
  for (const auto& c : casos) {
    CCapturaCaixas caixas(IDOK);
    EXPECT_EQ(MostraErroExecucao(c.codigo), IDOK);
    ASSERT_EQ(caixas.Caixas().size(), 1u);
    EXPECT_EQ(caixas.Caixas()[0].texto, c.texto) << c.codigo;
  }
}

}  // namespace
