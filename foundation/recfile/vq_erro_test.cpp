/*
 * Checks the check-digit arithmetic and the HRESULT form against codes written out as numbers. The
 * error-code functions are pure, so the tests share no state and can run in any order.
 */
#include "foundation/recfile/vq_erro.h"

#include <gtest/gtest.h>

namespace {

TEST(VQErro, CodesCarryTheirCheckDigit) {
  const int codigos[] = {
      VQ_ERRO_POSICIONA,        VQ_ERRO_FIM_ARQUIVO,    VQ_ERRO_HARDWARE,
      VQ_ERRO_NAO_ENCONTRADO,   VQ_ERRO_CAMINHO,        VQ_ERRO_MUITOS_ABERTOS,
      VQ_ERRO_ACESSO_NEGADO,    VQ_ERRO_ARQUIVO_INVALIDO, VQ_ERRO_DIRETORIO_CHEIO,
      VQ_ERRO_COMPARTILHAMENTO, VQ_ERRO_BLOQUEIO,       VQ_ERRO_DISCO_CHEIO,
      VQ_ERRO_GENERICO,         VQ_ERRO_ARGUMENTO,      VQ_ERRO_REGISTRO_WINDOWS,
      VQ_ERRO_MARCA_OCUPADA,
  };
  // Dividing by 10 drops the check digit, which is then recomputed: 1601 sums to 1*2 + 0*3 + 6*4 +
  // 1*5 = 31, the remainder by 11 is 9, and 11 - 9 = 2 gives 16012 back.
  for (int codigo : codigos) EXPECT_EQ(CodigoErroVQ(codigo / 10), codigo) << codigo;
}

TEST(VQErro, CheckDigitTable) {
  struct Caso {
    int numero, digito;
  } casos[] = {
      {1601, 2}, {1602, 1}, {1603, 9}, {1605, 5}, {1606, 3}, {1607, 1}, {1608, 0},
      {1609, 8}, {1610, 1}, {1611, 0}, {1612, 8}, {1613, 6}, {1614, 4}, {1617, 9},
      {1621, 7}, {1739, 6}, {0, 1}, {1, 9}, {10, 8},
  };
  // Both ends of the final mod 10 are covered: 1608 sums to 45, remainder 1, so 10 becomes 0;
  // number 0 has remainder 0, so 11 becomes 1.
  for (const Caso& c : casos) EXPECT_EQ(DigitoVerificadorErro(c.numero), c.digito) << c.numero;
}

TEST(VQErro, TheTwoCodesWithoutCheckDigit) {
  // 1608 yields 16080 and 1623 yields 16233, so neither listed code can be produced by
  // CodigoErroVQ.
  EXPECT_NE(CodigoErroVQ(VQ_ERRO_SOMENTE_LEITURA / 10), VQ_ERRO_SOMENTE_LEITURA);
  EXPECT_NE(CodigoErroVQ(VQ_ERRO_TAMANHO_REGISTROS / 10), VQ_ERRO_TAMANHO_REGISTROS);
}

TEST(VQErro, HresultForm) {
  EXPECT_EQ(static_cast<DWORD>(HresultDeErroVQ(VQ_ERRO_NAO_ENCONTRADO)), 0x80043EB7u);
  EXPECT_EQ(static_cast<DWORD>(HresultDeErroVQ(VQ_ERRO_REGISTRO_WINDOWS)), 0x80043F59u);
  EXPECT_EQ(static_cast<DWORD>(HresultDeErroVQ(VQ_ERRO_TAMANHO_REGISTROS)), 0x80043F66u);
  EXPECT_TRUE(FAILED(HresultDeErroVQ(VQ_ERRO_FIM_ARQUIVO)));
}

}  // namespace
