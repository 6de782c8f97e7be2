// Number and text conversions must not follow the process locale: a toolkit
// may switch the process to pt_BR, whose decimal separator is ",".
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/dates/mes_ano_texto.h"
#include "foundation/money/cy_conversao.h"
#include "foundation/money/cy_texto.h"
#include "foundation/money/vq_currency_ex.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"

namespace {

// Switches the process to a locale with a decimal comma for the test's
// length, compiling one into a temporary folder when the machine has none.
class LocalidadeBrasileira : public testing::Test {
 protected:
  void SetUp() override {
    if (Ativa()) return;
    maquina_ = std::make_unique<vq::test::ScopedMachineRoot>();
    pasta_ = maquina_->Folder("locale");
    const auto compilado =
        vq::test::RunProgram({"localedef", "-i", "pt_BR", "-f", "UTF-8", (pasta_ / "pt_BR.UTF-8").string()});
    if (compilado.start_error == 0 && compilado.ended && compilado.exit_code == 0) {
      setenv("LOCPATH", pasta_.c_str(), 1);
      if (Ativa()) return;
    }
    GTEST_SKIP() << "no pt_BR locale on this machine and none could be compiled";
  }

  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    maquina_.reset();
  }

 private:
  static bool Ativa() {
    return std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr &&
           std::localeconv()->decimal_point == std::string(",");
  }

  std::unique_ptr<vq::test::ScopedMachineRoot> maquina_;
  std::filesystem::path pasta_;
};

TEST_F(LocalidadeBrasileira, ConversionsIgnoreTheProcessLocale) {
  EXPECT_DOUBLE_EQ(ArredondaDouble(1.23456, 2), 1.23);
  CY cy;
  cy.int64 = 12350;
  EXPECT_EQ(ArredondaCY(cy, 2).int64, 12400);

  CVQCurrencyEx v(1234567.891);
  EXPECT_EQ(v.SetDuasDecimais().Formata(), "1.234.567,89");
  EXPECT_EQ(CYcomoTextoMilhar(v), "1.234.567,89");
  EXPECT_EQ(TextoComoCY("1234.5", cy), S_OK);
  EXPECT_EQ(cy.int64, 12345000);

  char texto[kTamanhoTextoData];
  EXPECT_STREQ(DMAcomoTexto(60859, texto, true), "15/08/2014");
}

}  // namespace
