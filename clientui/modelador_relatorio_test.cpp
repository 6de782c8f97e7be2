/*
 * Tests the action codes, the bytes of the request record and the whole path to the designer
 * library. The fixture tests run on a machine root of their own and decide what the loader finds
 * by placing a file named libtobrix20.so in the product's folder, or none. Answers are queued with
 * DeixaRespostas before the calls, requests are read back from the call log, and message boxes are
 * gathered by a CCapturaCaixas created before the call.
 */
#include "clientui/modelador_relatorio.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "family/call_log.h"
#include "family/report_designer/escolha_modelo.h"
#include "family/stand_in_settings.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/text_encoding.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;
using vq::designer::Resposta;

// The designer library installed in the core product's folder of a machine of
// the test's own, and nothing found anywhere else.
class ModeladorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Windows path C:\VQ\ZB written here and the folder VQ/ZB created below on the root's
    // drive C must name the same place, or an installed library would not be found.
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer", "Path", "C:\\VQ\\ZB");
    pasta_ = root_.DriveC() / "VQ" / "ZB";
    fs::create_directories(pasta_);
    vazia_ = root_.Folder("vazia");
    ::setenv("VQ_LIB_DIR", vazia_.c_str(), 1);
    vq::family::StandInSettings s;
    // UltimaChamada depends on this setting, since it reads the logged calls.
    s.log_calls = true;
    vq::family::WriteSettings(s);
  }
  // The environment belongs to the whole process, so the variable would otherwise stay set for
  // later tests.
  void TearDown() override { ::unsetenv("VQ_LIB_DIR"); }

  void InstalaBiblioteca() {
    // Goes up from the program's file to the folder above its own: a program at x/bin/VEKSRV gives
    // x/lib/libtobrix20.so.
    fs::path lib = fs::path(vq::test::BuiltProgram("VEKSRV")).parent_path().parent_path() / "lib" / "libtobrix20.so";
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(fs::exists(lib)) << lib;
    fs::copy_file(lib, pasta_ / "libtobrix20.so");
  }

  // Reads the log from the start and keeps the last matching line, so earlier calls in the same
  // test do not disturb it. An empty result means no designer call was logged.
  std::string UltimaChamada() {
    std::ifstream log(vq::family::StandInFolder() + "/calls.log");
    std::string linha, ultima;
    while (std::getline(log, linha))
      if (linha.find("report_designer") != std::string::npos) ultima = linha;
    return ultima;
  }

  // Being a member, the root exists before SetUp writes to the registry and creates folders in it.
  vq::test::ScopedMachineRoot root_;
  fs::path pasta_;
  std::string vazia_;
};

TEST(ModeladorRegistrosTest, ActionCodesBothWays) {
  // Covers each code from 4 to 8, the neighbours 3 and 9, and zero and a negative code.
  const std::pair<INT, WORD> tabela[] = {{4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}, {3, 0}, {9, 0}, {0, 0}, {-4, 0}};
  for (auto [codigo, acao] : tabela) EXPECT_EQ(ConverteAcaoModelador(codigo), acao) << codigo;
  // Actions 0 and 6 lie just outside the range and both give 2.
  const std::pair<WORD, INT> volta[] = {{1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {0, 2}, {6, 2}};
  for (auto [acao, codigo] : volta) EXPECT_EQ(ConverteAcaoParaModelador(acao), codigo) << acao;
}

// Looks at raw bytes because the record crosses into a separately built library: a field moved or
// resized would still compile here, yet shift what the other side reads.
TEST(ModeladorRegistrosTest, RecordBytesAtTheirOffsets) {
  CConfigModelador config;
  config.SetOpcao1(0x11111111);
  config.SetOpcao2(0x22222222);
  config.SetOpcoes(3, 4, 5);
  config.SetUsuario(0x1234);
  config.SetFlag(0xAB);
  const auto* b = reinterpret_cast<const unsigned char*>(&config.Registro());
  // Puts together a little-endian number byte by byte. The top byte is widened to unsigned first,
  // because a promoted int shifted by 24 would reach the sign bit for bytes from 0x80 up.
  auto u32 = [&](std::size_t off) { return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | std::uint32_t(b[off + 3]) << 24; };
  // The size agrees with the last field checked: offset 160 plus 4 bytes.
  EXPECT_EQ(u32(0), 164u);
  EXPECT_EQ(u32(124), 0x1234u);
  EXPECT_EQ(u32(128), 0u);
  EXPECT_EQ(u32(132), 0x11111111u);
  EXPECT_EQ(u32(136), 0x22222222u);
  EXPECT_EQ(u32(140), 0xABu);  // the flag byte zero-extended
  EXPECT_EQ(u32(144), 0u);     // no items
  EXPECT_EQ(u32(148), 0u);
  EXPECT_EQ(u32(152), 3u);
  EXPECT_EQ(u32(156), 4u);
  EXPECT_EQ(u32(160), 5u);
  // Items: 87 bytes each, no padding, the array regrown per item.
  ASSERT_TRUE(config.AdicionaItem("primeiro", nullptr));
  // A name of 40 characters is cut to 35, which with the terminator fills the 36-byte field.
  ASSERT_TRUE(config.AdicionaItem(std::string(40, 'n').c_str(), "valor"));
  EXPECT_EQ(u32(148), 2u);
  // Taken after both additions, because each one moves the items to a new block.
  const ITEM_MODELADOR* itens = ItensModelador(config.Registro());
  ASSERT_NE(itens, nullptr);
  EXPECT_STREQ(itens[0].szNome, "primeiro");
  EXPECT_STREQ(itens[0].szValor, "");
  EXPECT_EQ(std::string(itens[1].szNome), std::string(35, 'n'));
  EXPECT_STREQ(itens[1].szValor, "valor");
  EXPECT_EQ(reinterpret_cast<const char*>(&itens[1]) - reinterpret_cast<const char*>(&itens[0]), 87);
}

TEST_F(ModeladorTest, MissingLibraryShowsItsMessageAndAnswersNothing) {
  CCapturaCaixas caixas;
  // Starts with a text, so that the empty result proves the name was overwritten and not merely
  // left alone.
  CVQString modelo("anterior");
  EXPECT_EQ(CModeladorRelatorio::MostraConfigurador("DEMO", "OR", "OPR", "t", 0, modelo, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(modelo, "");
  ASSERT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_EQ(caixas.Caixas()[0].texto, vq::platform::Cp1252FromUtf8("A biblioteca dinâmica tobrix20.dll não foi encontrada"));
  EXPECT_EQ(caixas.Caixas()[0].titulo, vq::platform::Cp1252FromUtf8("Modelador de Relatórios"));
  EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OK | MB_ICONINFORMATION);
}

TEST_F(ModeladorTest, LibraryWithoutTheExportIsCalledCorrupt) {
  // Any other loadable library stands for an old or broken designer.
  void* libm = ::dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD succeeds only if the process already has the library; otherwise it is loaded in
  // the normal way.
  if (!libm) libm = ::dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(libm, nullptr);
  // The link map tells the full path of the file behind the handle, which opening by bare name
  // does not give.
  link_map* mapa = nullptr;
  ASSERT_EQ(::dlinfo(libm, RTLD_DI_LINKMAP, &mapa), 0);
  // Under the designer's file name the load succeeds and the search for the export fails, which
  // leads to the second message instead of the first.
  fs::copy_file(mapa->l_name, pasta_ / "libtobrix20.so");
  ::dlclose(libm);
  CCapturaCaixas caixas;
  CVQString modelo;
  EXPECT_EQ(CModeladorRelatorio::MostraConfigurador("DEMO", "OR", "OPR", "t", 0, modelo, nullptr, 0, 0, 0), 0);
  ASSERT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_EQ(caixas.Caixas()[0].texto,
            vq::platform::Cp1252FromUtf8("A biblioteca dinâmica tobrix20.dll está corrompida ou é de uma versão antiga"));
}

TEST_F(ModeladorTest, AnswersBecomeActionsAndTheRequestIsCutToFit) {
  InstalaBiblioteca();
  // The three calls below use these answers in order: code 6 gives action 3, code 3 gives 0 and
  // code 8 gives 5.
  vq::designer::DeixaRespostas({{6, "OPR-resumo.mod"}, {3, "x.mod"}, {8, ""}});
  CCapturaCaixas caixas;
  CVQString modelo;
  const std::string titulo(100, 'T');
  // Kind 7 must arrive as 0. The 30-character company and 100-character title must arrive with 23
  // and 79 characters, one less than their fields of 24 and 80 bytes.
  EXPECT_EQ(CModeladorRelatorio::MostraConfigurador(std::string(30, 'E'), "OR", "OPR", titulo, 7, modelo, nullptr, 0,
                                                    0, 0),
            3);
  EXPECT_EQ(modelo, "OPR-resumo.mod");
  std::string chamada = UltimaChamada();
  EXPECT_NE(chamada.find("size=164 module=OR family=OPR title=" + std::string(79, 'T') + " kind=0 company=" +
                         std::string(23, 'E') + " user=0 items=0"),
            std::string::npos)
      << chamada;
  // A code outside 4-8 is the user leaving; the name is copied all the same.
  EXPECT_EQ(CModeladorRelatorio::MostraConfigurador("DEMO", "OR", "OPR", "t", 2, modelo, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(modelo, "x.mod");
  EXPECT_NE(UltimaChamada().find("kind=2"), std::string::npos);
  EXPECT_EQ(CModeladorRelatorio::MostraConfigurador("DEMO", "OR", "OPR", "t", 1, modelo, nullptr, 0, 0, 0), 5);
  // Leaving the designer also answers action 0 but is no failure, so no box may appear.
  EXPECT_TRUE(caixas.Caixas().empty());
}

TEST_F(ModeladorTest, UserCodeComesFromTheRegistryWhenNotGiven) {
  InstalaBiblioteca();
  CVQString modelo;
  vq::designer::DeixaRespostas({{4, "a.mod"}, {4, "a.mod"}});
  CModeladorRelatorio::MostraConfigurador("DEMO", "OR", "OPR", "t", 0, modelo, nullptr, 0, 0, 0);
  // Nothing has been written to this root's registry yet, so the default 0 is sent.
  EXPECT_NE(UltimaChamada().find("user=0 "), std::string::npos);
  GravaRegistroDWORD(HKEY_CURRENT_USER, "Software\\VQ Davevuzi", "Usuario", 17);
  CModeladorRelatorio::MostraConfigurador("DEMO", "OR", "OPR", "t", 0, modelo, nullptr, 0, 0, 0);
  // The space after the number ends it, so that a code such as 170 would not match.
  EXPECT_NE(UltimaChamada().find("user=17 "), std::string::npos);
}

}  // namespace
