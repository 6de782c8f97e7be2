/*
 * Checks the export mode of VQAE from both ends: the generator that writes a configuration file,
 * and the static getters that read it back once an environment variable names that file. The mode
 * is state of the whole process, so the fixture resets it around each test and again whenever the
 * variable is set. A test therefore writes its file first, then switches the mode on, then
 * queries. Further tests cover absent or mistyped keys, a process without the variable, the exit
 * status and an unsupported report name.
 */
#include "family/controls/vqae.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "foundation/dates/mes_ano.h"
#include "platform/text_encoding.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::platform::Cp1252FromUtf8;

class VqaeTest : public ::testing::Test {
 protected:
  void SetUp() override { VQAE::ReiniciaParaTeste(); }
  void TearDown() override {
    ::unsetenv(VQAE::kVariavelExportacao);
    // Runs once the variable is gone, so that state rebuilt from here on does not pick up the
    // finished test's file.
    VQAE::ReiniciaParaTeste();
  }
  // Puts the process in export mode with this configuration.
  void Exporta(const std::string& caminho) {
    ::setenv(VQAE::kVariavelExportacao, caminho.c_str(), 1);
    // Drops what an earlier configuration left, which matters where one test calls this
    // repeatedly, as the exit status test does.
    VQAE::ReiniciaParaTeste();
  }
  std::string Le(const std::string& caminho) {
    std::ifstream f(caminho);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  vq::test::ScopedMachineRoot root_;
};

TEST_F(VqaeTest, GeneratorWritesOwnerOnlyAndNeverThePassword) {
  VQAE::CCfgFileGenerator g;
  g.SetModulo(VQAE::kModuloOrcamento);
  g.SetEmpresa("DEMO");
  g.SetApelidoUsuario("ana");
  g.SetSenhaUsuario("segredo-em-claro");
  g.SetModeloRelatorio("OPR.mod");
  g.SetRelatorio("OperacionaisOrcCompV");
  g.SetValue_STRING("Data Inicial", "01/2025");
  g.SetValue_INT(Cp1252FromUtf8("Grau"), -3);
  // Above 2147483647, the largest signed 32-bit value, so a detour through int would change it.
  g.SetValue_UINT("Conta", 4000000000u);
  g.SetValue_MA(Cp1252FromUtf8("OrçadoInicial"), MesAnoComoMA(3, 2030));
  const std::string caminho = root_.Folder("cfg") + "/exporta.json";
  {
    // The file already exists with wider permissions, so the 0600 check below covers overwriting
    // and not just creation.
    std::ofstream antigo(caminho);
    antigo << "{}";
  }
  ::chmod(caminho.c_str(), 0644);
  std::string erro;
  ASSERT_TRUE(g.Grava(caminho, &erro)) << erro;
  struct stat st {};
  ASSERT_EQ(::stat(caminho.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string texto = Le(caminho);
  EXPECT_EQ(texto.find("segredo"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("senha"), std::string::npos) << texto;

  Exporta(caminho);
  ASSERT_TRUE(VQAE::IsExporting());
  EXPECT_EQ(VQAE::GetRelatorio(), "OperacionaisOrcCompV");
  EXPECT_EQ(VQAE::GetConfiguracao().strModelo, "OPR.mod");
  EXPECT_EQ(VQAE::GetConfiguracao().strApelidoUsuario, "ana");
  std::string s;
  EXPECT_TRUE(VQAE::GetValue_STRING("Data Inicial", s));
  EXPECT_EQ(s, "01/2025");
  int i = 0;
  // This key is plain ASCII, so the unconverted literal has the same bytes as the converted one
  // used for writing. "OrçadoInicial" needs the conversion: ç is one byte in Windows-1252 and two
  // in UTF-8.
  EXPECT_TRUE(VQAE::GetValue_INT("Grau", i));
  EXPECT_EQ(i, -3);
  unsigned u = 0;
  EXPECT_TRUE(VQAE::GetValue_UINT("Conta", u));
  EXPECT_EQ(u, 4000000000u);
  WORD ma = 0;
  EXPECT_TRUE(VQAE::GetValue_MA(Cp1252FromUtf8("OrçadoInicial"), ma));
  EXPECT_EQ(ma, MesAnoComoMA(3, 2030));
}

TEST_F(VqaeTest, MissingOrMistypedKeysLeaveTheVariable) {
  const std::string caminho = root_.Folder("cfg") + "/c.json";
  std::ofstream(caminho) << R"({"relatorio":"GerOrcado","valores":{"texto":"x","numero":5,"mes":"13/2025"}})";
  Exporta(caminho);
  int i = 77;
  EXPECT_FALSE(VQAE::GetValue_INT("falta", i));
  EXPECT_FALSE(VQAE::GetValue_INT("texto", i));
  EXPECT_EQ(i, 77);
  std::string s = "antes";
  EXPECT_FALSE(VQAE::GetValue_STRING("numero", s));
  EXPECT_EQ(s, "antes");
  // "13/2025" is a string, but month 13 does not exist; the value fails and leaves the variable at
  // 9.
  WORD ma = 9;
  EXPECT_FALSE(VQAE::GetValue_MA("mes", ma));
  EXPECT_EQ(ma, 9);
  unsigned u = 1;
  // The number that GetValue_STRING refused is accepted here, so that refusal came from the type
  // asked for.
  EXPECT_TRUE(VQAE::GetValue_UINT("numero", u));
  EXPECT_EQ(u, 5u);
}

TEST_F(VqaeTest, OutsideExportModeNothingIsRead) {
  EXPECT_FALSE(VQAE::IsExporting());
  EXPECT_EQ(VQAE::GetRelatorio(), "");
  std::string s = "x";
  EXPECT_FALSE(VQAE::GetValue_STRING("Data Inicial", s));
}

TEST_F(VqaeTest, ExitStatusNeedsBothFilesAndNoFailure) {
  const std::string pasta = root_.Folder("saida");
  const std::string caminho = pasta + "/c.json";
  std::ofstream(caminho) << R"({"relatorio":"OperacionaisOrcCompV"})";
  const std::string relatorio = pasta + "/OPRAB11.tmp", pdf = pasta + "/r.pdf";
  struct Caso {
    bool relatorio, saida, falha;
    int codigo;
  };
  // The first row is the successful one; each later row breaks a single condition of it.
  for (const auto& c : {Caso{true, true, false, 0}, Caso{false, true, false, 1}, Caso{true, false, false, 1},
                        Caso{true, true, true, 1}}) {
    Exporta(caminho);
    // The cases share both paths, so a file left by the previous case would hide a missing one.
    std::remove(relatorio.c_str());
    std::remove(pdf.c_str());
    if (c.relatorio) std::ofstream(relatorio) << "r";
    if (c.saida) std::ofstream(pdf) << "p";
    VQAE::RegistraRelatorio(relatorio);
    VQAE::RegistraSaida(pdf);
    if (c.falha) VQAE::RegistraFalha("falhou");
    EXPECT_EQ(VQAE::CodigoSaida(), c.codigo) << c.relatorio << c.saida << c.falha;
  }
  // A configuration that cannot be read is a failed run.
  Exporta(pasta + "/nao-existe.json");
  EXPECT_TRUE(VQAE::IsExporting());
  EXPECT_TRUE(VQAE::HouveFalha());
  EXPECT_EQ(VQAE::GetRelatorio(), "");
}

TEST_F(VqaeTest, UnsupportedNameEndsTheProgramWithAMessage) {
  // The call runs in a child process, so its exit does not end the test run; the message is
  // matched against the child's stderr.
  EXPECT_EXIT(VQAE::LogRelatorioSemSuporte("operacionaisorccompv"), ::testing::ExitedWithCode(3),
              "relatório sem suporte: \"operacionaisorccompv\"");
}

}  // namespace
