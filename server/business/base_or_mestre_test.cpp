/*
 * Checks the master record object against real files in a temporary company folder. Most tests
 * write through CBaseORMestre and then compare raw bytes of Ormestre.dat, so they cover both the
 * field layout and the bytes that must survive a change.
 */
#include "server/business/base_or_mestre.h"

#include <gtest/gtest.h>

#include <cstring>

#include "server/business/empresa_teste.h"

namespace vq::server::teste {
namespace {

class BaseORMestreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mestre.Inicializa(EmpresaTeste::kEmpresa, 1, 1), S_OK); }

  std::vector<unsigned char> Arquivo() const { return EmpresaTeste::Le(empresa.Arquivo("Ormestre.dat")); }

  // A stored record whose every byte says where it is.
  void GravaArquivoNumerado() {
    // The values run from 1 to 202, all different and none zero, so a moved or cleared byte shows
    // up.
    std::vector<unsigned char> bytes(202);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i + 1);
    EmpresaTeste::Grava(empresa.Arquivo("Ormestre.dat"), bytes);
  }

  // Declared before mestre, so the machine root exists before that object is built and outlives
  // it.
  EmpresaTeste empresa;
  CBaseORMestre mestre;
};

_OR_REG_MESTREPS Mestre() {
  _OR_REG_MESTREPS m{};
  m.iVersaoSistema = 9;
  m.iSessaoUso = 0xA1A2;
  m.iCodigoCliente = 0xB1B2;
  m.iCodigoClienteEscritorio = 0xC1C2;
  m.iQtdeTerminais = 0xD1D2;
  m.cProcessamentoDistribuido = 'P';
  m.cTipoSistema = 'T';
  m.cCopiaEscritorio = 'E';
  m.cFormatoData = 2;
  m.cManterTelaRelatorioAtiva = 'S';
  return m;
}

TEST_F(BaseORMestreTest, LerSemArquivoCriaUmRegistroZerado) {
  _OR_REG_MESTREPS m;
  // The filler makes the later comparison prove that LeMestre overwrote the record with zeros.
  std::memset(&m, 0x55, sizeof m);
  ASSERT_EQ(mestre.LeMestre(&m), S_OK);
  EXPECT_EQ(Arquivo(), std::vector<unsigned char>(202, 0));
  _OR_REG_MESTREPS zeros{};
  EXPECT_EQ(std::memcmp(&m, &zeros, 15), 0);
  // The record file library lists the file it created.
  auto controle = EmpresaTeste::Le(empresa.Arquivo("VQCTLARQ.DAT"));
  ASSERT_EQ(controle.size(), 64u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&controle[32])), "ORMESTRE.DAT");
}

TEST_F(BaseORMestreTest, GravarELerDevolveOsCamposEGuardaOsBytesNaoMapeados) {
  GravaArquivoNumerado();
  const auto antes = Arquivo();
  _OR_REG_MESTREPS gravado = Mestre();
  ASSERT_EQ(mestre.GravaMestre(gravado), S_OK);
  const auto depois = Arquivo();
  ASSERT_EQ(depois.size(), 202u);
  // Offsets 8 to 11 and everything from 19 on belong to no field of the record, so GravaMestre
  // must leave them as stored.
  for (std::size_t i : {8u, 9u, 10u, 11u}) EXPECT_EQ(depois[i], antes[i]) << i;
  for (std::size_t i = 19; i < 202; ++i) ASSERT_EQ(depois[i], antes[i]) << i;
  EXPECT_EQ(depois[17], 2);
  EXPECT_EQ(depois[18], 'S');

  _OR_REG_MESTREPS lido{};
  ASSERT_EQ(mestre.LeMestre(&lido), S_OK);
  // The file keeps its own version, here 1 | 2 << 8 = 513, and not the 9 that Mestre() sets.
  gravado.iVersaoSistema = static_cast<USHORT>(antes[0] | antes[1] << 8);
  EXPECT_EQ(std::memcmp(&lido, &gravado, 15), 0);
}

TEST_F(BaseORMestreTest, GravarNaoMudaAVersaoGuardada) {
  ASSERT_EQ(mestre.SetVersaoSistema(3), S_OK);
  _OR_REG_MESTREPS antigo = Mestre();
  // A caller holding an outdated version must not turn the stored 3 back to 1, though its other
  // fields are written.
  antigo.iVersaoSistema = 1;
  ASSERT_EQ(mestre.GravaMestre(antigo), S_OK);
  _OR_REG_MESTREPS lido{};
  ASSERT_EQ(mestre.LeMestre(&lido), S_OK);
  EXPECT_EQ(+lido.iVersaoSistema, 3);
  EXPECT_EQ(+lido.iCodigoCliente, 0xB1B2);
}

TEST_F(BaseORMestreTest, FormatoDeDataMudaSoOByte17) {
  GravaArquivoNumerado();
  auto esperado = Arquivo();
  ASSERT_EQ(mestre.SetFormatoData(4), S_OK);
  // The numbered file held 18 at this offset; every other byte must match.
  esperado[17] = 4;
  EXPECT_EQ(Arquivo(), esperado);
}

TEST_F(BaseORMestreTest, EmpresaSemPastaFalhaEmTudo) {
  CBaseORMestre semPasta;
  EXPECT_EQ(semPasta.Inicializa("SEM PASTA", 1, 1), static_cast<HRESULT>(0x80043F59));
  _OR_REG_MESTREPS m{};
  EXPECT_NE(semPasta.LeMestre(&m), S_OK);
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("Ormestre.dat")));
}

}  // namespace
}  // namespace vq::server::teste
