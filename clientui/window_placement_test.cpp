/*
 * Checks the placement text in both directions, then a profile that keeps texts and numbers under
 * section and entry names. Placements are compared through their texts, which lack the length, so
 * that field is checked separately. The profile case runs under a scoped machine root, and its
 * later reads depend on the earlier writes, so the order of its steps matters.
 */
#include "clientui/window_placement.h"

#include <gtest/gtest.h>

#include "clientui/perfil_aplicacao.h"
#include "testing/scoped_machine_root.h"

namespace {

TEST(WindowPlacement, TextRoundTrip) {
  // The third case takes flags and two coordinates to their limits; the smallest is written as a
  // subtraction because 2147483648 does not fit in an int.
  const WINDOWPLACEMENT casos[] = {
      {sizeof(WINDOWPLACEMENT), 0, 1, {-1, -1}, {-8, -31}, {100, 80, 900, 600}},
      {sizeof(WINDOWPLACEMENT), 2, 3, {0, 0}, {0, 0}, {0, 0, 0, 0}},
      {sizeof(WINDOWPLACEMENT), 4294967295u, 2, {-2147483647 - 1, 2147483647}, {0, 0}, {-5, -5, 5, 5}},
  };
  for (const auto& wp : casos) {
    auto lido = LePlacement(TextoPlacement(wp));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(TextoPlacement(*lido), TextoPlacement(wp));
  }
  EXPECT_EQ(TextoPlacement(casos[0]), "0,1,-1,-1,-8,-31,100,80,900,600");
}

// A missing field, a stray letter or another separator before the tenth number fails. Blanks
// before a number pass because %u and %d skip leading white space.
TEST(WindowPlacement, TextsThatAreNoPlacement) {
  struct {
    const char* texto;
    bool lido;
  } casos[] = {
      {"", false},
      {"0,1,-1,-1,-8,-31,100,80,900", false},
      {"0,1,-1,x-1,-8,-31,100,80,900,600", false},
      {"0;1;-1;-1;-8;-31;100;80;900;600", false},
      {"abc", false},
      {"0,1,-1,-1,-8,-31,100,80,900,600", true},
      {"0,1,-1,-1,-8,-31,100,80,900,600,77,lixo", true},
      {" 2, 3,0,0,0,0,1,2,3,4", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(LePlacement(c.texto).has_value(), c.lido);
  }
}

TEST(CPerfilAplicacao, KeepsEntriesInTheUserHive) {
  vq::test::ScopedMachineRoot raiz;
  CPerfilAplicacao perfil("VQ Davevuzi", "Vorevovav");
  EXPECT_EQ(perfil.ChaveSecao("Settings"), "Software\\VQ Davevuzi\\Vorevovav\\Settings");
  EXPECT_EQ(perfil.GetProfileString("Settings", "WindowPos"), "");
  EXPECT_EQ(perfil.GetProfileString("Settings", "WindowPos", "nada"), "nada");
  EXPECT_TRUE(perfil.WriteProfileString("Settings", "WindowPos", "0,1,2,3,4,5,6,7,8,9"));
  EXPECT_EQ(perfil.GetProfileString("Settings", "WindowPos"), "0,1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(perfil.GetProfileInt("Settings", "WindowPos", 5), 5u);  // a text is no number
  EXPECT_TRUE(perfil.WriteProfileInt("Barras", "Visivel", 1));
  EXPECT_EQ(perfil.GetProfileInt("Barras", "Visivel", 0), 1u);
  // Another profile name is another key.
  EXPECT_EQ(CPerfilAplicacao("VQ Davevuzi", "Outro").GetProfileString("Settings", "WindowPos"), "");
}

}  // namespace
