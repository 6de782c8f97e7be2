/*
 * Registers the two classes twice and checks that the first records stay and that lookup tells
 * case apart.
 */
#include "clientui/vq_classes_janela.h"

#include <gtest/gtest.h>

namespace {

TEST(RegistraClassesJanela, RegistersBothClassesOnce) {
  RegistraClassesJanela();
  RegistraClassesJanela();
  auto animacao = ClasseRegistrada("WNDBMPANIMATE");
  auto dica = ClasseRegistrada("VQ_TOOLTIP_WND");
  ASSERT_TRUE(animacao && dica);
  // Three style bits joined: 0x4000 | 0x0800 | 0x0008.
  EXPECT_EQ(animacao->estilo, 0x4808u);
  // Colour index 4 plus 1.
  EXPECT_EQ(animacao->iPincelFundo, 5);
  EXPECT_EQ(dica->estilo, 0x0800u);
  EXPECT_EQ(dica->iPincelFundo, 25);
  // A second registration of a known name leaves the first record alone.
  EXPECT_FALSE(RegistraClasse({"WNDBMPANIMATE", 0, CursorClasse::kSeta, 1}));
  EXPECT_EQ(ClasseRegistrada("WNDBMPANIMATE")->estilo, 0x4808u);
  EXPECT_FALSE(ClasseRegistrada("wndbmpanimate"));
}

}  // namespace
