/*
 * Checks how CBase resolves a company's data folder and what it keeps when that fails, using
 * companies registered in a temporary machine root.
 */
#include "server/business/contexto_objeto.h"

#include <gtest/gtest.h>

#include "server/business/empresa_teste.h"

namespace vq::server::teste {
namespace {

TEST(CBase, AcrescentaABarraQuandoFalta) {
  EmpresaTeste empresa;
  empresa.Registra("COM BARRA", "C:\\VQ\\Dados\\EMP2\\");
  CBase semBarra, comBarra;
  EXPECT_EQ(semBarra.Inicializa("OR", EmpresaTeste::kEmpresa, 7, 99), S_OK);
  // EMP1 was registered without the final backslash, so it must have been added here; EMP2 already
  // has one and must not get a second.
  EXPECT_EQ(semBarra.GetDiretorioDados(), "C:\\VQ\\Dados\\EMP1\\");
  EXPECT_EQ(comBarra.Inicializa("OR", "COM BARRA", 7, 99), S_OK);
  EXPECT_EQ(comBarra.GetDiretorioDados(), "C:\\VQ\\Dados\\EMP2\\");
  EXPECT_EQ(semBarra.GetUsuario(), 7);
  EXPECT_EQ(semBarra.GetNumeroSecao(), 99);
}

TEST(CBase, EmpresaSemChaveFalhaMasGuardaOContexto) {
  EmpresaTeste empresa;
  CBase base;
  // This first success fills the folder, so the empty value below proves that the failed call
  // cleared it.
  ASSERT_EQ(base.Inicializa("OR", EmpresaTeste::kEmpresa, 1, 2), S_OK);
  EXPECT_EQ(base.Inicializa("OR", "OUTRA", 3, 4), static_cast<HRESULT>(0x80043F59));
  EXPECT_EQ(base.GetDiretorioDados(), "");
  EXPECT_EQ(base.GetNomeEmpresa(), "OUTRA");
  EXPECT_EQ(base.GetUsuario(), 3);
  EXPECT_EQ(base.GetNumeroSecao(), 4);
}

TEST(CBase, EmpresaSemValorDoSistemaFalha) {
  EmpresaTeste empresa;
  CBase base;
  // The company is registered for "OR" only, so another module finds no folder.
  EXPECT_EQ(base.Inicializa("CN", EmpresaTeste::kEmpresa, 1, 2), static_cast<HRESULT>(0x80043F59));
}

}  // namespace
}  // namespace vq::server::teste
