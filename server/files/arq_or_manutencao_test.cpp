/*
 * Checks the budget-line file against its stored bytes: the position of each field, the largest
 * start that fits, the 50-byte description, deletion and refused record numbers. The fixture
 * appends lines through the object and reads records back directly from disk, so an error made
 * alike in writing and reading would still show. Each case starts from its own test folder.
 */
#include "server/files/arq_or_manutencao.h"

#include <gtest/gtest.h>

#include <cstring>

#include "server/business/empresa_teste.h"
#include "server/files/cy_empacotado.h"

namespace vq::server::teste {
namespace {

class ArqOrManutencaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arquivo.SetNomeArquivo(EmpresaTeste::PastaWindows() + "ORMANUT.DAT");
    arquivo.SetCriaArquivo(1);
  }

  // Record n of the file as stored.
  REG_MANUTENCAO Gravado(LONG n) const {
    // The header takes the first 128 bytes, so record n starts at n * 128; at() throws if the file
    // is too short.
    auto bytes = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
    REG_MANUTENCAO reg;
    std::memcpy(&reg, &bytes.at(static_cast<std::size_t>(n) * 128), sizeof reg);
    return reg;
  }

  LONG Acrescenta(const _OR_MANUTENCAOPS& linha) {
    EXPECT_EQ(arquivo.SetRegistro(&linha), S_OK);
    // Starting from 0 asks for an append; the new record number is returned.
    LONG n = 0;
    EXPECT_EQ(arquivo.GravaRegistro(&n), S_OK);
    return n;
  }

  EmpresaTeste empresa;
  CArqOrManutencao arquivo;
};

_OR_MANUTENCAOPS Linha(ULONG inicio) {
  _OR_MANUTENCAOPS l{};
  // The keys differ from each other and from the budget keys, so fields stored in each other's
  // place would be noticed.
  l.chave = {3, 1001, 70001};
  l.chaveOrcamento = {4, 2002, 80002};
  PoeCy(&l.vTotal, static_cast<LONGLONG>(123));
  l.ipPercentualctContabil = 5005;
  l.ipMesAnoValor = inicio;
  l.iQuantidadeMAV = 12;
  // 15 characters and the closing zero.
  std::memcpy(l.cDescricao, "Despesas gerais", 16);
  return l;
}

TEST_F(ArqOrManutencaoTest, RegistroByteAByte) {
  ASSERT_EQ(Acrescenta(Linha(70000)), 1);
  const auto bytes = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
  ASSERT_EQ(bytes.size(), 256u);
  const unsigned char* r = &bytes[128];
  auto u16 = [&](int o) { return r[o] | r[o + 1] << 8; };
  auto u32 = [&](int o) { ULONG v; std::memcpy(&v, r + o, 4); return v; };
  EXPECT_EQ(u32(0), 1001u);
  EXPECT_EQ(u32(4), 70001u);
  EXPECT_EQ(u32(8), 5005u);
  EXPECT_EQ(u16(12), 4465);  // 70000 + 1 - 65536
  EXPECT_EQ(u16(14), 3);
  EXPECT_EQ(r[16], 12);
  EXPECT_EQ(r[17], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 18)), "Despesas gerais");
  // The high part of the start: 1 * 65535 + 4465 = 70000.
  EXPECT_EQ(r[68], 1);
  for (int o = 69; o < 118; ++o) ASSERT_EQ(r[o], 0) << o;
  EXPECT_EQ(u32(118), 2002u);
  EXPECT_EQ(u32(122), 80002u);
  EXPECT_EQ(u16(126), 4);

  ASSERT_EQ(arquivo.LeRegistro(1), S_OK);
  _OR_MANUTENCAOPS lida;
  // Filled with a pattern first, so that a byte GetRegistro leaves unset makes the whole
  // comparison fail.
  std::memset(&lida, 0x77, sizeof lida);
  ASSERT_EQ(arquivo.GetRegistro(&lida), S_OK);
  _OR_MANUTENCAOPS esperada = Linha(70000);
  // The total is not stored, so the line comes back with 0 instead of 123.
  PoeCy(&esperada.vTotal, static_cast<LONGLONG>(0));
  EXPECT_EQ(std::memcmp(&lida, &esperada, sizeof lida), 0);
}

TEST_F(ArqOrManutencaoTest, InicioQueNaoCabeERecusado) {
  // The largest start: 255 in the high byte and 65535 in the 16-bit field give 255 * 65535 + 65535
  // = 16776960. One more is refused.
  _OR_MANUTENCAOPS l = Linha(16776960);
  ASSERT_EQ(arquivo.SetRegistro(&l), S_OK);
  l = Linha(16776961);
  EXPECT_EQ(arquivo.SetRegistro(&l), E_INVALIDARG);
  LONG n = 0;
  ASSERT_EQ(arquivo.GravaRegistro(&n), S_OK);  // the buffer kept the valid line
  EXPECT_EQ(InicioValores(Gravado(1)), 16776960u);
}

TEST_F(ArqOrManutencaoTest, DescricaoDe50SemZero) {
  _OR_MANUTENCAOPS l = Linha(1);
  std::memset(l.cDescricao, 'a', sizeof l.cDescricao);  // 52 bytes: only 50 are kept
  Acrescenta(l);
  ASSERT_EQ(arquivo.LeRegistro(1), S_OK);
  _OR_MANUTENCAOPS lida{};
  arquivo.GetRegistro(&lida);
  // The 50 letters fill the record's field with no room for a zero; bytes 50 and 51 come from
  // GetRegistro's clearing.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lida.cDescricao), 51), std::string(50, 'a') + '\0');
  EXPECT_EQ(+lida.cDescricao[51], 0);
}

TEST_F(ArqOrManutencaoTest, ExclusaoMarcaELinhaContinuaLegivel) {
  Acrescenta(Linha(1));
  Acrescenta(Linha(2));
  ASSERT_EQ(arquivo.Exclui(2), S_OK);
  EXPECT_EQ(+Gravado(2).cFlags, kManutencaoExcluida);
  EXPECT_EQ(+Gravado(1).cFlags, 0);
  // Reading by number does not skip deleted lines; the flag is left to the caller to judge.
  ASSERT_EQ(arquivo.LeRegistro(2), S_OK);
  _OR_MANUTENCAOPS lida{};
  arquivo.GetRegistro(&lida);
  EXPECT_EQ(+lida.ipMesAnoValor, 2u);
}

TEST_F(ArqOrManutencaoTest, ExclusaoLeOArquivoENaoAJanela) {
  Acrescenta(Linha(1));
  ASSERT_EQ(arquivo.LeRegistro(1), S_OK);  // the read window now holds record 1
  // Another process rewrites the line: this process's windows are not told.
  auto bytes = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
  // Low byte of iQuantidadeMAV in record 1, 16 bytes into the record.
  bytes[128 + 16] = 99;
  EmpresaTeste::Grava(empresa.Arquivo("ORMANUT.DAT"), bytes);
  ASSERT_EQ(arquivo.Exclui(1), S_OK);
  // Had Exclui written back the copy in the read window, the old 12 would have replaced the 99.
  EXPECT_EQ(+Gravado(1).iQuantidadeMAV, 99);
  EXPECT_EQ(+Gravado(1).cFlags, kManutencaoExcluida);
}

TEST_F(ArqOrManutencaoTest, NumerosForaDoArquivoSaoRecusados) {
  Acrescenta(Linha(1));
  const auto antes = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
  // Record 2 would come right after the last one, yet a rewrite must name an existing record; only
  // 0 appends.
  LONG n = 2;
  EXPECT_EQ(arquivo.GravaRegistro(&n), static_cast<HRESULT>(0x80043E95));
  n = -1;
  EXPECT_EQ(arquivo.GravaRegistro(&n), E_INVALIDARG);
  EXPECT_EQ(arquivo.Exclui(0), E_INVALIDARG);
  EXPECT_EQ(arquivo.Exclui(5), static_cast<HRESULT>(0x80043E95));
  EXPECT_EQ(arquivo.LeRegistro(5), static_cast<HRESULT>(0x80043E95));
  // None of the refused calls changed a byte of the file.
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")), antes);
}

TEST_F(ArqOrManutencaoTest, LeituraFalhaFechaOArquivo) {
  Acrescenta(Linha(1));
  EXPECT_EQ(arquivo.LeRegistro(9), static_cast<HRESULT>(0x80043E95));
  // Left open for reading, the next write would fail.
  EXPECT_EQ(Acrescenta(Linha(2)), 2);
}

}  // namespace
}  // namespace vq::server::teste
