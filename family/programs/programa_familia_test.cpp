/*
 * Checks option reading, window texts and registration directly on CProgramaFamilia, without
 * opening a window. The first test runs a table of argument lists through LeArgumentos and
 * compares what the getters and texts give; the second writes and removes "Path" values and reads
 * them back after each step.
 */
#include "family/programs/programa_familia.h"

#include <gtest/gtest.h>

#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

TEST(ProgramaFamilia, EachStandInNamesWhatItIsAndWhatItWasGiven) {
  // One run: the name to look up, its arguments, then the expected title and values. The quotes in
  // the first case stay in the company because no command line is split here. 70000 is above
  // 65535, so a session cut to 16 bits would show, and "-TO" must give VEKLAN the same text as no
  // mode.
  struct Caso {
    const char* programa;
    std::vector<std::string> argumentos;
    const char* titulo;
    const char* empresa;
    LONG usuario, secao;
  } casos[] = {
      {"KEVMIR", {"-E\"DEMO\"", "-U1", "-L7"}, "KEVMIR - Plano Zivadadorer Cont\xE1" "bil - \"DEMO\"", "\"DEMO\"", 1, 7},
      {"KEVMIR", {"-EDEMO", "-U1", "-L7", "-TG"}, "KEVMIR - Plano Zivadadorer Gerencial - DEMO", "DEMO", 1, 7},
      {"kevbun", {"/EEmpresa com brancos", "/U12", "/L70000"}, "KEVBUN - Plano Alternativo - Empresa com brancos",
       "Empresa com brancos", 12, 70000},
      {"KEVSOT", {"-EDEMO", "-U3", "-L9"}, "KEVSOT - Hist\xF3ricos - DEMO", "DEMO", 3, 9},
      {"VEKLAN", {"-EDEMO", "-U2", "-L5", "-TO"}, "VEKLAN - Or\xE7" "amentos por Compet\xEAncia - DEMO", "DEMO", 2, 5},
      {"VEKLAN", {"-EDEMO", "-U2", "-L5", "-TA"}, "VEKLAN - Or\xE7" "amentos por Caixa - DEMO", "DEMO", 2, 5},
      {"VEKLAN", {}, "VEKLAN - Or\xE7" "amentos por Compet\xEAncia", "", 0, 0},
  };
  for (const auto& c : casos) {
    const PROGRAMA_FAMILIA* p = BuscaProgramaFamilia(c.programa);
    // Stops the test on null, since p is dereferenced next.
    ASSERT_NE(p, nullptr) << c.programa;
    CProgramaFamilia programa(*p);
    programa.LeArgumentos(c.argumentos);
    EXPECT_EQ(programa.Titulo(), c.titulo);
    EXPECT_EQ(programa.Empresa(), c.empresa);
    EXPECT_EQ(programa.Usuario(), c.usuario);
    EXPECT_EQ(programa.Secao(), c.secao);
    auto linhas = programa.Linhas();
    ASSERT_EQ(linhas.size(), 4u);
    // Without a company the line says "(nenhuma)", while the title simply leaves that part out.
    EXPECT_EQ(linhas[1], std::string("Empresa: ") + (*c.empresa ? c.empresa : "(nenhuma)"));
    EXPECT_EQ(linhas[2], "Usu\xE1rio: " + std::to_string(c.usuario));
    EXPECT_EQ(linhas[3], "Sess\xE3o: " + std::to_string(c.secao));
    EXPECT_FALSE(programa.Registrar());
  }
  // A name outside the table gives null, not some default program.
  EXPECT_EQ(BuscaProgramaFamilia("VEKGUI"), nullptr);
}

TEST(ProgramaFamilia, RegistrationWritesItsFolderAsItsProductsPath) {
  vq::test::ScopedMachineRoot raiz;
  struct Caso {
    const char* programa;
    const char* chave;
  } casos[] = {{"KEVMIR", "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer"},
               {"VEKLAN", "SOFTWARE\\VQ Davevuzi\\Norvo Vorevovav"}};
  for (const auto& c : casos) {
    CProgramaFamilia programa(*BuscaProgramaFamilia(c.programa));
    programa.LeArgumentos({"-RegServer"});
    EXPECT_TRUE(programa.Registrar());
    EXPECT_EQ(programa.Registra("/opt/norvo/"), ERROR_SUCCESS);
    EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, c.chave, "Path"), "/opt/norvo/");
    // Another installation's folder is left alone; its own goes.
    EXPECT_EQ(programa.Desregistra("/outra/"), ERROR_SUCCESS);
    // Desregistra returns ERROR_SUCCESS for a foreign folder too, so only reading the value back
    // shows that it was kept.
    EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, c.chave, "Path"), "/opt/norvo/");
    EXPECT_EQ(programa.Desregistra("/opt/norvo/"), ERROR_SUCCESS);
    // The last argument is the text expected for an absent value, which tells a removed "Path"
    // from an empty one.
    EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, c.chave, "Path", "(nenhum)"), "(nenhum)");
  }
  CProgramaFamilia programa(*BuscaProgramaFamilia("KEVSOT"));
  // Covers "/" and lower case together; LeArgumentos only sets the flag, so the registry is not
  // touched here.
  programa.LeArgumentos({"/unregserver"});
  EXPECT_TRUE(programa.Desregistrar());
}

}  // namespace
