/*
 * Checks how a mask builds a cross key from two classifications, how the key climbs to its
 * parents, prints and sorts, and how CInversaoMensal stores such keys. Tables of inputs with their
 * expected texts drive many of the tests, and a failure prints the row concerned. The last test
 * depends on the call order set, search, add, because NovaChave appends at the position the
 * preceding miss left.
 */
#include "reports/gerencial/chave_cruzada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "reports/gerencial/inversao_mensal.h"

namespace {

struct CasoChave {
  const char* mascara;
  const char* contabil;
  ULONG deslocamentoContabil;
  const char* gerencial;
  ULONG deslocamentoGerencial;
  const char* chave;
};

TEST(ChaveCruzada, MaskPicksTheLevelsOfBothClassifications) {
  const CasoChave casos[] = {
      // Accounting levels, then managerial ones; the level beyond 2.05 is dropped.
      {"1.2.33.A.B.CC", "3.1.02", 0, "2.05", 0, "3.1.02.2.05"},
      {"A.1.2", "3.1.02", 0, "2.05", 0, "2.3.1"},
      // Only a token's first character counts: 33 is level 3, 0 is level 1.
      {"1.22.333", "3.1.02", 0, "2.05", 0, "3.1.02"},
      {"0.A", "3.1.02", 0, "2.05", 0, "3.2"},
      // Letters past Q, lower case and blanks select no level.
      {"1.R.2", "3.1.02", 0, "2.05", 0, "3.*.1"},
      {"1.a.2", "3.1.02", 0, "2.05", 0, "3.*.1"},
      {"1. .2", "3.1.02", 0, "2.05", 0, "3.*.1"},
      {"1.S.T", "3.1.02", 0, "2.05", 0, "3"},
      // Trailing levels of '*' go, a '*' between real levels stays.
      {"1.5.6", "3.1.02", 0, "2.05", 0, "3"},
      {"1.5.2", "3.1.02", 0, "2.05", 0, "3.*.1"},
      // The first level stays even when it is '*'; an empty mask gives "*".
      {"5.6", "3.1.02", 0, "2.05", 0, "*"},
      {"", "3.1.02", 0, "2.05", 0, "*"},
      // A displacement is one more level: @ + each digit of at least four.
      {"1.2.3", "1.1", 7, "2.05", 0, "1.1.@@@G"},
      {"1.2.3.C", "1.1", 12, "2.05", 3, "1.1.@@AB.@@@C"},
      {"A.B.C.1", "1.1", 0, "2.05", 12345, "2.05.ABCDE.1"},
      // Accounting levels 10 to 15 by letter.
      {"Z.Y.U", "1.1.1.1.1.1.1.1.1.2.3.4.5.6.7", 0, "1", 0, "2.3.7"},
      // Managerial level 16 is only reached through a displacement.
      {"A.O.P", "1", 0, "1.1.1.1.1.1.1.1.1.1.1.1.1.1.2", 5, "1.2.@@@E"},
  };
  for (const CasoChave& c : casos) {
    char chave[kTamanhoChaveCruzada + 1] = "antes";
    ASSERT_TRUE(MontaChaveCruzada(c.mascara, c.contabil, c.deslocamentoContabil, c.gerencial, c.deslocamentoGerencial,
                                  chave))
        << c.mascara;
    EXPECT_STREQ(chave, c.chave) << c.mascara << " " << c.contabil << " " << c.gerencial;
  }
}

TEST(ChaveCruzada, OnlyTheFirstThirtyCharactersOfAClassificationHaveLevels) {
  // 31 characters: the 16th level ends at the 30th, so it is empty, not "6".
  char chave[kTamanhoChaveCruzada + 1] = {};
  ASSERT_TRUE(MontaChaveCruzada("A.P", "1", 0, "1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6", 0, chave));
  // The empty level still brings its dot, whereas a level the classification lacks would become
  // '*' and be trimmed from the end.
  EXPECT_STREQ(chave, "1.");
}

TEST(ChaveCruzada, AKeyThatDoesNotFitItsFieldIsRefusedNotCut) {
  char chave[kTamanhoChaveCruzada + 1] = "antes";
  const char* longa = "1234567890.1234567890.1234567890";
  // 53 characters fit, 54 do not.
  EXPECT_TRUE(MontaChaveCruzada("1.A.B", "1234567890123456789012345", 0, "12345678901234567890.123456", 0, chave));
  // 25 + 1 + 20 + 1 + 6 characters, dots included; the refused call below adds one to the first
  // level.
  EXPECT_EQ(std::strlen(chave), 53u);
  std::strcpy(chave, "antes");
  EXPECT_FALSE(MontaChaveCruzada("1.A.B", "12345678901234567890123456", 0, "12345678901234567890.123456", 0, chave));
  EXPECT_STREQ(chave, "antes");
  // Even cut to 30 characters each, the two classifications need 30 + 1 + 30 = 61.
  EXPECT_FALSE(MontaChaveCruzada("1.2.3.A.B.C", longa, 0, longa, 0, chave));
}

// A digit d becomes the character d places after '@', and short numbers are padded to four digits:
// 12 is read as 0012 and gives @@AB. Zero gives an empty text, so it adds no level.
TEST(ChaveCruzada, TheDisplacementLevelWritesEachDigitFromTheAt) {
  const std::pair<ULONG, const char*> casos[] = {
      {0, ""}, {1, "@@@A"}, {12, "@@AB"}, {9999, "IIII"}, {10000, "A@@@@"}, {4294967295u, "DBIDIFGBIE"}};
  for (const auto& [deslocamento, texto] : casos) EXPECT_EQ(TextoDeslocamento(deslocamento), texto) << deslocamento;
}

// A displacement falls together with the level it follows, so 3.1.02.@@AB rises to 3.1. Where that
// level is the key's first, the displacement falls alone: 1.@@@A rises to 1.
TEST(ChaveCruzada, ParentIsOneLevelUpAndADisplacementGoesWithTheLevelBeforeIt) {
  const std::string total = ChaveTotalGeral("1.2.A");
  EXPECT_EQ(total, " 1.2.A");
  const std::pair<const char*, const char*> casos[] = {
      {"1.2.3", "1.2"},
      {"1.2", "1"},
      {"1", " 1.2.A"},
      {"*", " 1.2.A"},
      {"1.*.2", "1.*"},
      {"1.@@@A", "1"},
      {"1.2.@@@A", "1"},
      {"1.@@@A.2", "1.@@@A"},
      {"@@@A", " 1.2.A"},
      {"@@@A.1", "@@@A"},
      {"1.2.ABCDE", "1"},
      {"3.1.02.@@AB.2.05", "3.1.02.@@AB.2"},
      {"3.1.02.@@AB.2", "3.1.02.@@AB"},
      {"3.1.02.@@AB", "3.1"},
  };
  for (const auto& [chave, pai] : casos) EXPECT_EQ(ChavePai(chave, total), pai) << chave;
}

TEST(ChaveCruzada, EveryKeyReachesTheGrandTotalGoingUp) {
  const std::string total = ChaveTotalGeral("1.A.2.B");
  for (const char* chave : {"4.1.01.@@@A.2.@@@C.3", "@@@A.@@@B", "*.*.1", "1.2.3.4.5.6.7.8"}) {
    std::string k = chave;
    int passos = 0;
    // The limit of 20 steps ends the loop if the parents never reach the total; the check after it
    // then fails.
    while (k != total && passos < 20) {
      const std::string pai = ChavePai(k, total);
      // The grand total is exempt from getting shorter because it carries the whole mask and can
      // be longer than the key below it.
      EXPECT_TRUE(pai == total || pai.size() < k.size()) << k << " -> " << pai;
      k = pai;
      ++passos;
    }
    EXPECT_EQ(k, total) << chave;
  }
}

// A displacement level is removed with the dot after it. At the end of a key there is no such dot,
// so the one before it stays and 1.2.@@@A keeps a final dot.
TEST(ChaveCruzada, PrintedKeyLeavesTheDisplacementLevelsOut) {
  const std::pair<const char*, const char*> casos[] = {
      {"1.2", "1.2"},         {"1.2.@@@A", "1.2."},   {"1.@@@A.2", "1.2"},
      {"@@@A.1.2", "1.2"},    {"@@@A", ""},           {"1.@@AB.@@@C", "1."},
      {"1.ABCDE.2", "1.2"},   {"3.1.02.*.2", "3.1.02.*.2"},
  };
  for (const auto& [chave, impressa] : casos) {
    EXPECT_EQ(ChaveSemDeslocamentos(chave), impressa) << chave;
    EXPECT_EQ(TemDeslocamento(chave), std::string(chave) != impressa) << chave;
  }
}

TEST(ChaveCruzada, SortedKeysListEveryUpperLevelBeforeTheKeysBelowIt) {
  std::vector<std::string> textos = {"1.10", "1.1.2", "1.1", " 1.A", "1.1.@@@A", "1.*", "1.1.*.2", "10"};
  std::vector<CHAVE_ORCINV_M> chaves;
  for (const std::string& t : textos) {
    CHAVE_ORCINV_M c{};
    std::strcpy(c.szChave, t.c_str());
    chaves.push_back(c);
  }
  std::sort(chaves.begin(), chaves.end(),
            [](const CHAVE_ORCINV_M& a, const CHAVE_ORCINV_M& b) { return ComparaChaves(&a, &b) < 0; });
  std::vector<std::string> ordem;
  for (const CHAVE_ORCINV_M& c : chaves) ordem.push_back(c.szChave);
  // This is the order of the character codes: blank, '*', '.', digits, '@'. The dot coming before
  // the digits puts 1.1.2 ahead of 1.10, and 1.10 ahead of 10.
  EXPECT_EQ(ordem, (std::vector<std::string>{" 1.A", "1.*", "1.1", "1.1.*.2", "1.1.2", "1.1.@@@A", "1.10", "10"}));
}

TEST(InversaoMensal, AMissIsRememberedWhereTheNewKeyGoes) {
  CInversaoMensal inversao;
  inversao.Reinicia(16);
  inversao.SetChave("1.2");
  EXPECT_FALSE(inversao.BuscaChave());
  EXPECT_EQ(inversao.m_iIndiceAtual, 0u);
  inversao.NovaChave('A');
  inversao.SetChave("1.3");
  EXPECT_FALSE(inversao.BuscaChave());
  EXPECT_EQ(inversao.m_iIndiceAtual, 1u);
  EXPECT_EQ(inversao.m_iIndiceBusca, 1u);
  inversao.NovaChave('T');
  inversao.SetChave("1.2");
  EXPECT_TRUE(inversao.BuscaChave());
  EXPECT_EQ(inversao.m_iIndiceAtual, 0u);
  inversao.SetChave("1.3");
  EXPECT_TRUE(inversao.BuscaChave());
  EXPECT_EQ(inversao.m_iIndiceAtual, 1u);
  EXPECT_EQ(inversao.RegistroAtual().cTipoConta, 'T');
  EXPECT_EQ(inversao.m_iQtdeChaves, 2u);
  // Sorting moves the key entries only; each keeps its record.
  inversao.SetChave("1.1");
  ASSERT_FALSE(inversao.BuscaChave());
  inversao.NovaChave('A');
  // The 7 marks record 2, so that it can be recognised once its key has moved to position 0.
  inversao.RegistroAtual().Valores.Orcado[0].int64 = 7;
  inversao.OrdenaChaves();
  EXPECT_STREQ(inversao.m_arrayChaves[0].szChave, "1.1");
  EXPECT_EQ(inversao.RegistroDaChave(0).Valores.Orcado[0].int64, 7);
  EXPECT_EQ(inversao.m_arrayChaves[0].iRegistro, 2u);
  // A new run forgets every key.
  inversao.Reinicia(16);
  inversao.SetChave("1.2");
  EXPECT_FALSE(inversao.BuscaChave());
}

}  // namespace
