/*
 * Runs CContaFin through its public calls on texts built from small helpers, then looks at the
 * arrays and at the text generated again. Bloco and Gerencial write the lines of one block with
 * line feeds, Fecha turns the last of them into the closing carriage return, and Le and Gera
 * convert to and from BSTR. Comparing Gera's result with the text that was read covers parser and
 * writer together; where the two differ on purpose, the case holds the expected text. Amounts are
 * compared as CY integers, in ten-thousandths.
 */
#include "server/financial/conta_fin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

using vq::platform::UniqueBstr;

void Le(CContaFin& set, const std::string& texto, bool acrescenta = false) {
  UniqueBstr b(vq::platform::BstrFromCp1252(texto));
  set.LeTexto(b.get(), acrescenta);
}

std::string Gera(CContaFin& set) {
  UniqueBstr b;
  set.GeraTexto(b.receive());
  // An empty set must also give a BSTR, so null is an error even for an empty text.
  EXPECT_FALSE(b.is_null());
  return vq::platform::Cp1252FromBstr(b.get());
}

// The nine lines of an accounting split, each ended by a line feed.
std::string Bloco(int tipo, const char* valor, const char* valor2, long chave, long conta, int codigo,
                  int filial, int marca1, int marca2) {
  std::string s;
  for (const std::string& campo :
       {std::to_string(tipo), std::string(valor), std::string(valor2), std::to_string(chave),
        std::to_string(conta), std::to_string(codigo), std::to_string(filial), std::to_string(marca1),
        std::to_string(marca2)})
    s += campo + "\n";
  return s;
}

std::string Gerencial(const char* valor, long contaGerencial, long contaContabil, int marca, long pai) {
  return std::string("G\n") + valor + "\n0,00\n0,00\n" + std::to_string(contaGerencial) + "\n" +
         std::to_string(contaContabil) + "\n" + std::to_string(marca) + "\n" + std::to_string(pai) + "\n";
}

// The last line feed becomes the carriage return that ends a text.
std::string Fecha(std::string s) {
  s.back() = '\r';
  return s;
}

LONGLONG Valor(CY v) { return v.int64; }

TEST(CContaFin, EmptyTextGivesNoSplitsNoArraysAndAnEmptyText) {
  CContaFin set;
  // A split is loaded first so that the empty text has something to clear.
  Le(set, Fecha(Bloco(1, "10,00", "0,00", 0, 5, 0, 0, 0, 0)));
  ASSERT_EQ(set.GetQuantidadeContabeis(), 1);
  Le(set, "");
  EXPECT_EQ(set.GetQuantidadeContabeis(), 0);
  EXPECT_EQ(set.GetCapacidadeContabeis(), 0);
  EXPECT_EQ(set.GetCapacidadeGerenciais(), 0);
  EXPECT_EQ(set.GetContabeis(), nullptr);
  EXPECT_EQ(Gera(set), "");

  CContaFin nulo;
  nulo.LeTexto(nullptr);
  EXPECT_EQ(Gera(nulo), "");
}

TEST(CContaFin, FieldsOfAnAccountingBlock) {
  CContaFin set;
  // 12293 is 3 * 4096 + 5, so the packed code splits into 3 and 5; 65535, 127 and -128 are the
  // limits of their fields.
  Le(set, Fecha(Bloco(-3, "-1234,5678", "0,05", 12293, 70001, 65535, 4, 127, -128)));
  ASSERT_EQ(set.GetQuantidadeContabeis(), 1);
  const CContaFin::RATEIO_CONTABIL r = set.GetContabeis()[0];
  // The plus makes a copy of a packed field, which the macro's reference could not bind to.
  EXPECT_EQ(+r.cTipo, -3);
  EXPECT_EQ(Valor(r.vValor), -12345678);
  EXPECT_EQ(Valor(r.vValorSecundario), 500);
  EXPECT_EQ(+r.iChaveAlta, 3u);
  EXPECT_EQ(+r.iChaveBaixa, 5u);
  EXPECT_EQ(+r.iContaContabil, 70001);
  EXPECT_EQ(+r.iCodigo, 65535);
  EXPECT_EQ(+r.iFilial, 4);
  EXPECT_EQ(+r.cMarca1, 127);
  EXPECT_EQ(+r.cMarca2, -128);
}

TEST(CContaFin, NumbersReadLikeDecimalConversion) {
  // Numbers past the range of a LONG are held at its limits; the lowest is written -2147483647 - 1
  // because 2147483648 does not fit an int.
  struct Caso {
    const char* linha;
    LONG conta;
  } casos[] = {
      {"  42", 42},          {"-17abc", -17},      {"+8", 8},
      {"abc", 0},            {"", 0},              {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1}, {"99999999999999999999", 2147483647},
      {"12\r", 12},  // a line of a text with CR LF line ends
  };
  for (const Caso& c : casos) {
    CContaFin set;
    // The account is the fifth line of the block, so the case's line is put there with plain
    // fields around it.
    Le(set, std::string("1\n0,00\n0,00\n0\n") + c.linha + "\n0\n0\n0\n0\r");
    ASSERT_EQ(set.GetQuantidadeContabeis(), 1) << c.linha;
    EXPECT_EQ(+set.GetContabeis()[0].iContaContabil, c.conta) << c.linha;
  }
}

// A text to read, the counts it must give and the text the set must produce afterwards.
struct CasoTexto {
  const char* nome;
  std::string texto;
  int contabeis;
  int gerenciais;
  std::string gerado;  // the text generated again from the set
};

std::vector<CasoTexto> CasosTexto() {
  const std::string a = Bloco(1, "100,00", "0,00", 12293, 10, 2, 1, 0, 0);
  const std::string b = Bloco(2, "-50,25", "1,50", 0, 20, 0, 3, 1, 0);
  const std::string g1 = Gerencial("60,00", 700, 10, 1, 1);
  const std::string g2 = Gerencial("40,00", 701, 10, 1, 1);
  // Cases that stop early expect the splits read so far, closed with a carriage return. Fields
  // whose lines are missing read as 0, so the text holding only 7 and 12,00 comes back as a full
  // block.
  return {
      {"two blocks, the second ending with CR", a + Fecha(b), 2, 0, a + Fecha(b)},
      {"amounts written back in the system's form", Fecha(Bloco(2, "-50,250", "1,5", 0, 20, 0, 3, 1, 0)), 1, 0,
       Fecha(b)},
      {"the last line may end with LF", a + b, 2, 0, a + Fecha(b)},
      {"managerial splits after their split", a + g1 + Fecha(g2), 1, 2, a + g1 + Fecha(g2)},
      {"managerial split, then the next split", a + g1 + Fecha(b), 2, 1, a + g1 + Fecha(b)},
      {"text section, then managerial splits", a + "C\nnota\r" + g1 + Fecha(b), 2, 1,
       a + "C\nnota\r" + g1 + Fecha(b)},
      {"text section with line feeds ending the text", a + "C\nlinha 1\nlinha 2\r", 1, 0,
       a + "C\nlinha 1\nlinha 2\r"},
      {"a C line without a CR after it ends the parse", a + "C\nsem fim", 1, 0, Fecha(a)},
      {"an empty line ends the parse", a + "\n" + Fecha(b), 1, 0, Fecha(a)},
      {"a last line without terminator is not read", a + "2", 1, 0, Fecha(a)},
      {"a split whose lines run out still counts", "7\n12,00\n", 1, 0,
       Fecha(Bloco(7, "12,00", "0,00", 0, 0, 0, 0, 0, 0))},
      // ... but names account 0, not its split's, so it is not written again.
      {"a managerial block whose lines run out still counts", a + "G\n5,00\n", 1, 1, Fecha(a)},
  };
}

TEST(CContaFin, TextReadAndGeneratedAgain) {
  for (const CasoTexto& c : CasosTexto()) {
    CContaFin set;
    Le(set, c.texto);
    EXPECT_EQ(set.GetQuantidadeContabeis(), c.contabeis) << c.nome;
    EXPECT_EQ(set.GetQuantidadeGerenciais(), c.gerenciais) << c.nome;
    EXPECT_EQ(Gera(set), c.gerado) << c.nome;
  }
}

TEST(CContaFin, ManagerialFieldsAndParent) {
  CContaFin set;
  Le(set, Bloco(1, "100,00", "0,00", 0, 10, 0, 0, 0, 0) +
              Fecha("G\n60,00\n1,00\n2,0001\n700\n10\n3\n1\n"));
  ASSERT_EQ(set.GetQuantidadeGerenciais(), 1);
  const CContaFin::RATEIO_GERENCIAL g = set.GetGerenciais()[0];
  // A CY unit is 1/10000: 60,00 is 600000 and 2,0001 is 20001.
  EXPECT_EQ(Valor(g.vValor), 600000);
  EXPECT_EQ(Valor(g.vValorSecundario), 10000);
  EXPECT_EQ(Valor(g.vValorTerciario), 20001);
  EXPECT_EQ(+g.iContaGerencial, 700);
  EXPECT_EQ(+g.iContaContabil, 10);
  EXPECT_EQ(+g.cMarca, 3);
  EXPECT_EQ(+g.iRateioPai, 1);
}

TEST(CContaFin, ManagerialFlagZeroIsWrittenAsOne) {
  CContaFin set;
  const std::string a = Bloco(1, "100,00", "0,00", 0, 10, 0, 0, 0, 0);
  Le(set, a + Fecha(Gerencial("100,00", 700, 10, 0, 0)));
  EXPECT_EQ(Gera(set), a + Fecha(Gerencial("100,00", 700, 10, 1, 0)));
  // GeraTexto changes the stored flag as well as the text.
  EXPECT_EQ(+set.GetGerenciais()[0].cMarca, 1);
}

TEST(CContaFin, ManagerialSplitOfAnotherAccountEndsItsSplitsBlocks) {
  // The second managerial split names account 20: it is written after split 2, not split 1.
  CContaFin set;
  const std::string a = Bloco(1, "100,00", "0,00", 0, 10, 0, 0, 0, 0);
  const std::string b = Bloco(1, "30,00", "0,00", 0, 20, 0, 0, 0, 0);
  // The 800 split has parent 0, so only its account 20 places it. After split 1 the cursor stops
  // at it, and it is written once split 2 has account 20.
  Le(set, a + Gerencial("100,00", 700, 10, 1, 1) + Gerencial("30,00", 800, 20, 1, 0) + Fecha(b));
  EXPECT_EQ(Gera(set), a + Gerencial("100,00", 700, 10, 1, 1) + b + Fecha(Gerencial("30,00", 800, 20, 1, 0)));
}

TEST(CContaFin, TextSectionsBelongToTheirSplit) {
  CContaFin set;
  const std::string a = Bloco(1, "1,00", "0,00", 0, 10, 0, 0, 0, 0);
  // The second section holds a line feed, which must not end it; only the carriage return does.
  Le(set, a + a + "C\nsegunda\r" + a + "C\nterceira\nlinha\r" + Fecha(a));
  ASSERT_EQ(set.GetQuantidadeContabeis(), 4);
  EXPECT_EQ(set.GetTextoConta(0), "");
  EXPECT_EQ(set.GetTextoConta(1), "segunda\r");
  EXPECT_EQ(set.GetTextoConta(2), "terceira\nlinha\r");
  EXPECT_EQ(set.GetTextoConta(3), "");
  // 12 must not match the stored indices 1 and 2: the whole number is compared.
  EXPECT_EQ(set.GetTextoConta(12), "");
}

TEST(CContaFin, DefaultBranchOnlyForSplitsWithoutOne) {
  CContaFin set;
  Le(set, Bloco(1, "1,00", "0,00", 0, 10, 0, 0, 0, 0) + Fecha(Bloco(1, "1,00", "0,00", 0, 11, 0, 7, 0, 0)));
  // The result is the number of splits, 2, though only one of them was changed.
  EXPECT_EQ(set.SetFilialPadrao(3), 2);
  EXPECT_EQ(+set.GetContabeis()[0].iFilial, 3);
  EXPECT_EQ(+set.GetContabeis()[1].iFilial, 7);
}

TEST(CContaFin, ArraysGrowPastThirtyAndAHundredSplits) {
  // 30 splits still fit the first array and the 31st makes it 60; managerial splits start at 100
  // and the 101st makes 200. In the last case 35 times 3 is 105, so that growth falls in the
  // middle of the text.
  struct Caso {
    int contabeis;
    int gerenciaisPorConta;
    int capacidadeContabil;
    int capacidadeGerencial;
  } casos[] = {{30, 0, 30, 100}, {31, 0, 60, 100}, {61, 0, 90, 100}, {1, 100, 30, 100},
               {1, 101, 30, 200}, {35, 3, 60, 200}};
  for (const Caso& c : casos) {
    std::string texto;
    for (int j = 0; j < c.contabeis; ++j) {
      texto += Bloco(1, (std::to_string(j) + ",00").c_str(), "0,00", 0, 100 + j, 0, 0, 0, 0);
      for (int u = 0; u < c.gerenciaisPorConta; ++u)
        texto += Gerencial((std::to_string(u) + ",00").c_str(), 1000 * j + u, 100 + j, 1, j + 1);
    }
    texto = Fecha(texto);
    CContaFin set;
    Le(set, texto);
    ASSERT_EQ(set.GetQuantidadeContabeis(), c.contabeis);
    ASSERT_EQ(set.GetQuantidadeGerenciais(), c.contabeis * c.gerenciaisPorConta);
    EXPECT_EQ(set.GetCapacidadeContabeis(), c.capacidadeContabil);
    EXPECT_EQ(set.GetCapacidadeGerenciais(), c.capacidadeGerencial);
    for (int j = 0; j < c.contabeis; ++j) {
      EXPECT_EQ(+set.GetContabeis()[j].iContaContabil, 100 + j);
      EXPECT_EQ(Valor(set.GetContabeis()[j].vValor), j * 10000LL);
    }
    for (int k = 0; k < c.contabeis * c.gerenciaisPorConta; ++k) {
      // Managerial splits are stored in text order, so with 3 per split k / 3 gives the accounting
      // split and k % 3 the position in it. With none, the loop does not run and nothing is
      // divided by 0.
      const int j = k / c.gerenciaisPorConta;
      const int u = k % c.gerenciaisPorConta;
      EXPECT_EQ(+set.GetGerenciais()[k].iContaGerencial, 1000 * j + u);
      EXPECT_EQ(+set.GetGerenciais()[k].iRateioPai, j + 1);
    }
    EXPECT_EQ(Gera(set), texto);
  }
}

TEST(CContaFin, AppendAddsAfterTheSplitsHeld) {
  CContaFin set;
  const std::string a = Bloco(1, "1,00", "0,00", 0, 10, 0, 0, 0, 0);
  const std::string b = Bloco(1, "2,00", "0,00", 0, 20, 0, 0, 0, 0);
  Le(set, Fecha(a));
  // With the append flag a managerial split's parent is the split it follows.
  Le(set, b + "C\nobs\r" + Fecha(Gerencial("2,00", 900, 20, 1, 77)), true);
  ASSERT_EQ(set.GetQuantidadeContabeis(), 2);
  ASSERT_EQ(set.GetQuantidadeGerenciais(), 1);
  EXPECT_EQ(+set.GetContabeis()[0].iContaContabil, 10);
  EXPECT_EQ(+set.GetContabeis()[1].iContaContabil, 20);
  // Index 1 plus 1, not the 77 in the text.
  EXPECT_EQ(+set.GetGerenciais()[0].iRateioPai, 2);
  EXPECT_EQ(set.GetTextoConta(1), "obs\r");
  // An empty text with the flag leaves the set as it is.
  Le(set, "", true);
  EXPECT_EQ(set.GetQuantidadeContabeis(), 2);

  // Appending to a new set starts it like a plain parse, with room for 30.
  CContaFin vazio;
  Le(vazio, Fecha(a), true);
  EXPECT_EQ(vazio.GetQuantidadeContabeis(), 1);
  EXPECT_EQ(vazio.GetCapacidadeContabeis(), 30);
}

TEST(CContaFin, ParseWithoutAppendReplacesTheSet) {
  CContaFin set;
  const std::string a = Bloco(1, "1,00", "0,00", 0, 10, 0, 0, 0, 0);
  // The old set has a section and a managerial split at index 0, where the new text has neither,
  // so leftovers would show.
  Le(set, a + "C\nvelho\r" + Fecha(Gerencial("1,00", 900, 10, 1, 1)));
  Le(set, Fecha(Bloco(1, "5,00", "0,00", 0, 30, 0, 0, 0, 0)));
  EXPECT_EQ(set.GetQuantidadeContabeis(), 1);
  EXPECT_EQ(set.GetQuantidadeGerenciais(), 0);
  EXPECT_EQ(+set.GetContabeis()[0].iContaContabil, 30);
  EXPECT_EQ(set.GetTextoConta(0), "");
}

TEST(CContaFin, OverlongFieldLinesAreReadUpToTheirBuffer) {
  // Digits past the 99th character of a field line are not read.
  const std::string longa = std::string(98, ' ') + "7" + "123";
  // The first 99 characters of longa are 98 blanks and the 7, so 123 is cut off. In enorme the 99
  // nines are held at 2147483647, whose low 16 bits give the code 65535.
  const std::string enorme = std::string(100000, '9');
  CContaFin set;
  Le(set, "1\n" + enorme + "\n" + enorme + "\n" + enorme + "\n" + longa + "\n" + enorme + "\n0\n0\n0\r");
  ASSERT_EQ(set.GetQuantidadeContabeis(), 1);
  const CContaFin::RATEIO_CONTABIL r = set.GetContabeis()[0];
  EXPECT_EQ(+r.iContaContabil, 7);
  EXPECT_EQ(+r.iCodigo, static_cast<WORD>(2147483647));
  // An overflow that wrapped could come out negative.
  EXPECT_GT(Valor(r.vValor), 0);
}

TEST(CContaFin, ReiniciaAllocatesZeroedArrays) {
  CContaFin set;
  // Nonzero fields first, so that zeroed entries prove the array was rebuilt.
  Le(set, Fecha(Bloco(1, "1,00", "0,00", 0, 10, 9, 9, 9, 9)));
  set.Reinicia(5, 0);
  EXPECT_EQ(set.GetQuantidadeContabeis(), 0);
  EXPECT_EQ(set.GetCapacidadeContabeis(), 5);
  EXPECT_EQ(set.GetGerenciais(), nullptr);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(+set.GetContabeis()[j].iContaContabil, 0);
}

}  // namespace
