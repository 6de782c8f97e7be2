/*
 * An in-memory file feeds the index and logs each record number it is asked for, so the tests can
 * tell reuse, reading of the tail and full rebuild apart by the reads alone. The fixture keeps one
 * index and one visible list through a test, as the index requires, and each call to its Atualiza
 * starts a fresh log.
 */
#include "server/files/indice_manutencao.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

REG_MANUTENCAO Linha(USHORT filial, ULONG contabil, ULONG gerencial, bool excluida = false) {
  REG_MANUTENCAO r{};
  r.ipFilial = filial;
  r.ipContabil = contabil;
  r.ipGerencial = gerencial;
  r.cFlags = excluida ? kManutencaoExcluida : 0;
  return r;
}

// Branch entries begin at index 2; the two before them stay zero.
TabelaPermissoesFilial TodasVisiveis() {
  TabelaPermissoesFilial t{};
  for (std::size_t i = 2; i < t.size(); ++i) t[i] = 1;
  return t;
}

// A budget-line file in memory that counts its reads.
struct ArquivoFalso {
  std::vector<REG_MANUTENCAO> linhas;  // record n is linhas[n - 1]
  std::vector<LONG> lidos;
  // Record number whose read fails. Records count from 1, so 0 lets every read succeed.
  LONG falhaEm = 0;

  CIndiceManutencao::LeLinha Leitor() {
    return [this](LONG n, REG_MANUTENCAO& reg) -> HRESULT {
      // Logged before the failure check, so a failed read is in the log as well.
      lidos.push_back(n);
      if (n == falhaEm) return static_cast<HRESULT>(0x80043E95);
      reg = linhas.at(static_cast<std::size_t>(n - 1));
      return S_OK;
    };
  }
  LONG Registros() const { return static_cast<LONG>(linhas.size()); }
};

class IndiceManutencaoTest : public ::testing::Test {
 protected:
  HRESULT Atualiza(const TabelaPermissoesFilial& t = TodasVisiveis()) {
    // Clearing first means that lidos shows the reads of the latest call only.
    arq.lidos.clear();
    return indice.Atualiza(arq.Registros(), t, arq.Leitor(), visiveis);
  }

  ArquivoFalso arq;
  CIndiceManutencao indice;
  std::vector<DWORD> visiveis;
};

TEST_F(IndiceManutencaoTest, ChaveGuardaAsContasInteiras) {
  // 65541 and 131077 both leave 5 in their low 16 bits, and 65546 leaves 10. Keys cut to 16 bits
  // would therefore make the first three lines one key, (1, 10, 5).
  arq.linhas = {Linha(1, 10, 65541), Linha(1, 10, 131077), Linha(1, 65546, 5), Linha(2, 10, 65541)};
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_EQ(indice.QuantidadeChaves(), 4u);
  EXPECT_EQ(indice.Procura({1, 10, 65541}), 1u);
  EXPECT_EQ(indice.Procura({1, 10, 131077}), 2u);
  EXPECT_EQ(indice.Procura({1, 65546, 5}), 3u);
  // The shortened key itself must not be found.
  EXPECT_EQ(indice.Procura({1, 10, 5}), 0u);
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1, 2, 3, 4}));
}

TEST_F(IndiceManutencaoTest, IndiceCompletoEReusadoSemLerOArquivo) {
  arq.linhas = {Linha(1, 1, 1), Linha(1, 2, 1)};
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_EQ(arq.lidos.size(), 2u);
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_TRUE(arq.lidos.empty());
  EXPECT_EQ(visiveis.size(), 2u);
}

TEST_F(IndiceManutencaoTest, LinhasAcrescentadasPorOutroSaoLidasSozinhas) {
  arq.linhas = {Linha(1, 1, 1), Linha(1, 2, 1)};
  ASSERT_EQ(Atualiza(), S_OK);
  arq.linhas.push_back(Linha(1, 3, 1));
  ASSERT_EQ(Atualiza(), S_OK);
  // Records 1 and 2 are not read again, yet their entries stay in the list.
  EXPECT_EQ(arq.lidos, (std::vector<LONG>{3}));
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1, 2, 3}));
  EXPECT_EQ(indice.Procura({1, 3, 1}), 3u);
}

TEST_F(IndiceManutencaoTest, FiliaisOcultasEExcluidasFicamDeForaEForcamReconstrucao) {
  auto tabela = TodasVisiveis();
  tabela[2 + 3] = 0;
  // One visible line, one of the closed branch 3, one deleted, and one of branch 1000, which is
  // expected to be hidden although no entry was cleared for it.
  arq.linhas = {Linha(1, 1, 1), Linha(3, 1, 1), Linha(1, 2, 1, true), Linha(1000, 1, 1)};
  ASSERT_EQ(Atualiza(tabela), S_OK);
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1}));
  EXPECT_EQ(indice.Procura({3, 1, 1}), 0u);
  EXPECT_EQ(indice.Procura({1, 2, 1}), 0u);
  ASSERT_EQ(Atualiza(tabela), S_OK);
  EXPECT_EQ(arq.lidos.size(), 4u);  // rebuilt on every call
}

TEST_F(IndiceManutencaoTest, ChaveRepetidaFicaComALinhaPosteriorEAsDuasNaLista) {
  arq.linhas = {Linha(1, 1, 1), Linha(1, 1, 1)};
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_EQ(indice.Procura({1, 1, 1}), 2u);
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1, 2}));
  ASSERT_EQ(Atualiza(), S_OK);
  // The repeated key left the index incomplete, so the second call reads both records again
  // although the file did not change.
  EXPECT_EQ(arq.lidos.size(), 2u);
}

TEST_F(IndiceManutencaoTest, OutraTabelaReconstroi) {
  arq.linhas = {Linha(1, 1, 1), Linha(2, 1, 1)};
  ASSERT_EQ(Atualiza(), S_OK);
  auto tabela = TodasVisiveis();
  tabela[2 + 2] = 0;
  ASSERT_EQ(Atualiza(tabela), S_OK);
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1}));
}

TEST_F(IndiceManutencaoTest, LeituraFalhaDeixaIndiceParcialQueAProximaReconstroi) {
  arq.linhas = {Linha(1, 1, 1), Linha(1, 2, 1), Linha(1, 3, 1)};
  arq.falhaEm = 2;
  // Record 1 is already in the index and the list when the read of record 2 fails.
  EXPECT_EQ(Atualiza(), static_cast<HRESULT>(0x80043E95));
  arq.falhaEm = 0;
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_EQ(arq.lidos, (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1, 2, 3}));
}

TEST_F(IndiceManutencaoTest, AcrescimoProprioMantemOIndiceCompleto) {
  arq.linhas = {Linha(1, 1, 1)};
  ASSERT_EQ(Atualiza(), S_OK);
  arq.linhas.push_back(Linha(1, 2, 1));
  // Record 2 is the one right after the last read, its key is new and its branch visible, so the
  // index counts it as read and the next call needs no read.
  indice.RegistraGravacao({1, 2, 1}, 2, true, visiveis);
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_TRUE(arq.lidos.empty());
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1, 2}));
}

TEST_F(IndiceManutencaoTest, RegravacaoComOutraChaveForcaReconstrucao) {
  arq.linhas = {Linha(1, 1, 1), Linha(1, 2, 1)};
  ASSERT_EQ(Atualiza(), S_OK);
  indice.RegistraGravacao({1, 2, 1}, 2, false, visiveis);  // same key, same place
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_TRUE(arq.lidos.empty());

  arq.linhas[1] = Linha(1, 9, 1);
  indice.RegistraGravacao({1, 9, 1}, 2, false, visiveis);
  EXPECT_EQ(indice.Procura({1, 9, 1}), 2u);
  // The list holds 2 twice for a while: once from the first read, once because key (1, 9, 1) was
  // new to the map.
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1, 2, 2}));
  ASSERT_EQ(Atualiza(), S_OK);
  EXPECT_EQ(arq.lidos.size(), 2u);
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1, 2}));
  // Only the rebuild removes the old key of a line that was rewritten under another one.
  EXPECT_EQ(indice.Procura({1, 2, 1}), 0u);
}

TEST_F(IndiceManutencaoTest, AcrescimoDeFilialOcultaForcaReconstrucao) {
  auto tabela = TodasVisiveis();
  tabela[2 + 5] = 0;
  arq.linhas = {Linha(1, 1, 1)};
  ASSERT_EQ(Atualiza(tabela), S_OK);
  arq.linhas.push_back(Linha(5, 1, 1));
  // RegistraGravacao lists the line although its branch is closed, but leaves the index
  // incomplete, so the next Atualiza takes it out again.
  indice.RegistraGravacao({5, 1, 1}, 2, true, visiveis);
  ASSERT_EQ(Atualiza(tabela), S_OK);
  EXPECT_EQ(visiveis, (std::vector<DWORD>{1}));
}

}  // namespace
