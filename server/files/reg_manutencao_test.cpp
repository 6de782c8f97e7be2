/*
 * Checks the split of a run's start into its two stored fields, and the conversion of first-format
 * lines. The starts go through CodificaInicioValores and back through InicioValores; the
 * conversion tests fill a REG_MANUTENCAO_V1 by hand and compare the result field by field.
 */
#include "server/files/reg_manutencao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "server/files/reg_manutencao_v1.h"

namespace {

struct CasoInicio {
  ULONG inicio;
  BYTE alto;
  USHORT baixo;
};

TEST(InicioValores, CodificaNaBase65535) {
  // The pairs sit on both sides of a carry: 131070 still fits high 1 with low 65535, and 131071
  // moves to high 2 with low 1.
  const CasoInicio casos[] = {
      {0, 0, 0},           {1, 0, 1},           {65534, 0, 65534},     {65535, 0, 65535},
      {65536, 1, 1},       {70000, 1, 4465},    {131070, 1, 65535},    {131071, 2, 1},
      {16776959, 255, 65534}, {16776960, 255, 65535},
  };
  for (const auto& c : casos) {
    REG_MANUTENCAO reg{};
    ASSERT_TRUE(CodificaInicioValores(c.inicio, reg)) << c.inicio;
    // The unary plus passes a copy, because the macros take references and a packed field cannot
    // bind to one.
    EXPECT_EQ(+reg.ipMesAnoValorAlto, c.alto) << c.inicio;
    EXPECT_EQ(+reg.ipMesAnoValorBaixo, c.baixo) << c.inicio;
    EXPECT_EQ(InicioValores(reg), c.inicio);
  }
}

TEST(InicioValores, RecusaOQueNaoCabeSemTocarOsCampos) {
  // The first value is one past the largest start; 7 and 9 show that a refusal writes neither
  // field.
  for (ULONG inicio : {16776961u, 16777216u, 0xFFFFFFFFu}) {
    REG_MANUTENCAO reg{};
    reg.ipMesAnoValorAlto = 7;
    reg.ipMesAnoValorBaixo = 9;
    EXPECT_FALSE(CodificaInicioValores(inicio, reg)) << inicio;
    EXPECT_EQ(+reg.ipMesAnoValorAlto, 7);
    EXPECT_EQ(+reg.ipMesAnoValorBaixo, 9);
  }
}

// 2 * 65535 + 0 is 131070, which the encoder itself stores as 1 and 65535.
TEST(InicioValores, LeQualquerPar) {
  REG_MANUTENCAO reg{};
  reg.ipMesAnoValorAlto = 2;
  reg.ipMesAnoValorBaixo = 0;
  EXPECT_EQ(InicioValores(reg), 131070u);
}

TEST(ConverteManutencaoV1, AlargaCadaCampoSemSinal) {
  REG_MANUTENCAO_V1 v1{};
  v1.ipContabil = 0xFFFF;
  // With the top bit set, a signed widening would give 0xFFFF8001.
  v1.ipGerencial = 0x8001;
  v1.ipPercentualctContabil = 77;
  v1.ipMesAnoValorBaixo = 4465;
  v1.ipFilial = 999;
  v1.iQuantidadeMAV = 12;
  v1.cFlags = kManutencaoExcluida;
  std::memcpy(v1.cDescricao, "Aluguel", 8);
  v1.ipMesAnoValorAlto = 1;
  // Must not reach cReservado, which is checked byte by byte below.
  v1.cNaoLido[0] = 0xAA;
  v1.ipContabilOrcamento = 0xFFFE;
  v1.ipGerencialOrcamento = 0x9000;
  v1.ipFilialOrcamento = 0xFFFF;

  REG_MANUTENCAO novo = ConverteManutencaoV1(v1);
  EXPECT_EQ(+novo.ipContabil, 0xFFFFu);
  EXPECT_EQ(+novo.ipGerencial, 0x8001u);
  EXPECT_EQ(+novo.ipPercentualctContabil, 77u);
  EXPECT_EQ(+novo.ipFilial, 999);
  EXPECT_EQ(+novo.iQuantidadeMAV, 12);
  EXPECT_EQ(+novo.cFlags, kManutencaoExcluida);
  EXPECT_STREQ(novo.cDescricao, "Aluguel");
  EXPECT_EQ(InicioValores(novo), 70000u);
  EXPECT_EQ(+novo.ipContabilOrcamento, 0xFFFEu);
  EXPECT_EQ(+novo.ipGerencialOrcamento, 0x9000u);
  EXPECT_EQ(+novo.ipFilialOrcamento, 0xFFFF);
  for (BYTE b : novo.cReservado) EXPECT_EQ(b, 0);
}

TEST(ConverteManutencaoV1, DescricaoParaNoZeroOuUsaOs50) {
  REG_MANUTENCAO_V1 v1{};
  std::memset(v1.cDescricao, 'x', sizeof v1.cDescricao);
  v1.cDescricao[3] = 0;  // the bytes after the zero are not copied
  REG_MANUTENCAO curto = ConverteManutencaoV1(v1);
  // All 50 bytes are compared, so an x copied from after the zero would show.
  EXPECT_EQ(std::string(curto.cDescricao, 50), std::string("xxx") + std::string(47, '\0'));

  std::memset(v1.cDescricao, 'y', sizeof v1.cDescricao);
  REG_MANUTENCAO cheio = ConverteManutencaoV1(v1);
  EXPECT_EQ(std::string(cheio.cDescricao, 50), std::string(50, 'y'));
  EXPECT_EQ(+cheio.ipMesAnoValorAlto, 0);  // the byte after the description is its own field
}

}  // namespace
