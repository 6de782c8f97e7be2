/*
 * Checks both directions of the master record mapping against raw bytes, with fill patterns that
 * reveal a write outside the mapped fields.
 */
#include "server/files/reg_mestre_orcamento.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

_OR_REG_MESTREPS MestreExemplo() {
  _OR_REG_MESTREPS m{};
  m.iVersaoSistema = 3;
  // Two different bytes per field, so a swapped field or byte order shows in the file image.
  m.iSessaoUso = 0x1122;
  m.iCodigoCliente = 0x3344;
  m.iCodigoClienteEscritorio = 0x5566;
  m.iQtdeTerminais = 0x7788;
  m.cProcessamentoDistribuido = 'P';
  m.cTipoSistema = 'T';
  m.cCopiaEscritorio = 'E';
  m.cFormatoData = 4;
  m.cManterTelaRelatorioAtiva = 'S';
  return m;
}

TEST(MestreOrcamento, OsCamposMapeadosVaoAsSuasPosicoesNoArquivo) {
  REG_MESTRE_ORCAMENTO arq;
  std::memset(&arq, 0xEE, sizeof arq);
  MestreParaArquivo(MestreExemplo(), arq);
  const BYTE* b = reinterpret_cast<const BYTE*>(&arq);
  // 0x1122 is stored as 0x22, 0x11; bytes 8 to 11 keep the 0xEE fill.
  const BYTE esperado[19] = {3, 0, 0x22, 0x11, 0x44, 0x33, 0x66, 0x55, 0xEE, 0xEE,
                             0xEE, 0xEE, 0x88, 0x77, 'P', 'T', 'E', 4, 'S'};
  EXPECT_EQ(std::memcmp(b, esperado, sizeof esperado), 0);
  for (std::size_t i = 19; i < sizeof arq; ++i) ASSERT_EQ(b[i], 0xEE) << i;
}

TEST(MestreOrcamento, LerDevolveOsDezCamposENaoTocaNoByteDePreenchimento) {
  REG_MESTRE_ORCAMENTO arq{};
  MestreParaArquivo(MestreExemplo(), arq);
  _OR_REG_MESTREPS lido;
  std::memset(&lido, 0xCD, sizeof lido);
  MestreDoArquivo(arq, lido);
  _OR_REG_MESTREPS esperado = MestreExemplo();
  // Five 16-bit and five 8-bit fields make 15 bytes; byte 15 is the padding.
  EXPECT_EQ(std::memcmp(&lido, &esperado, 15), 0);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&lido)[15], 0xCD);
}

}  // namespace
