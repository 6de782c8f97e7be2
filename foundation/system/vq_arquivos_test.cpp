#include "foundation/system/vq_arquivos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file.h"
#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;

class Arquivos : public ::testing::Test {
 protected:
  void Escreve(const fs::path& p, const std::string& conteudo) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before the function under test runs.
    std::ofstream(p, std::ios::binary) << conteudo;
  }
  vq::test::ScopedMachineRoot raiz;
};

TEST_F(Arquivos, TemporaryFilesAreNewEmptyAndNamedByThePrefix) {
  std::string pasta = PastaTemporaria();
  ASSERT_FALSE(pasta.empty());
  // Appending "" adds a trailing separator; without it the paths would compare unequal, because
  // the reported folder ends in one.
  EXPECT_EQ(fs::path(pasta), std::filesystem::path(raiz.path()) / "tmp" / "");
  std::string a = NomeArquivoTemporario("ORCAMENTO");
  std::string b = CriaNomeTemporario(nullptr);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  // Nine letters go in and the first three name the file.
  EXPECT_EQ(fs::path(a).filename().string().substr(0, 3), "ORC");
  EXPECT_EQ(fs::path(b).filename().string().substr(0, 2), "VQ");
  EXPECT_TRUE(fs::exists(a));
  EXPECT_EQ(fs::file_size(a), 0u);
}

TEST_F(Arquivos, CriaPastasMakesTheFoldersUpToTheLastBackslash) {
  EXPECT_TRUE(CriaPastas("C:\\Dados\\Empresa\\OR\\"));
  EXPECT_TRUE(fs::is_directory(raiz.DriveC() / "Dados" / "Empresa" / "OR"));
  EXPECT_TRUE(CriaPastas("C:\\Dados\\Outra\\arquivo.dat"));
  EXPECT_TRUE(fs::is_directory(raiz.DriveC() / "Dados" / "Outra"));
  // Text after the last backslash is taken as a file name, so no folder may appear for it.
  EXPECT_FALSE(fs::exists(raiz.DriveC() / "Dados" / "Outra" / "arquivo.dat"));
  EXPECT_TRUE(CriaPastas("C:\\Dados\\"));  // already there
  Escreve(raiz.DriveC() / "arquivo", "x");
  EXPECT_FALSE(CriaPastas("C:\\arquivo\\sub\\"));  // a file stands in the way
}

TEST_F(Arquivos, ExistenceOfFilesAndFolders) {
  Escreve(raiz.DriveC() / "Dados" / "a.dat", "abc");
  // caminho is the answer expected from ExisteCaminho, arquivo the one from ExisteArquivo.
  struct Case {
    const char* path;
    bool caminho, arquivo;
  } cases[] = {
      {"C:\\Dados\\a.dat", true, true},
      {"C:\\DADOS\\A.DAT", true, true},
      {"C:\\Dados", true, true},  // a folder cannot be opened for writing: "in use"
      {"C:\\Dados\\b.dat", false, false},
      {"C:\\Falta\\a.dat", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExisteCaminho(c.path), c.caminho) << c.path;
    EXPECT_EQ(ExisteArquivo(c.path), c.arquivo) << c.path;
  }
  // A file held without sharing counts as existing.
  HANDLE preso = CreateFileA("C:\\Dados\\a.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(preso, INVALID_HANDLE_VALUE);
  // Share mode 0 makes the second open fail with a sharing error, which is not one of the two "not
  // found" codes.
  EXPECT_TRUE(ExisteArquivo("C:\\Dados\\a.dat"));
  CloseHandle(preso);
}

TEST_F(Arquivos, MoveArquivoCopiesThenDeletes) {
  Escreve(raiz.DriveC() / "a.dat", "um");
  Escreve(raiz.DriveC() / "b.dat", "dois");
  // The copy is refused because b.dat exists, and the source must survive since the deletion comes
  // after a successful copy.
  EXPECT_FALSE(MoveArquivo("C:\\a.dat", "C:\\b.dat", true));
  EXPECT_TRUE(fs::exists(raiz.DriveC() / "a.dat"));
  EXPECT_TRUE(MoveArquivo("C:\\a.dat", "C:\\b.dat", false));
  EXPECT_FALSE(fs::exists(raiz.DriveC() / "a.dat"));
  std::ifstream b(raiz.DriveC() / "b.dat");
  std::string conteudo;
  b >> conteudo;
  // "um" in place of "dois" shows that the existing target was overwritten.
  EXPECT_EQ(conteudo, "um");
  EXPECT_FALSE(MoveArquivo("C:\\falta.dat", "C:\\c.dat", false));
}

TEST_F(Arquivos, ApagaPastaRemovesTheWholeTree) {
  Escreve(raiz.DriveC() / "Velha" / "a.dat", "1");
  // A name without a dot proves that the "*.*" search covers such files too.
  Escreve(raiz.DriveC() / "Velha" / "sem_ponto", "2");
  // Two nested folders make the deletion recurse more than one level.
  Escreve(raiz.DriveC() / "Velha" / "Sub" / "Mais" / "b.dat", "3");
  EXPECT_EQ(ApagaPasta("C:\\Velha"), S_OK);
  EXPECT_FALSE(fs::exists(raiz.DriveC() / "Velha"));
  HRESULT hr = ApagaPasta("C:\\Nenhuma");
  EXPECT_TRUE(FAILED(hr));
  // Just the upper half is compared, since the lower half carries the system's error; the cast
  // avoids a signed comparison.
  EXPECT_EQ(static_cast<DWORD>(hr) & 0xFFFF0000u, 0x80070000u);
}

TEST_F(Arquivos, PodeGravarInAFolderLeavesNoTestFile) {
  fs::create_directories(raiz.DriveC() / "Saida");
  EXPECT_TRUE(PodeGravar("C:\\Saida"));
  EXPECT_FALSE(fs::exists(raiz.DriveC() / "Saida" / "ZB0001.tmp"));
  // A test file that was there already stays.
  Escreve(raiz.DriveC() / "Saida" / "ZB0001.tmp", "");
  // The trailing backslash must lead to the same test file, which PodeGravar finds present and
  // therefore keeps.
  EXPECT_TRUE(PodeGravar("C:\\Saida\\"));
  EXPECT_TRUE(fs::exists(raiz.DriveC() / "Saida" / "ZB0001.tmp"));
  EXPECT_FALSE(PodeGravar("C:\\Falta"));
  // A file path inside a missing folder is refused as well.
  EXPECT_FALSE(PodeGravar("C:\\Falta\\x.dat"));
}

TEST_F(Arquivos, PodeGravarIsFalseInAFolderWithoutWriteAccess) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder, so there is nothing to refuse";
  fs::create_directories(raiz.DriveC() / "Saida");
  // Read and execute rights let the folder be found and entered, but creating the test file in it
  // fails.
  fs::permissions(raiz.DriveC() / "Saida", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(PodeGravar("C:\\Saida"));
  // The check above is an EXPECT, so write access is given back even when it fails.
  fs::permissions(raiz.DriveC() / "Saida", fs::perms::owner_all);
}

}  // namespace
