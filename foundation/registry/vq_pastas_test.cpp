/*
 * Checks the folder lookups against registry values written by the tests themselves. The fixture
 * fills one company's key with a good or a bad value per module; each test that needs product or
 * shared folders adds those keys itself. Tables of cases then drive the lookup by code and the
 * lookup by row with the same data, so that both must agree. Results start out as "antes" where a
 * test must show whether a failed read leaves the caller's string alone or clears it.
 */
#include "foundation/registry/vq_pastas.h"

#include <gtest/gtest.h>

#include "foundation/recfile/vq_erro.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

constexpr const char* kFamilia = "SOFTWARE\\VQ Davevuzi";
constexpr const char* kAcme = "SOFTWARE\\VQ Davevuzi\\Empresas\\ACME Ltda";

class Pastas : public ::testing::Test {
 protected:
  // Each value stands for one outcome: text without and with the final backslash, the key's
  // default value (empty name), empty text, a number, and two lengths around the limit. MAX_PATH
  // is 260, so 258 characters plus the backslash make 259 and still fit, while 300 do not.
  void SetUp() override {
    GravaRegistroString(HKEY_LOCAL_MACHINE, kAcme, "OR", "C:\\Dados\\ACME\\Orcamento");
    GravaRegistroString(HKEY_LOCAL_MACHINE, kAcme, "CN", "C:\\Dados\\ACME\\Contabil\\");
    GravaRegistroString(HKEY_LOCAL_MACHINE, kAcme, "ZB", "C:\\Dados\\ACME");
    GravaRegistroString(HKEY_LOCAL_MACHINE, kAcme, "", "C:\\Dados\\ACME\\Padrao");
    GravaRegistroString(HKEY_LOCAL_MACHINE, kAcme, "FN", "");
    GravaRegistroDWORD(HKEY_LOCAL_MACHINE, kAcme, "ES", 7);
    GravaRegistroString(HKEY_LOCAL_MACHINE, kAcme, "FT", std::string(300, 'x').c_str());
    GravaRegistroString(HKEY_LOCAL_MACHINE, kAcme, "EF", std::string(258, 'x').c_str());
  }
  // Being a member, it is built before SetUp writes anything and destroyed after the test ends;
  // each test gets a new one with its fixture.
  vq::test::ScopedMachineRoot raiz;
};

TEST_F(Pastas, CompanyFolderOfEachModule) {
  struct Case {
    const char* code;
    // The row of the same product in the table, or -1 when the code has no row and the lookup by
    // row is left out.
    int index;
    bool found;
    const char* folder;
  } cases[] = {
      {"OR", 8, true, "C:\\Dados\\ACME\\Orcamento\\"},   // backslash added
      {"or", 8, true, "C:\\Dados\\ACME\\Orcamento\\"},
      {"CN", 2, true, "C:\\Dados\\ACME\\Contabil\\"},    // already there
      {"ZB", 1, true, "C:\\Dados\\ACME\\"},
      {"NF", 23, true, "C:\\Dados\\ACME\\NFe\\"},        // the core product's folder
      {"XX", -1, true, "C:\\Dados\\ACME\\Padrao\\"},     // not in the table: the default value
      {"CM", 7, false, ""},                              // missing value
      {"FN", 4, false, ""},                              // empty value: not found
      {"ES", 3, false, ""},                              // not a string
      {"FT", 5, false, ""},                              // longer than a path
      {"EF", 6, true, "" },                              // 258 characters and the backslash fit
  };
  for (const Case& c : cases) {
    std::string pasta = "antes";
    bool found = LeDiretorioEmpresa(c.code, "ACME Ltda", pasta);
    EXPECT_EQ(found, c.found) << c.code;
    // An empty folder in a found case stands for the 258-character value, too long to spell out in
    // the table. When nothing is found, the string must still hold "antes".
    std::string expected = c.found ? (c.folder[0] ? c.folder : std::string(258, 'x') + "\\") : "antes";
    EXPECT_EQ(pasta, expected) << c.code;
    if (c.index > 0) {
      // The lookup by row has no separate result flag, so not found shows as "" here and not as an
      // untouched string.
      EXPECT_EQ(GetDiretorioEmpresa(c.index, "ACME Ltda"), c.found ? expected : "") << c.index;
    }
  }
  // Row 0 has no code, and an empty value name means the key's default value, hence the "Padrao"
  // folder.
  EXPECT_EQ(GetDiretorioEmpresa(0, "ACME Ltda"), "C:\\Dados\\ACME\\Padrao\\");
  EXPECT_EQ(GetDiretorioEmpresa(8, "acme ltda"), "C:\\Dados\\ACME\\Orcamento\\");  // keys ignore case
}

TEST_F(Pastas, MissingCompanyAndNamesThatWouldReachAnotherKey) {
  // Both keys hold an "OR" value on purpose. An empty company name would resolve to "Empresas"
  // itself and "ACME Ltda\Filial" to the sub-key, so without the name check these reads would
  // succeed and the test would fail.
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Empresas", "OR", "C:\\Todas");
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Empresas\\ACME Ltda\\Filial", "OR", "C:\\Filial");
  struct Case {
    std::string company;
    // 0 means the name is acceptable but has no key; the last error is then not compared.
    DWORD error;
  } cases[] = {
      {"Outra", 0},
      {"", ERROR_INVALID_NAME},
      {"ACME Ltda\\Filial", ERROR_INVALID_NAME},
      {"ACME\tLtda", ERROR_INVALID_NAME},
      {std::string("ACME\0X", 6), ERROR_INVALID_NAME},
      {"ACME\x7F", ERROR_INVALID_NAME},
      {"..", 0},
  };
  for (const Case& c : cases) {
    // Cleared on each pass, so that an ERROR_INVALID_NAME left by the row before cannot satisfy
    // the check.
    SetLastError(0);
    std::string pasta = "antes";
    EXPECT_FALSE(LeDiretorioEmpresa("OR", c.company, pasta)) << c.company;
    EXPECT_EQ(pasta, "antes");
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error) << c.company;
    }
    EXPECT_EQ(GetDiretorioEmpresa(8, c.company), "") << c.company;
  }
  // Accented bytes above 0x7F, spaces, "&" and "/" are all allowed; a check that took a negative
  // char for a control character would refuse this name.
  EXPECT_TRUE(NomeEmpresaValido("Com\xE9rcio & Filhos S/A"));
}

TEST_F(Pastas, ProductInstallationFolders) {
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer", "Path", "C:\\Norvo");
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Vorevovav", "Path", "C:\\Norvo\\OR\\");
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Cont\xE1" "bil", "Path", "");
  // A trap: an unknown code has no product name, and a key path built from an empty name would end
  // at the family key and find this value.
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "Path", "C:\\Errado");
  struct Case {
    const char* code;
    int index;
    int result;
    const char* path;
  } cases[] = {
      {"zb", 1, 0, "C:\\Norvo\\"},
      {"OR", 8, 0, "C:\\Norvo\\OR\\"},
      {"nf", 23, 0, "C:\\Norvo\\"},
      {"CN", 2, VQ_ERRO_REGISTRO_WINDOWS, ""},  // empty
      {"FN", 4, VQ_ERRO_REGISTRO_WINDOWS, ""},  // no key
      {"XX", 0, VQ_ERRO_REGISTRO_WINDOWS, ""},  // not a product: never the family key itself
  };
  for (const Case& c : cases) {
    // Unlike the company lookup, a failure here must replace "antes" with an empty path.
    std::string path = "antes";
    EXPECT_EQ(LePathSistema(c.code, path), c.result) << c.code;
    EXPECT_EQ(path, c.path) << c.code;
    EXPECT_EQ(GetPathSistema(c.index), c.path) << c.index;
  }
  // Row 28 is one past the last product. The next line asks another machine for a product that
  // does exist on this one, so a fallback to the local registry would show.
  EXPECT_EQ(GetPathSistema(28), "");
  EXPECT_EQ(GetPathSistema(1, "OUTRA-MAQUINA"), "");
}

TEST_F(Pastas, PathIntoACallersBufferIsNeverCut) {
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Vorevovav", "Path", "C:\\Norvo\\OR");
  char buffer[32];
  EXPECT_EQ(LePathSistemaEmBuffer("OR", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "C:\\Norvo\\OR\\");
  // The path with its added backslash has 12 characters, so 13 bytes with the terminator is the
  // exact fit and 12 is one too few.
  char exato[13];
  EXPECT_EQ(LePathSistemaEmBuffer("OR", exato, sizeof exato), 0);
  EXPECT_STREQ(exato, "C:\\Norvo\\OR\\");
  char curto[12];
  // Filled with non-zero bytes so that reading "" afterwards proves the terminator was written by
  // the call.
  std::memset(curto, 'z', sizeof curto);
  EXPECT_EQ(LePathSistemaEmBuffer("OR", curto, sizeof curto), static_cast<int>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_STREQ(curto, "");
  // With no buffer at all there is nowhere to put even the "", and only the result may report it.
  EXPECT_EQ(LePathSistemaEmBuffer("OR", nullptr, 0), static_cast<int>(ERROR_INSUFFICIENT_BUFFER));
  // The buffer still holds the path from the first call, so this also shows that a failed lookup
  // clears it.
  EXPECT_EQ(LePathSistemaEmBuffer("FN", buffer, sizeof buffer), VQ_ERRO_REGISTRO_WINDOWS);
  EXPECT_STREQ(buffer, "");
}

TEST_F(Pastas, SharedFolders) {
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "Mensagens", "C:\\Norvo\\Mensagens");
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "Ajuda", "C:\\Norvo\\Ajuda\\");
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "Imagens", "");
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "NFe", "C:\\NFe");
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "LocalNorvo", "C:\\Local");
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "Cadastros", "C:\\Cad");
  std::string pasta = "antes";
  EXPECT_EQ(LePastaMensagens(pasta), 0);
  EXPECT_EQ(pasta, "C:\\Norvo\\Mensagens\\");
  EXPECT_EQ(LePastaAjuda(pasta), 0);
  EXPECT_EQ(pasta, "C:\\Norvo\\Ajuda\\");
  EXPECT_EQ(LePastaCadastros(pasta), 0);
  EXPECT_EQ(pasta, "C:\\Cad\\");
  // "Imagens" exists but is empty and "Relatorios" was never written; both must fail alike and
  // keep this text.
  pasta = "antes";
  EXPECT_EQ(LePastaImagens(pasta), VQ_ERRO_REGISTRO_WINDOWS);
  EXPECT_EQ(LePastaRelatorios(pasta), VQ_ERRO_REGISTRO_WINDOWS);
  EXPECT_EQ(pasta, "antes");
  EXPECT_EQ(PegaPastaCadastros(), "C:\\Cad\\");
  EXPECT_EQ(GetPastaMensagens(), "C:\\Norvo\\Mensagens\\");
  EXPECT_EQ(GetPastaAjuda(), "C:\\Norvo\\Ajuda\\");
  EXPECT_EQ(GetPastaImagens(), "");
  EXPECT_EQ(GetPastaRelatorios(), "");
  EXPECT_EQ(GetPastaCadastros(), "C:\\Cad\\");
  EXPECT_EQ(GetPastaNFe(), "C:\\NFe\\");
  EXPECT_EQ(GetPastaLocalNorvo(), "C:\\Local\\");
  EXPECT_EQ(GetPastaRegistro("LocalNorvo"), "C:\\Local\\");
  EXPECT_EQ(GetPastaAjuda("OUTRA-MAQUINA"), "");
}

// Takes the value through its three states in order: missing, empty, filled. The key is written
// here as "Software" and elsewhere as "SOFTWARE", which is the same key because registry names
// ignore case.
TEST_F(Pastas, IndexFolderOfTheCoreProduct) {
  std::string pasta = "antes";
  EXPECT_EQ(LePastaIndice(pasta), VQ_ERRO_REGISTRO_WINDOWS);
  EXPECT_EQ(pasta, "antes");
  GravaRegistroString(HKEY_LOCAL_MACHINE, "Software\\VQ Davevuzi\\Norvo Zivadadorer", "VQIndice", "");
  EXPECT_EQ(LePastaIndice(pasta), VQ_ERRO_REGISTRO_WINDOWS);
  EXPECT_EQ(GetPastaIndice(), "");
  GravaRegistroString(HKEY_LOCAL_MACHINE, "Software\\VQ Davevuzi\\Norvo Zivadadorer", "VQIndice", "C:\\Indice");
  EXPECT_EQ(LePastaIndice(pasta), 0);
  EXPECT_EQ(pasta, "C:\\Indice\\");
  EXPECT_EQ(GetPastaIndice(), "C:\\Indice\\");
}

// Uses no fixture, since the version does not come from the registry. Number and text must change
// together: 527 is "5.27".
TEST(Versao, NumberAndText) {
  EXPECT_EQ(GetVersao(), 527);
  EXPECT_EQ(GetVersaoTexto(), "5.27");
}

}  // namespace
