/*
 * Checks the about box's texts for a module code found in the product table and for one that is
 * not.
 */
#include "family/controls/vq_about_box.h"

#include <gtest/gtest.h>

namespace {

TEST(CVQAboutBox, NamesTheProgramItsModuleAndTheFamily) {
  CVQAboutBox caixa("Norvo Vorevovav", "OR", 128);
  EXPECT_EQ(caixa.Legenda(), "Sobre Norvo Vorevovav");
  EXPECT_EQ(caixa.Linhas(), (std::vector<std::string>{"Norvo Vorevovav", "M\xF3" "dulo OR - Norvo Vorevovav",
                                                      "Desde 1999", "VQ Davevuzi"}));
  EXPECT_EQ(caixa.Icone(), 128u);
  // Without a table entry the year line is left out, so three lines remain instead of four.
  CVQAboutBox outro("Programa", "XX", 1);
  EXPECT_EQ(outro.Linhas(), (std::vector<std::string>{"Programa", "M\xF3" "dulo XX", "VQ Davevuzi"}));
}

}  // namespace
