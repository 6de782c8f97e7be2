/*
 * Checks the report filter file: counting and creating it, reading past its end, and what one
 * filter leaves in the buffer when another is set over it.
 */
#include "server/files/arq_or_filtro_contabil.h"

#include <gtest/gtest.h>

#include "server/business/empresa_teste.h"

namespace vq::server::teste {
namespace {

class ArqOrFiltroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    filtro.SetNomeArquivo(EmpresaTeste::PastaWindows() + "ORFILTRO.DAT");
    filtro.SetCriaArquivo(1);
  }

  EmpresaTeste empresa;
  CArqOrFiltroContabil filtro;
};

TEST_F(ArqOrFiltroTest, QuantidadeCriaOArquivoEContaOsRegistros) {
  LONG q = -1;
  ASSERT_EQ(filtro.BuscaQuantidade(&q), S_OK);
  EXPECT_EQ(q, 0);
  // The count created the file, which holds just its 804-byte header.
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORFILTRO.DAT")).size(), 804u);
  // Both writes land just past the current end, which this class accepts without a record check.
  for (LONG n : {1, 2}) {
    LONG r = n;
    ASSERT_EQ(filtro.GravaRegistro(&r), S_OK);
  }
  ASSERT_EQ(filtro.BuscaQuantidade(&q), S_OK);
  EXPECT_EQ(q, 2);
}

TEST_F(ArqOrFiltroTest, RegistroQueNaoExisteDaFimDeArquivo) {
  LONG n = 1;
  ASSERT_EQ(filtro.GravaRegistro(&n), S_OK);
  EXPECT_EQ(filtro.LeRegistro(2), static_cast<HRESULT>(0x80043E95));
  EXPECT_EQ(filtro.LeRegistro(1), S_OK);
}

TEST_F(ArqOrFiltroTest, FiltroGerencialZeraOsBytesQueOContabilUsava) {
  _OR_FILTRO_CONTABILPS contabil{};
  for (std::size_t i = 0; i < 15; ++i) contabil.Contas[i] = 0xFFFFFFFF;
  contabil.iMesAnoPeridoOrcadoFinal = 0x5678;
  filtro.SetFiltroContabil(contabil);
  _OR_FILTRO_GERENCIALPS gerencial{};
  gerencial.iMesInicial = 0x4321;
  filtro.SetFiltroGerencial(gerencial);
  // Record 2 goes into a file that has no record 1 yet; the size below counts the header and both
  // records.
  LONG n = 2;
  ASSERT_EQ(filtro.GravaRegistro(&n), S_OK);
  const auto bytes = EmpresaTeste::Le(empresa.Arquivo("ORFILTRO.DAT"));
  ASSERT_EQ(bytes.size(), 3u * 804);
  const unsigned char* r = &bytes[2 * 804];
  for (int o = 714; o < 796; ++o) ASSERT_EQ(r[o], 0) << o;
  // Low byte of 0x4321, stored first; 0x78 below is likewise the low byte of the accounting
  // filter's 0x5678.
  EXPECT_EQ(r[0], 0x21);
  EXPECT_EQ(r[8], 0x78);  // bytes outside the managerial map keep the buffer's

  // A second object starts with a zeroed buffer, so the value must come from the file.
  CArqOrFiltroContabil outro;
  outro.SetNomeArquivo(EmpresaTeste::PastaWindows() + "ORFILTRO.DAT");
  ASSERT_EQ(outro.LeRegistro(2), S_OK);
  _OR_FILTRO_GERENCIALPS lido{};
  outro.GetFiltroGerencial(&lido);
  EXPECT_EQ(+lido.iMesInicial, 0x4321);
}

}  // namespace
}  // namespace vq::server::teste
