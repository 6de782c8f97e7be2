/*
 * Checks two static helpers of the accounting report on literal data: the unpacking of
 * classifications stored two digits to a byte, and the comparison that orders accounts by
 * classification and then by name.
 */
#include "reports/base_relatorios.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DescompactaClassificacao, TwoDigitsAByteUpToTheFirstBlank) {
  struct Caso {
    std::vector<BYTE> compactada;
    const char* texto;
  } casos[] = {
      {{0x1E, 0x01, 0xAA}, "1.01"},
      {{0x12, 0xA3}, "12"},  // the blank ends the text
      {{0x3E, 0x1E, 0x02, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, "3.1.02"},
      {{0xAA}, ""},
  };
  for (const Caso& c : casos) {
    // The longest case has 14 packed bytes, so 28 characters and the terminator fill the buffer.
    char texto[29];
    // With this filler a missing terminator shows up as trailing x characters in the string
    // comparison.
    std::memset(texto, 'x', sizeof texto);
    CBaseRelatorios::DescompactaClassificacao(texto, c.compactada.data(), static_cast<SHORT>(c.compactada.size()));
    EXPECT_STREQ(texto, c.texto);
    for (std::size_t i = std::strlen(c.texto); i < 2 * c.compactada.size() + 1; ++i)
      EXPECT_NE(texto[i], ' ') << c.texto;  // every blank became the end of the text
  }
}

TEST(ComparaContaAlfabetica, ClassificationKeysThenNameKeys) {
  auto conta = [](const char* classificacao, const char* nome) {
    CONTA_ALFABETICA c = {};
    std::memcpy(c.szClassificacao, classificacao, std::strlen(classificacao));
    std::memcpy(c.szNome, nome, std::strlen(nome));
    return c;
  };
  CONTA_ALFABETICA a = conta("1.1", "Bancos");
  CONTA_ALFABETICA b = conta("1.1", "Caixa");
  CONTA_ALFABETICA c = conta("1.2", "Aplica\xE7\xF5" "es");
  CONTA_ALFABETICA d = conta("1.1", "\xC1gua");  // bytes above 127 sort after the letters
  EXPECT_LT(CBaseRelatorios::ComparaContaAlfabetica(&a, &b), 0);
  // By name alone c would come before b; the larger classification, 1.2 against 1.1, has to decide
  // first.
  EXPECT_GT(CBaseRelatorios::ComparaContaAlfabetica(&c, &b), 0);
  EXPECT_GT(CBaseRelatorios::ComparaContaAlfabetica(&d, &b), 0);
  CONTA_ALFABETICA outraConta = a;
  outraConta.iConta = 99;  // the account number is not a key
  EXPECT_EQ(CBaseRelatorios::ComparaContaAlfabetica(&a, &outraConta), 0);
}

}  // namespace
