/*
 * Drives EscolhePasta with a scripted picker that records each starting folder, and checks the
 * returned and stored values across a choice, a cancellation and a missing picker.
 */
#include "foundation/system/vq_escolhe_pasta.h"

#include <gtest/gtest.h>

#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

constexpr const char* kChave = "Software\\VQ Davevuzi\\Norvo Zivadadorer";

TEST(EscolhePasta, RemembersTheLastChoice) {
  vq::test::ScopedMachineRoot raiz;
  std::vector<std::string> iniciais;
  std::string resposta;
  // The picker captures locals by reference, so it must be uninstalled before they go out of
  // scope; the null picker set below does that too.
  DefineEscolhedorPasta([&](const std::string& inicial, std::string& escolhida) {
    iniciais.push_back(inicial);
    escolhida = resposta;
    return !resposta.empty();
  });
  resposta = "C:\\Relatorios";
  EXPECT_EQ(EscolhePasta(), "C:\\Relatorios");
  resposta.clear();  // cancelled: the remembered folder stays
  EXPECT_EQ(EscolhePasta(), "C:\\Relatorios");
  // The first call starts from nothing, the second from the folder chosen in the first.
  EXPECT_EQ(iniciais, (std::vector<std::string>{"", "C:\\Relatorios"}));
  EXPECT_EQ(LeRegistroString(HKEY_CURRENT_USER, kChave, "LastDirectorySearch"), "C:\\Relatorios");
  DefineEscolhedorPasta(nullptr);  // no picker can be shown
  EXPECT_EQ(EscolhePasta(), "C:\\Relatorios");
}

}  // namespace
