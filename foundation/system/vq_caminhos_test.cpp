/*
 * Checks the path functions against tables of literal inputs and expected results: joining,
 * splitting, changing an extension and rewriting a path for another machine. The tables are the
 * fullest statement of the edge cases, such as null, empty text, dots in folder names and UNC
 * prefixes. A new case is one more row.
 */
#include "foundation/system/vq_caminhos.h"

#include <gtest/gtest.h>

namespace {

// The joint gets a backslash only between two present parts. An empty folder adds nothing, so
// "x.dat" does not turn into a path from the root. An empty name still closes the folder
// ("C:\Dados" gives "C:\Dados\"), while a null name returns the folder as it was.
TEST(JuntaCaminho, PutsExactlyOneBackslashAtTheJoint) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"C:\\Dados\\", "\\x.dat", "C:\\Dados\\x.dat"},
      {"C:\\Dados", "x.dat", "C:\\Dados\\x.dat"},
      {"C:\\Dados\\", "x.dat", "C:\\Dados\\x.dat"},
      {"C:\\Dados", "\\x.dat", "C:\\Dados\\x.dat"},
      {"C:\\Dados", "", "C:\\Dados\\"},
      {"C:\\Dados\\", "", "C:\\Dados\\"},
      {"", "x.dat", "x.dat"},
      {"", "", ""},
      {nullptr, "x.dat", "x.dat"},
      {"C:\\Dados", nullptr, "C:\\Dados"},
      {nullptr, nullptr, ""},
      {"Empresas", "ACME", "Empresas\\ACME"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JuntaCaminho(c.folder, c.name), c.joined)
        << (c.folder ? c.folder : "(null)") << " + " << (c.name ? c.name : "(null)");
  // The same joining rule is checked through std::string arguments.
  EXPECT_EQ(JuntaCaminho(std::string("a"), std::string("b")), "a\\b");
}

// Folder and name cut the path without loss: the folder keeps its final backslash, so folder +
// name gives each row's path back. Only a dot in the name counts, so "C:\dados.old\arq" has no
// extension. The last dot decides: "a.b.c" splits into "a.b" and "c", and ".profile" into an empty
// stem and "profile".
TEST(PathParts, FolderNameStemExtensionAndRoot) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* stem;
    const char* extension;
    bool has_extension;
    // The root includes the backslash when the path has one there: "C:\" but "C:" for "C:dados".
    // For a UNC path it stops after the server, before the share.
    const char* root;
  } cases[] = {
      {"C:\\Dados\\arq.dat", "C:\\Dados\\", "arq.dat", "arq", "dat", true, "C:\\"},
      {"arq", "", "arq", "arq", "", false, ""},
      {"C:\\dados.old\\arq", "C:\\dados.old\\", "arq", "arq", "", false, "C:\\"},
      {"C:\\Dados\\", "C:\\Dados\\", "", "", "", false, "C:\\"},
      {".profile", "", ".profile", "", "profile", true, ""},
      {"a.b.c", "", "a.b.c", "a.b", "c", true, ""},
      {"C:dados", "", "C:dados", "C:dados", "", false, "C:"},
      {"\\\\srv\\share\\x", "\\\\srv\\share\\", "x", "x", "", false, "\\\\srv\\"},
      {"\\\\srv", "\\\\", "srv", "srv", "", false, "\\\\srv"},
      {"\\Dados\\x", "\\Dados\\", "x", "x", "", false, ""},
      {"", "", "", "", "", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PastaDoCaminho(c.path), c.folder) << c.path;
    EXPECT_EQ(NomeArquivo(c.path), c.name) << c.path;
    EXPECT_EQ(NomeSemExtensao(c.path), c.stem) << c.path;
    EXPECT_EQ(ExtensaoDoCaminho(c.path), c.extension) << c.path;
    EXPECT_EQ(TemExtensao(c.path), c.has_extension) << c.path;
    EXPECT_EQ(RaizDoCaminho(c.path), c.root) << c.path;
  }
  // A null path behaves like an empty one in all six functions.
  const char* absent = nullptr;
  EXPECT_EQ(PastaDoCaminho(absent), "");
  EXPECT_EQ(NomeArquivo(absent), "");
  EXPECT_EQ(NomeSemExtensao(absent), "");
  EXPECT_EQ(ExtensaoDoCaminho(absent), "");
  EXPECT_FALSE(TemExtensao(absent));
  EXPECT_EQ(RaizDoCaminho(absent), "");
}

// The new extension may come with or without its dot. A name without an extension gains one, and a
// path without a name comes back unchanged. A null extension gives an empty result even for a
// valid path.
TEST(TrocaExtensao, ReplacesOnlyTheFileExtension) {
  struct Case {
    const char* path;
    const char* extension;
    const char* result;
  } cases[] = {
      {"C:\\dados.old\\arq", "txt", "C:\\dados.old\\arq.txt"},
      {"C:\\dados.old\\", "txt", "C:\\dados.old\\"},
      {"a.b", ".c", "a.c"},
      {"a.b", "c", "a.c"},
      {"a", "c", "a.c"},
      {"C:\\x\\a.tmp", "dat", "C:\\x\\a.dat"},
      {"", "c", ""},
      {nullptr, "c", ""},
      {"a.b", nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrocaExtensao(c.path, c.extension), c.result) << (c.path ? c.path : "(null)");
}

// The drive letter becomes the share, so "C:" turns into "C$". The machine may already carry its
// two backslashes, a server already in the path is replaced, and an empty machine leaves the path
// alone.
TEST(CaminhoUNC, SeesThePathThroughTheAdministrativeShare) {
  struct Case {
    const char* machine;
    const char* path;
    const char* result;
  } cases[] = {
      {"SRV", "C:\\Dados", "\\\\SRV\\C$\\Dados"},
      {"\\\\SRV", "C:\\Dados", "\\\\SRV\\C$\\Dados"},
      {"SRV", "\\\\OUTRO\\C$\\Dados", "\\\\SRV\\C$\\Dados"},
      {"", "C:\\Dados", "C:\\Dados"},
      {"SRV", "D:\\", "\\\\SRV\\D$\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(CaminhoUNC(c.machine, c.path), c.result) << c.machine << " " << c.path;
}

}  // namespace
