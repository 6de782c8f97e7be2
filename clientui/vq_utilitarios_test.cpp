/*
 * Checks the name, text and key helpers by their results. Generated names contain drawn
 * characters, so the cases match them against a pattern, or fix the seed and compare names with
 * one another. The counter belongs to the whole process, so the case that goes through it sets its
 * value first and puts back 1 at the end.
 */
#include "clientui/vq_utilitarios.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "foundation/dates/mes_ano.h"

namespace {

TEST(NomeArquivoTemporarioTest, KeepsItsFormAndCountsUp) {
  DefineContadorNomeTemporario(1);
  const std::regex forma("ORC[0-9A-Z]{3}1\\.tmp");
  std::string primeiro = GeraNomeArquivoTemporario("ORC");
  EXPECT_TRUE(std::regex_match(primeiro, forma)) << primeiro;
  std::string segundo = GeraNomeArquivoTemporario("ORC");
  EXPECT_TRUE(std::regex_match(segundo, std::regex("ORC[0-9A-Z]{3}2\\.tmp"))) << segundo;
  // The prefix is copied as it is, even when empty; the counter is not zero-filled.
  DefineContadorNomeTemporario(1234567);
  EXPECT_TRUE(std::regex_match(GeraNomeArquivoTemporario(""), std::regex("[0-9A-Z]{3}1234567\\.tmp")));
  EXPECT_EQ(ContadorNomeTemporario(), 1234568);
  DefineContadorNomeTemporario(1);
}

TEST(NomeArquivoTemporarioTest, SameSeedSameCharactersAndTheCounterStillDiffers) {
  const std::uint64_t semente = SementeNomeTemporario(1000000, 4242);
  std::string a = NomeArquivoTemporario("OPR", semente, 1);
  std::string b = NomeArquivoTemporario("OPR", semente, 2);
  // Six characters cover the prefix and the three drawn ones; what follows is the counter, here 1
  // or 2, and the ending.
  EXPECT_EQ(a.substr(0, 6), b.substr(0, 6));
  EXPECT_NE(a, b);
}

TEST(NomeArquivoTemporarioTest, TwoProcessesStartedTogetherDrawDifferentNames) {
  // Same clock reading, same counter: only the process id tells them apart.
  struct Caso {
    std::uint64_t relogio;
    std::uint32_t pid1, pid2;
  };
  // In the third pair the ids differ by 46656, which is 36 * 36 * 36, the number of possible
  // three-character draws.
  for (const auto& c : {Caso{0, 100, 101}, Caso{123456789, 4000, 4001}, Caso{1, 1, 46657}, Caso{5, 31337, 31338}}) {
    EXPECT_NE(NomeArquivoTemporario("ORH", SementeNomeTemporario(c.relogio, c.pid1), 1),
              NomeArquivoTemporario("ORH", SementeNomeTemporario(c.relogio, c.pid2), 1))
        << c.pid1 << " " << c.pid2;
  }
  // Over many neighbouring process ids the characters spread out.
  std::set<std::string> nomes;
  for (std::uint32_t pid = 1000; pid < 1200; ++pid)
    nomes.insert(NomeArquivoTemporario("", SementeNomeTemporario(77, pid), 1));
  // 200 names drawn from 46656 possibilities may repeat by chance; the bound leaves room for five
  // repeats.
  EXPECT_GE(nomes.size(), 195u);
}

TEST(UtilitariosTest, TextHelpers) {
  // The tab stops the trimming, so the blank before it stays.
  EXPECT_EQ(RemoveBrancosFinais("ab \t  "), "ab \t");
  EXPECT_EQ(RemoveBrancosFinais("    "), "");
  char aspas[] = "\"\"\"";
  EXPECT_STREQ(RemoveAspas(aspas), "");
  char misto[] = "a\"\"b\"c";
  EXPECT_STREQ(RemoveAspas(misto), "abc");
  EXPECT_EQ(ApenasDigitos("12.345.678/0001-90"), "12345678000190");
  EXPECT_EQ(ApenasDigitos("sem"), "");
}

TEST(UtilitariosTest, CompactKeysRoundTrip) {
  CHAVE_QUEMGEROU_COMPACTA chave{};
  MontaChaveCompacta(&chave, 0x123456, 42, 1947);
  EXPECT_EQ(NumeroChaveCompacta(chave.dwPalavra1), 0x123456u);
  EXPECT_EQ(ModuloChaveCompacta(chave.dwPalavra1), 42u);
  EXPECT_EQ(DataChaveCompacta(chave.dwPalavra1, chave.wPalavra2), 1947);
  MontaChaveCompacta(&chave, 0x1FFFFFF, 1, 0);  // the number keeps its low 24 bits
  EXPECT_EQ(NumeroChaveCompacta(chave.dwPalavra1), 0xFFFFFFu);
}

TEST(UtilitariosTest, PackedMonthKeyText) {
  const WORD marco2010 = MesAnoComoMA(3, 2010);
  // The number starts at bit 12, above the month, so the OR joins the two without overlap.
  const DWORD chave = (123u << 12) | marco2010;
  EXPECT_EQ(TextoChaveMesNumero(chave), "0310-000123");
  // 1048575 is 2^20 - 1, the largest number that fits in the 20 bits above the month.
  EXPECT_EQ(TextoChaveMesNumero((1048575u << 12) | marco2010), "0310-1048575");  // longer numbers in full
  WORD ma = 0;
  DWORD numero = 0;
  SeparaChaveMesNumeroValores(chave, &ma, &numero);
  EXPECT_EQ(ma, marco2010);
  EXPECT_EQ(numero, 123u);
}

}  // namespace
