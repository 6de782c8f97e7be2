/*
 * Pins the results that callers of CVQString and CVQArray rely on, from searching and splitting to
 * padding, number reading and index checks. Cases that share a rule sit in tables whose failure
 * message names the input. Array results are copied to a standard vector for comparison, and
 * exceptions arrive as pointers that the handler must dispose of.
 */
#include "clientui/vq_string.h"

#include <gtest/gtest.h>

#include "clientui/vq_recursos.h"
#include "platform/text_encoding.h"

namespace {

std::vector<std::string> Partes(const CVQArray<CVQString>& a) {
  std::vector<std::string> v;
  for (LONG i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

TEST(CVQStringTest, SearchesCountOverlappingMatchesAndFindTheLast) {
  struct Caso {
    const char* texto;
    const char* procura;
    int ultimo;
    int conta;
  };
  // In "aaa" the text "aa" matches at 0 and again at 1, so the last position is 1 and the count 2;
  // an empty search text matches nowhere.
  const Caso casos[] = {
      {"banana", "a", 5, 3}, {"banana", "x", -1, 0}, {"aaa", "aa", 1, 2}, {"", "a", -1, 0}, {"abc", "", -1, 0},
  };
  for (const auto& c : casos) {
    CVQString s(c.texto);
    EXPECT_EQ(s.ProcuraUltimo(c.procura), c.ultimo) << c.texto << " / " << c.procura;
    EXPECT_EQ(s.Conta(c.procura), c.conta) << c.texto << " / " << c.procura;
  }
  CVQArray<UINT> posicoes;
  // The 99 holds index 0, so the dashes of "a-b-c", found at 1 and 3, must land at indexes 1 and
  // 2.
  posicoes.Add(99);
  CVQString("a-b-c").ProcuraTodos('-', posicoes);
  ASSERT_EQ(posicoes.GetSize(), 3);  // appended, not emptied first
  EXPECT_EQ(posicoes[1], 1u);
  EXPECT_EQ(posicoes[2], 3u);
}

TEST(CVQStringTest, DivideKeepsOrSkipsEmptyParts) {
  CVQArray<CVQString> partes;
  CVQString("1--3").Divide('-', false, partes);
  EXPECT_EQ(Partes(partes), (std::vector<std::string>{"1", "", "3"}));
  // The array still holds three parts here and exactly two are expected back, so Divide replaces
  // the contents where ProcuraTodos adds to them.
  CVQString("1--3").Divide('-', true, partes);
  EXPECT_EQ(Partes(partes), (std::vector<std::string>{"1", "3"}));
  CVQString("").Divide(';', false, partes);
  EXPECT_EQ(Partes(partes), (std::vector<std::string>{""}));
  CVQString(";;").Divide(';', false, partes);
  EXPECT_EQ(partes.GetSize(), 3);
}

TEST(CVQStringTest, FillsJoinsCutsAndComparesEnds) {
  CVQString a("42");
  a.CompletaEsquerda(5);
  EXPECT_EQ(a, "   42");
  CVQString b("123456");
  b.CompletaEsquerda(5);
  EXPECT_EQ(b, "123456");
  CVQString c("7");
  c.CompletaDireita(3, '0');
  EXPECT_EQ(c, "700");

  struct Junta {
    const char* inicio;
    const char* parte;
    bool sempre;
    const char* fim;
  };
  // The separator goes in only when there is text before it and either the new part is non-empty
  // or sempre is set.
  for (const auto& j : {Junta{"", "b", false, "b"}, Junta{"a", "b", false, "a, b"}, Junta{"a", "", true, "a, "},
                        Junta{"a", "", false, "a"}}) {
    CVQString s(j.inicio);
    s.Junta(", ", j.parte, j.sempre);
    EXPECT_EQ(s, j.fim) << j.inicio << "+" << j.parte;
  }

  CVQString longo(vq::platform::Cp1252FromUtf8("relatório mensal"));
  // The dots count towards the limit, 3 + 3 = 6; a limit of 2 has no room for them and simply
  // cuts.
  EXPECT_EQ(longo.Trunca(6), "rel...");
  EXPECT_EQ(CVQString("abc").Trunca(6), "abc");
  EXPECT_EQ(CVQString("abcdef").Trunca(2), "ab");

  EXPECT_FALSE(CVQString("tmp").TerminaCom(".tmp"));
  EXPECT_TRUE(CVQString("OPRAB11.tmp").TerminaCom(".tmp"));
  EXPECT_TRUE(CVQString("OPRAB11.tmp").ComecaCom("OPR"));
  EXPECT_TRUE(CVQString("x").ComecaCom(""));
  EXPECT_FALSE(CVQString("OP").ComecaCom("OPR"));
}

TEST(CVQStringTest, PiecesIntegersAndCleaning) {
  CVQString s("abcdef");
  EXPECT_EQ(s.Trecho(1, 4), "bcd");
  // The end index is exclusive, and a start after the end gives an empty text while both lie
  // inside.
  EXPECT_EQ(s.Trecho(4, 2), "");
  try {
    s.Trecho(4, 8);
    ADD_FAILURE() << "an index past the text must throw";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
  // Leading blanks and a sign are accepted, reading stops at the first character that is not a
  // digit, and no digits give 0.
  for (auto [texto, valor] : {std::pair{"", 0}, std::pair{"  -12x", -12}, std::pair{"abc", 0}, std::pair{"+7", 7}})
    EXPECT_EQ(CVQString(texto).ComoInteiro(), valor) << texto;

  CVQString t("ab  ");
  t.RemoveBrancosFinais();
  EXPECT_EQ(t, "ab");
  CVQString d("12.345-6");
  d.ApenasDigitos();
  EXPECT_EQ(d, "123456");
  CVQString q("\"\"a\"b\"");
  q.RemoveAspas();
  EXPECT_EQ(q, "ab");
  EXPECT_EQ(CVQString(u"Orçado"), vq::platform::Cp1252FromUtf8("Orçado"));
  EXPECT_EQ(CVQString::Formata("%s-%03d", "OR", 7), "OR-007");
  RegistraTexto(32823, "Visualizar");
  EXPECT_EQ(CVQString::CarregaTexto(32823), "Visualizar");
  EXPECT_EQ(CVQString::CarregaTexto(1), "");
}

TEST(CVQStringTest, CheckedArrayOfTextsRefusesIndexesOutside) {
  CVQArray<CVQString> sem(false), com(true);
  // With one element, 0 is the only valid index of com, while the empty sem lets 5 pass because
  // its check is off.
  com.Add("a");
  EXPECT_FALSE(sem.GetVerificaIndice());
  EXPECT_TRUE(com.GetVerificaIndice());
  sem.VerificaIndice(5);  // nothing with the check off
  try {
    com.VerificaIndice(1);
    ADD_FAILURE() << "index 1 of one element must be refused";
  } catch (CVQArrayException* e) {
    EXPECT_EQ(e->GetIndice(), 1);
    delete e;
  }
}

}  // namespace
