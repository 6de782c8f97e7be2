/*
 * Tests the machine information functions together with neighbouring parts: session requests
 * without COM, the message filter, the resource module switch and the import library loader.
 * Several of these keep state per thread or per process, so the tests put back the resource module
 * and the environment variable they change. The Importacao fixture gives the loader a library
 * folder of its own, so its result does not depend on what is installed.
 */
#include "foundation/system/vq_sistema.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "foundation/com/vq_filtro_mensagens.h"
#include "foundation/com/vq_lista_streams.h"
#include "foundation/com/vq_sessao.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/system/vq_importacao.h"
#include "foundation/system/vq_troca_recurso.h"
#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;

TEST(Sistema, NovoGUIDTextoIsThirtySixUpperCaseCharactersWithoutBraces) {
  std::string a = NovoGUIDTexto();
  std::string b = NovoGUIDTexto();
  ASSERT_EQ(a.size(), 36u);
  EXPECT_NE(a, b);
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The groups have 8, 4, 4, 4 and 12 digits, which puts the hyphens at 8, 13, 18 and 23.
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(a[i], '-') << a;
    else
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::islower(static_cast<unsigned char>(a[i])))
          << a;
  }
}

// The rows cover rounding down (960 / 72 = 13.33), exact results and zero points.
TEST(Sistema, AlturaFonteIsTheNegativeRoundedDeviceHeight) {
  EXPECT_EQ(AlturaFonte(96, 10), -13);  // 13.33
  EXPECT_EQ(AlturaFonte(96, 9), -12);
  EXPECT_EQ(AlturaFonte(72, 12), -12);
  EXPECT_EQ(AlturaFonte(120, 3), -5);   // 5.0
  EXPECT_EQ(AlturaFonte(96, 0), 0);
}

TEST(Sistema, MachineAndUser) {
  EXPECT_FALSE(GetNomeUsuarioWindows().empty());
  std::string host;
  std::string enderecos = GetEnderecosIP(&host);
  EXPECT_FALSE(host.empty());
  // A host may be unable to resolve its own name, so an empty address list is accepted.
  if (!enderecos.empty()) {
    EXPECT_NE(enderecos.find('.'), std::string::npos);
  }
}

// The requests themselves are tested against the session server's stand-in
// (foundation/com/vq_sessao_test.cpp); here, without COM on the thread.
TEST(Sistema, RequestsThatNeedTheComRuntimeFailClearly) {
  REGISTRO_SESSAO registro{};
  EXPECT_EQ(EnviaSessaoTexto("ACME", 1, "texto"), CO_E_NOTINITIALIZED);
  EXPECT_EQ(EnviaSessaoRegistro("ACME", registro), CO_E_NOTINITIALIZED);
  EXPECT_EQ(EnviaSessaoRegistroEx("ACME", registro, 1, 2), CO_E_NOTINITIALIZED);
  CListaStreamsInterface lista;
  // Starts non-null so that the last check can show the failed call cleared it.
  void* p = &lista;
  HRESULT hr = S_OK;
  try {
    lista.PegaInterface(GUID_NULL, &p);
  } catch (COleException* e) {
    // The code is read first because Delete disposes of the exception object.
    hr = e->m_sc;
    e->Delete();
  }
  EXPECT_EQ(hr, E_UNEXPECTED) << "nothing was kept";
  EXPECT_EQ(p, nullptr);
}

TEST(Sistema, NoPaintFilterLeavesMessagesPending) {
  // Needs a thread on which no filter has been installed yet.
  EXPECT_EQ(GetFiltroMensagensThread(), nullptr);
  VQSetNoPaintMessageFilter();
  CNoPaintMessageFilter* filtro = GetFiltroMensagensThread();
  ASSERT_NE(filtro, nullptr);
  MSG mensagem{};
  EXPECT_EQ(filtro->OnMessagePending(&mensagem), FALSE);
}

TEST(Sistema, TrocaRecursoPutsThePreviousModuleBack) {
  // Made-up handles are enough: they are only stored and compared, and the HMODULE constructor
  // takes no library reference that would have to be freed.
  HMODULE a = reinterpret_cast<HMODULE>(0x1000);
  HMODULE b = reinterpret_cast<HMODULE>(0x2000);
  SetModuloRecursos(a);
  {
    CTrocaRecurso troca(b);
    EXPECT_EQ(GetModuloRecursos(), b);
    {
      // A library that cannot be found leaves b current, and the destructor of this inner object
      // puts b back as well.
      CTrocaRecurso nenhum("NaoCarregada.dll");
      EXPECT_EQ(GetModuloRecursos(), b);
    }
    EXPECT_EQ(GetModuloRecursos(), b);
  }
  EXPECT_EQ(GetModuloRecursos(), a);
  // The handle is process-wide, so it is cleared for the tests that follow.
  SetModuloRecursos(nullptr);
}

// Points VQ_LIB_DIR at an empty "lib" folder inside the temporary root for each test and restores
// the variable afterwards. The root is a member, so it exists before SetUp and outlives TearDown.
class Importacao : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* antes = ::getenv("VQ_LIB_DIR");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    if (antes) m_lib_dir = antes;
    // Keeps a variable that was unset apart from one that was set but empty.
    m_tinha_lib_dir = antes != nullptr;
    fs::create_directories(std::filesystem::path(raiz.path()) / "lib");
    ::setenv("VQ_LIB_DIR", (std::filesystem::path(raiz.path()) / "lib").c_str(), 1);
  }
  void TearDown() override {
    if (m_tinha_lib_dir)
      ::setenv("VQ_LIB_DIR", m_lib_dir.c_str(), 1);
    else
      ::unsetenv("VQ_LIB_DIR");
  }
  vq::test::ScopedMachineRoot raiz;
  std::string m_lib_dir;
  bool m_tinha_lib_dir = false;
};

TEST_F(Importacao, MissingLibraryIsReported) {
  CCapturaCaixas caixas;
  EXPECT_EQ(ImportaMunicipios("x", 1, 2), -1);
  EXPECT_EQ(ImportaCFRT(1, "x", 1, 2), -1);
  // One box for each of the two calls.
  ASSERT_EQ(caixas.Caixas().size(), 2u);
  EXPECT_EQ(caixas.Caixas()[0].texto, "A dll de importacao (vqimportacao.dll) n\xE3o foi encontrada");
  EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Zivadadorer");
  // The style also holds the button bits, so only the icon part is compared.
  EXPECT_EQ(caixas.Caixas()[0].estilo & MB_ICONMASK, MB_ICONINFORMATION);
}

TEST_F(Importacao, LibraryWithoutTheFunctionIsReportedInvalid) {
  // Any shared library without the import functions will do.
  fs::path qualquer;
  // The last candidate that exists is the one copied.
  for (const char* candidata : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6",
                                "/lib64/libm.so.6", "/usr/lib/libm.so.6"})
    if (fs::exists(candidata)) qualquer = candidata;
  if (qualquer.empty()) GTEST_SKIP() << "no shared library to copy";
  // The loader asks for "VQImportacao.dll"; on this platform the file is found under this name.
  fs::copy_file(qualquer, std::filesystem::path(raiz.path()) / "lib" / "libVQImportacao.so");
  CCapturaCaixas caixas;
  EXPECT_EQ(ImportaMunicipios("x", 1, 2), -1);
  // A single box shows that ImportaMunicipios adds no message of its own to the -1.
  ASSERT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_EQ(caixas.Caixas()[0].texto, "A dll de importacao (vqimportacao.dll) \xE9 inv\xE1lida");
}

}  // namespace
