/*
 * Checks which program and arguments an origin key leads to, and what happens when the start
 * fails. The fixture registers folders for some products on a test machine root, so the Monta
 * tests can compare exact paths without any program on disk. The tests that do start something
 * create their files under that root and capture the message boxes. Refused keys are told apart
 * from failed starts by the number of boxes: a refusal shows none.
 */
#include "clientui/executa_programa_origem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "clientui/mensagem_aplicacao.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/process.h"
#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;
using Argumentos = std::vector<std::string>;

// Taken from CVQMesAno so that the tests do not rely on how a month is numbered; in a key's text
// it reads 0310.
const WORD kMarco2010 = CVQMesAno().SetMesAno(3, 2010).GetValor();

// Builds a key of the month type without checking it, so the tests also use it for keys meant to
// be refused, such as number 0 or month 40000.
CVQQuemGerou ChaveMes(DWORD numero, DWORD modulo, WORD mes = kMarco2010) {
  return CVQQuemGerou(numero, modulo, mes, CVQQuemGerou::kMesAno);
}

// Holds fixed session values, to reach the launchers that take a session object.
class SessaoTeste : public IParametrosSessao {
 public:
  SessaoTeste(std::string empresa, WORD usuario, LONG secao)
      : m_empresa(std::move(empresa)), m_usuario(usuario), m_secao(secao) {}
  std::string Empresa() const override { return m_empresa; }
  WORD Usuario() const override { return m_usuario; }
  LONG Secao() const override { return m_secao; }

 private:
  std::string m_empresa;
  WORD m_usuario;
  LONG m_secao;
};

// A machine where some of the family's products are installed.
class Origem : public ::testing::Test {
 protected:
  // Only registry values are written here; the folders themselves do not exist until a test
  // creates them. One path ends in a backslash to check that joining does not double it, as in
  // C:\VQ\PP\TOLNIK.exe. Product 3 is left out on purpose and stands for one without a folder.
  Origem() {
    DefineNomeAplicacao("Vorevovav");
    Instala("Norvo Gerenciador", "C:\\VQ\\GE");
    Instala("Norvo Produ\xE7\xE3o", "C:\\VQ\\PP\\");
    Instala("XJ Fiscal", "C:\\VQ\\EF");
    Instala("Norvo Zivadadorer", "C:\\VQ\\ZB");
    Instala("Norvo Financeiro", "C:\\VQ\\FN");
  }

  static void Instala(const std::string& produto, const char* pasta) {
    // A failed assertion returns from this function alone, so the test itself would go on without
    // that product.
    ASSERT_EQ(GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\" + produto, "Path", pasta), 0);
  }

  // A copy of a system program in an installed product's folder.
  fs::path Programa(const std::string& origem, const std::string& pasta, const std::string& nome) {
    // The name is used as given, with its extension, below the folder registered for the product.
    fs::path destino = raiz_.DriveC() / "VQ" / pasta;
    fs::create_directories(destino);
    fs::copy_file(origem, destino / nome, fs::copy_options::overwrite_existing);
    return destino / nome;
  }

  vq::test::ScopedMachineRoot raiz_;
};

TEST_F(Origem, TheOriginTableGivesEachModulesProgramAndPattern) {
  struct Caso {
    int modulo;
    int sistema;
    const char* programa;
    const char* padrao;
  } casos[] = {
      {2, 6, "QIDOVarnelis", ""},
      {4, 4, "BOVRIK", "-P%s"},
      {5, 5, "GIRMOX", "-T2 -P%s"},
      {11, 6, "QIDOPernilo", ""},
      {23, 5, "GIRVUL", "-P%s"},
      {26, 16, "KUTelmor", "-P%s"},
      {29, 16, "KUTelmor", "-P%s"},
      // The manager's rows name their module in the pattern.
      {31, 9, "PEZLomir", "-P%s -M31"},
      {36, 9, "PEZLomir", "-P%s -M36"},
      {38, 9, "PEZLomir", "-P%s -M38"},
      {37, 9, "PEZRUD", "-P%s"},
      {44, 20, "TOLNIK", "-T\"AP\" -P%s"},
      {48, 20, "TOLNIK", "-T\"NF\" -P%s"},
      {52, 20, "TOLAZ", "-R%s"},
      {54, 23, "HAXPIR", "-P%s"},
      {60, 20, "TOLQUM", "-P%s"},
      // Modules without a program leave everything as it was.
      {0, -7, "antes", "antes"},
      {1, -7, "antes", "antes"},
      {3, -7, "antes", "antes"},
      {30, -7, "antes", "antes"},
      {32, -7, "antes", "antes"},
      {61, -7, "antes", "antes"},
      {67, -7, "antes", "antes"},
      {-31, -7, "antes", "antes"},
  };
  for (const auto& c : casos) {
    // Values that no row of the table holds, set anew for each case, so that an output left alone
    // can be told from one written with an empty pattern.
    int sistema = -7;
    std::string programa = "antes", padrao = "antes";
    BuscaProgramaOrigem(c.modulo, sistema, programa, padrao);
    EXPECT_EQ(sistema, c.sistema) << c.modulo;
    EXPECT_EQ(programa, c.programa) << c.modulo;
    // For 31 the pattern comes back as "-P%s -M31": the module number is already in, and the key's
    // place is still open.
    EXPECT_EQ(padrao, c.padrao) << c.modulo;
  }
}

TEST_F(Origem, AProgramCountsOnlyWithAPatternAndDescriptionsComeFromTheKey) {
  struct Caso {
    int modulo;
    bool existe;
  } casos[] = {{2, false}, {9, false}, {10, false}, {11, false}, {3, false}, {0, false},
               {4, true},  {31, true}, {44, true},  {54, true},  {60, true}};
  // Modules 2, 9, 10 and 11 have a program but an empty pattern, while 3 and 0 have no row; both
  // kinds must give false.
  for (const auto& c : casos) EXPECT_EQ(ExisteProgramaOrigem(ChaveMes(123, c.modulo)), c.existe) << c.modulo;

  EXPECT_EQ(DescricaoModuloOrigem(31), "Gerenciador - Faturamento");
  EXPECT_EQ(DescricaoModuloOrigem(62), "");
  CHAVE_QUEMGEROU_COMPACTA compacta{};
  MontaChaveCompacta(&compacta, 123, 31, kMarco2010);
  EXPECT_EQ(DescricaoChaveCompacta(compacta),
            "M\xF3" "dulo Gerenciador - Faturamento - M\xEAs/Ano: 03/10 - Chave: 123");
  // A key of this module is described without its month, although one was given.
  MontaChaveCompacta(&compacta, 9, 24, kMarco2010);
  EXPECT_EQ(DescricaoChaveCompacta(compacta), "M\xF3" "dulo Concilia\xE7\xE3o - Chave: 9");
}

TEST_F(Origem, TheCommandOfAKeysProgram) {
  // The two months on either side of the packed key's limit: March 2189 is accepted as 0389, and
  // April, one more, is refused.
  const WORD abril2189 = CVQMesAno().SetMesAno(4, 2189).GetValor();
  const WORD marco2189 = CVQMesAno().SetMesAno(3, 2189).GetValor();
  struct Caso {
    const char* nome;
    // One company holds quotes and the text -U1, which must stay inside the -E argument while the
    // real user arrives as -U65535.
    std::string empresa;
    // 65535 is the largest value a WORD holds.
    WORD usuario;
    // A session of -1 checks that the sign is kept, giving "-L-1".
    LONG secao;
    // The numbers lie on both sides of the six-digit limit: 999999 is accepted, and 1000000 is
    // refused.
    CVQQuemGerou chave;
    MontagemOrigem resultado;
    // Module 7 belongs to the product without a folder, so its path is the bare JUTRAN.exe;
    // composing still succeeds, and refusing such a path is left to the start.
    const char* caminho;
    // For module 44 the pattern's quotes are gone, -TAP, because the filled text was split. Module
    // 9 has no pattern and ends with the session's options.
    Argumentos argumentos;
  } casos[] = {
      {"the manager's invoice", "DEMO", 5, 77, ChaveMes(123, 31), MontagemOrigem::kPronta, "C:\\VQ\\GE\\PEZLomir.exe",
       {"-EDEMO", "-U5", "-L77", "-P0310-000123", "-M31"}},
      {"company with quotes", "Silva \"&\" Filhos -U1 Ltda", 65535, -1, ChaveMes(999999, 36), MontagemOrigem::kPronta,
       "C:\\VQ\\GE\\PEZLomir.exe",
       {"-ESilva \"&\" Filhos -U1 Ltda", "-U65535", "-L-1", "-P0310-999999", "-M36"}},
      {"company with accents and a backslash", "Com\xE9rcio\\Ind\xFAstria", 1, 2, ChaveMes(7, 4),
       MontagemOrigem::kPronta, "C:\\VQ\\FN\\BOVRIK.exe", {"-ECom\xE9rcio\\Ind\xFAstria", "-U1", "-L2", "-P0310-000007"}},
      {"pattern with quotes", "DEMO", 1, 2, ChaveMes(42, 44), MontagemOrigem::kPronta, "C:\\VQ\\PP\\TOLNIK.exe",
       {"-EDEMO", "-U1", "-L2", "-TAP", "-P0310-000042"}},
      {"a row without a pattern", "DEMO", 1, 2, ChaveMes(42, 9), MontagemOrigem::kPronta,
       "C:\\VQ\\EF\\QIDORenvos.exe", {"-EDEMO", "-U1", "-L2"}},
      {"electronic invoices use the core product's folder", "DEMO", 1, 2, ChaveMes(42, 54), MontagemOrigem::kPronta,
       "C:\\VQ\\ZB\\HAXPIR.exe", {"-EDEMO", "-U1", "-L2", "-P0310-000042"}},
      {"a product without a folder", "DEMO", 1, 2, ChaveMes(42, 7), MontagemOrigem::kPronta, "JUTRAN.exe",
       {"-EDEMO", "-U1", "-L2", "-P0310-000042"}},
      {"the last month the packed key holds", "DEMO", 1, 2, ChaveMes(5, 31, marco2189), MontagemOrigem::kPronta,
       "C:\\VQ\\GE\\PEZLomir.exe", {"-EDEMO", "-U1", "-L2", "-P0389-000005", "-M31"}},
      {"a module without a program", "DEMO", 1, 2, ChaveMes(42, 3), MontagemOrigem::kSemPrograma, "", {}},
      {"no number", "DEMO", 1, 2, ChaveMes(0, 31), MontagemOrigem::kChaveRecusada, "", {}},
      {"an invalid month", "DEMO", 1, 2, ChaveMes(42, 31, 40000), MontagemOrigem::kChaveRecusada, "", {}},
      {"a day key", "DEMO", 1, 2, CVQQuemGerou(42, 31, CVQData().Compoe(5, 3, 2010).GetValor(), CVQQuemGerou::kDia),
       MontagemOrigem::kChaveRecusada, "", {}},
      {"a year key", "DEMO", 1, 2, CVQQuemGerou(42, 31, 2010, CVQQuemGerou::kAno), MontagemOrigem::kChaveRecusada,
       "", {}},
      {"a key without a date", "DEMO", 1, 2, CVQQuemGerou(42, 31, 0, CVQQuemGerou::kNenhum),
       MontagemOrigem::kChaveRecusada, "", {}},
      {"a month the packed key cannot hold", "DEMO", 1, 2, ChaveMes(42, 31, abril2189),
       MontagemOrigem::kChaveRecusada, "", {}},
      {"a number of seven digits", "DEMO", 1, 2, ChaveMes(1000000, 31), MontagemOrigem::kChaveRecusada, "", {}},
  };
  for (const auto& c : casos) {
    // A new command for each case, so an empty path and list afterwards prove that a refusal wrote
    // nothing.
    COMANDO_PROGRAMA comando;
    EXPECT_EQ(MontaProgramaOrigem(c.empresa, c.usuario, c.secao, c.chave, comando), c.resultado) << c.nome;
    EXPECT_EQ(comando.caminho, c.caminho) << c.nome;
    EXPECT_EQ(comando.argumentos, c.argumentos) << c.nome;
  }
}

TEST_F(Origem, TheCommandOfAKeysProgramWithTheWholeKey) {
  // MontaProgramaOrigem refuses a key of this type; with the whole key it is accepted.
  const CVQQuemGerou dia(42, 31, CVQData().Compoe(5, 3, 2010).GetValor(), CVQQuemGerou::kDia);
  struct Caso {
    const char* nome;
    CVQQuemGerou chave;
    // Chooses the program in place of the key's own module: a key of module 31 with 44 here gives
    // TOLNIK. A key of module 67 is refused even with 31 here, so the key's own module still
    // counts for its validity.
    int modulo;
    MontagemOrigem resultado;
    const char* caminho;
    Argumentos argumentos;
  } casos[] = {
      {"the given module's row, its pattern not used", ChaveMes(123, 31), 44, MontagemOrigem::kPronta,
       "C:\\VQ\\PP\\TOLNIK.exe", {"-EDEMO", "-U5", "-L77", "-DMC" + ChaveMes(123, 31).TextoValor()}},
      {"a day key", dia, 31, MontagemOrigem::kPronta, "C:\\VQ\\GE\\PEZLomir.exe",
       {"-EDEMO", "-U5", "-L77", "-DMC" + dia.TextoValor()}},
      {"a row without a pattern", ChaveMes(123, 31), 2, MontagemOrigem::kPronta, "C:\\VQ\\EF\\QIDOVarnelis.exe",
       {"-EDEMO", "-U5", "-L77", "-DMC" + ChaveMes(123, 31).TextoValor()}},
      {"a module without a program", ChaveMes(123, 31), 45, MontagemOrigem::kSemPrograma, "", {}},
      {"no number", ChaveMes(0, 31), 31, MontagemOrigem::kChaveRecusada, "", {}},
      {"an invalid month", ChaveMes(123, 31, 40000), 31, MontagemOrigem::kChaveRecusada, "", {}},
      {"a module beyond the table", ChaveMes(123, 67), 31, MontagemOrigem::kChaveRecusada, "", {}},
  };
  for (const auto& c : casos) {
    COMANDO_PROGRAMA comando;
    EXPECT_EQ(MontaProgramaOrigemChave("DEMO", 5, 77, c.chave, c.modulo, comando), c.resultado) << c.nome;
    EXPECT_EQ(comando.caminho, c.caminho) << c.nome;
    EXPECT_EQ(comando.argumentos, c.argumentos) << c.nome;
  }
  // Ties the text to the number: the expected arguments above are built with TextoValor itself, so
  // they alone would not show that it is the plain decimal value.
  EXPECT_EQ(ChaveMes(123, 31).TextoValor(), std::to_string(ChaveMes(123, 31).GetValor()));
}

TEST_F(Origem, FurtherArgumentsAreSplitAsTheStartedProgramSplitsThem) {
  struct Caso {
    // Quotes group words and disappear, so -T"AP" gives -TAP. A tab separates as a blank does, and
    // a backslash before a quote keeps the quote as a character.
    const char* texto;
    Argumentos argumentos;
  } casos[] = {
      {"", {}},
      {"   ", {}},
      {"-TA", {"-TA"}},
      {"-T\"AP\" -P0310-000123", {"-TAP", "-P0310-000123"}},
      {"\"um argumento\" dois\ttres", {"um argumento", "dois", "tres"}},
      {"-X\\\"Y", {"-X\"Y"}},
  };
  for (const auto& c : casos) EXPECT_EQ(DivideArgumentos(c.texto), c.argumentos) << c.texto;

  // The split words follow the three session options in the order they were written.
  const COMANDO_PROGRAMA comando = MontaProgramaSistema("DEMO", 3, 4, 9, "KUTelmor.exe", "-T\"G\" -Xy");
  EXPECT_EQ(comando.caminho, "C:\\VQ\\GE\\KUTelmor.exe");
  EXPECT_EQ(comando.argumentos, (Argumentos{"-EDEMO", "-U3", "-L4", "-TG", "-Xy"}));
}

// A started program gets each argument whole: the copy of touch creates one
// file per argument it is given.
TEST_F(Origem, TheProgramGetsItsArgumentsAsTheyWereComposed) {
  Programa("/usr/bin/touch", "GE", "toca.exe");
  // A shell would end the command at the semicolon and split at the blanks; the test passes only
  // when one file carries the whole name.
  const fs::path marca = fs::path(raiz_.path()) / "Silva \"&\" Filhos; rm -rf Ltda";
  CCapturaCaixas caixas;
  // The result is 1 for an activated instance as well as for a start, so the file checked below is
  // what proves that the program ran with this argument.
  EXPECT_EQ(ExecutaProgramaShell("C:\\VQ\\GE\\toca.exe", Argumentos{marca.string()}, true, SW_SHOWNORMAL), 1u);
  // The start does not wait for the program, so the file gets up to about five seconds to appear.
  for (int i = 0; i < 500 && !fs::exists(marca); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(marca));
  EXPECT_TRUE(caixas.Caixas().empty());
}

TEST_F(Origem, AFailedStartShowsItsMessageAndReturnsTheCode) {
  const fs::path texto = raiz_.DriveC() / "VQ" / "GE" / "texto.exe";
  // Creates the folder of product 9 on disk. The missing programs below depend on it: without the
  // folder they would fail with the path's code and not the file's.
  fs::create_directories(texto.parent_path());
  std::ofstream(texto) << "not a program\n";
  // The execute permission is given, so the text file fails as a bad program and not for lack of
  // rights.
  fs::permissions(texto, fs::perms::owner_all);
  const SessaoTeste sessao("DEMO", 5, 77);
  struct Caso {
    const char* nome;
    // 9 has its folder on disk, 20 is registered but its folder was not created, and 3 is not
    // registered at all; the last two end in the same code by different ways.
    int sistema;
    const char* programa;
    DWORD codigo;
    const char* mensagem;
  } casos[] = {
      {"no such program in the folder", 9, "NAOEXISTE.exe", ERROR_FILE_NOT_FOUND, "Nome do execut\xE1vel inv\xE1lido."},
      {"the product's folder is missing", 20, "TOLNIK.exe", ERROR_PATH_NOT_FOUND, "Caminho do execut\xE1vel inv\xE1lido."},
      // Never looked for in the current folder or PATH.
      {"a product without a folder", 3, "touch", ERROR_PATH_NOT_FOUND, "Caminho do execut\xE1vel inv\xE1lido."},
      {"not a program", 9, "texto.exe", ERROR_BAD_EXE_FORMAT, "N\xE3o foi poss\xEDvel executar este m\xF3" "dulo."},
      {"a quote in the file name", 9, "a\"b.exe", ERROR_INVALID_NAME, "N\xE3o foi poss\xEDvel executar este m\xF3" "dulo."},
  };
  for (const auto& c : casos) {
    CCapturaCaixas caixas;
    // Reuse is asked for as well, which checks that finding no running instance goes on to the
    // start and its error.
    EXPECT_EQ(ExecutaProgramaSistema(sessao, c.sistema, c.programa, "-TX", true, SW_SHOWNORMAL), c.codigo) << c.nome;
    // Exactly one box: the failure is reported by the start itself and not again by the functions
    // around it.
    ASSERT_EQ(caixas.Caixas().size(), 1u) << c.nome;
    EXPECT_EQ(caixas.Caixas()[0].texto, c.mensagem) << c.nome;
    EXPECT_EQ(caixas.Caixas()[0].titulo, "Vorevovav");
  }

  // The origin launchers show the same message, and nothing for a key or a
  // module they refuse: nothing was tried (the program is missing, so a try
  // would have shown its message).
  struct Chave {
    const char* nome;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*executa)();
    // How many boxes are expected: 1 when a start was tried and failed, 0 when the key or the
    // module was refused before that.
    std::size_t caixas;
  } chaves[] = {
      {"an accepted key", [] { ExecutaProgramaOrigem("DEMO", 5, 77, ChaveMes(123, 31)); }, 1},
      {"an accepted key, the whole key",
       [] { ExecutaProgramaOrigemChave(SessaoTeste("DEMO", 5, 77), ChaveMes(123, 31), 31); }, 1},
      {"no number", [] { ExecutaProgramaOrigem("DEMO", 5, 77, ChaveMes(0, 31)); }, 0},
      {"an invalid month", [] { ExecutaProgramaOrigem("DEMO", 5, 77, ChaveMes(123, 31, 40000)); }, 0},
      {"an invalid key, the whole key", [] { ExecutaProgramaOrigemChave("DEMO", 5, 77, ChaveMes(0, 31), 31); }, 0},
      {"a module without a program", [] { ExecutaProgramaOrigem("DEMO", 5, 77, ChaveMes(123, 3)); }, 0},
  };
  for (const auto& c : chaves) {
    CCapturaCaixas caixas;
    c.executa();
    ASSERT_EQ(caixas.Caixas().size(), c.caixas) << c.nome;
    // A refused case has no first box to look at.
    if (c.caixas) {
      EXPECT_EQ(caixas.Caixas()[0].texto, "Nome do execut\xE1vel inv\xE1lido.") << c.nome;
    }
  }
}

}  // namespace
