/*
 * Checks QuebraTexto on small exact cases and on one very long word at the default width.
 */
#include "clientui/quebra_texto.h"

#include <gtest/gtest.h>

namespace {

TEST(QuebraTexto, LongLinesAreBrokenAtBlanksOrCut) {
  struct Caso {
    const char* texto;
    std::size_t largura;
    const char* quebrado;
  };
  // In " abcdef" at width 3 the only blank is at index 0; breaking there would give an empty line,
  // so the text is cut into " ab", "cde" and "f".
  const Caso casos[] = {
      {"", 5, ""},
      {"curto", 5, "curto"},
      {"abc def ghi", 5, "abc\ndef\nghi"},
      {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
      {"nome \"ABCDEFGHIJKL\"", 8, "nome\n\"ABCDEFG\nHIJKL\""},
      {"linha um\nlinha dois", 10, "linha um\nlinha dois"},
      {"a\n\nb", 1, "a\n\nb"},
      {" abcdef", 3, " ab\ncde\nf"},
      {"fim\n", 5, "fim\n"},
  };
  for (const Caso& c : casos) EXPECT_EQ(QuebraTexto(c.texto, c.largura), c.quebrado) << c.texto;
}

TEST(QuebraTexto, NoLineIsWiderThanTheBox) {
  const std::string nome(5000, 'X');
  const std::string quebrado = QuebraTexto("A empresa \"" + nome + "\" foi recusada.");
  std::size_t inicio = 0, larga = 0, letras = 0;
  // The loop runs one step past the last character so that the final line, which has no line break
  // after it, is measured too.
  for (std::size_t i = 0; i <= quebrado.size(); ++i) {
    if (i == quebrado.size() || quebrado[i] == '\n') {
      larga = std::max(larga, i - inicio);
      inicio = i + 1;
    } else if (quebrado[i] == 'X') {
      ++letras;
    }
  }
  EXPECT_LE(larga, kLarguraMensagem);
  EXPECT_EQ(letras, nome.size()) << "nothing of the name is lost";
}

}  // namespace
