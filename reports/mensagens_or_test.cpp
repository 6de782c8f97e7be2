// The budget module's message file answers every code that a report method can
// give the client above 1000.
#include <gtest/gtest.h>

#include <filesystem>

#include "family/report_writer/report_writer_errors.h"
#include "foundation/errors/vq_mensagem.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

constexpr LONG kSistemaOrcamento = 8;  // "OR" in the product table
constexpr LONG kNadaAListar = 2201;

// The copied message file and the registry value that points to its folder must both be in place
// before the first GetMensagem.
TEST(MensagensOrcamento, EveryReportResultAbove1000HasAText) {
  vq::test::ScopedMachineRoot raiz;
  std::filesystem::create_directories(raiz.DriveC() / "VQ" / "Mensagens");
  std::filesystem::copy_file(std::filesystem::path(VQ_REPORTS_SOURCE_DIR) / "VQORMens.txt",
                             raiz.DriveC() / "VQ" / "Mensagens" / "VQORMens.txt");
  ASSERT_EQ(GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Mensagens", "C:\\VQ\\Mensagens"), 0);
  // 2201 is appended so that the answer for an empty report goes through the same loop as the
  // report writer's errors.
  std::vector<LONG> codigos(vq::report_writer::kAllErrors.begin(), vq::report_writer::kAllErrors.end());
  codigos.push_back(kNadaAListar);
  for (LONG codigo : codigos) EXPECT_FALSE(CVQMensagem::GetMensagem(codigo, kSistemaOrcamento).empty()) << codigo;
  // The text is compared byte by byte in code page 1252, where \xE3 is "ã", so a message file
  // saved in another encoding fails here.
  EXPECT_EQ(CVQMensagem::GetMensagem(kNadaAListar, kSistemaOrcamento),
            "N\xE3o h\xE1 dados para emitir o relat\xF3rio.");
}

}  // namespace
