/*
 * Tests library loading through the real dynamic loader. The fixture places a symlink to the C
 * math library in a folder named by VQ_LIB_DIR, so that "cos" serves as a known export. The tests
 * then cover the forms a name may take, missing exports, unknown names and handles already freed.
 */
#include "platform/dynlib.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>

#include "platform/process.h"
#include "testing/scoped_machine_root.h"

namespace vq::platform {
namespace {

namespace fs = std::filesystem;

std::string MadeFolder(const std::string& path) {
  fs::create_directories(path);
  return path;
}

// The math library stands in for a library of the family: linked under the
// name the mapping gives "VQImportacao.dll".
class DynlibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opened only to learn from its link map where the loader found the file.
    void* libm = ::dlopen("libm.so.6", RTLD_NOW);
    ASSERT_NE(libm, nullptr);
    link_map* map = nullptr;
    ASSERT_EQ(::dlinfo(libm, RTLD_DI_LINKMAP, &map), 0);
    folder_ = MadeFolder(root_.path() + "/lib");
    fs::create_symlink(map->l_name, folder_ + "/libVQImportacao.so");
    ::dlclose(libm);
    ::setenv("VQ_LIB_DIR", folder_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("VQ_LIB_DIR"); }

  vq::test::ScopedMachineRoot root_;
  std::string folder_;
};

TEST_F(DynlibTest, LoadsByTheWindowsNameAndFindsExports) {
  // The folder in the third name does not end the search: the path check below shows the file
  // still comes from VQ_LIB_DIR.
  for (const char* name : {"VQImportacao.dll", "vqimportacao.DLL", "C:\\VQ\\VQImportacao.dll"}) {
    HMODULE module = LoadLibraryA(name);
    ASSERT_NE(module, nullptr) << name;
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(module, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(module, "ImportaCFRT_nao_existe"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    char path[4096];
    DWORD length = GetModuleFileNameA(module, path, sizeof path);
    // The recorded path is the symlink that was opened, not its target.
    EXPECT_EQ(std::string(path, length), folder_ + "/libVQImportacao.so");
    EXPECT_TRUE(FreeLibrary(module));
  }
}

TEST_F(DynlibTest, UnknownLibrariesAndHandlesFail) {
  EXPECT_EQ(LoadLibraryA("MORPAX.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  HMODULE module = LoadLibraryA("VQImportacao.dll");
  ASSERT_NE(module, nullptr);
  ASSERT_TRUE(FreeLibrary(module));
  // The first free took the count from 1 to 0 and dropped the entry, so the handle is now unknown.
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetProcAddress(module, "cos"), nullptr);
}

}  // namespace
}  // namespace vq::platform
