/*
 * Checks the month number type against worked month, year and number triples, then its texts, its
 * status and its arithmetic. The tables cover both ends of the range, the first numbers outside it
 * and the two-digit year window. Many cases start from a value that is not 0, so that a 0
 * afterwards comes from the call under test and not from the start. One test covers CVQDiaMesAno,
 * which has no range to refuse.
 */
#include "foundation/dates/vq_mes_ano.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/dates/vq_data.h"
#include "foundation/dates/vq_dia_mes_ano.h"

namespace {

// The number is month + 12 x year - 22176, so 8/2014 gives 8 + 24168 - 22176 = 2000. Years 26, 27
// and 50 go through the window to 2026, 2027 and 1950; year 100 does not, and is refused for lying
// before 1848.
TEST(CVQMesAno, ComposesRealYears) {
  struct Caso {
    WORD mes, ano, valor;
  };
  const Caso casos[] = {
      {1, 1848, 1},     {8, 2014, 2000}, {1, 26, 2137},  {1, 27, 2149}, {1, 50, 1225},
      {12, 4717, 34440}, {13, 2014, 0},  {0, 2014, 0},   {1, 1847, 0},  {1, 4718, 0},
      {1, 100, 0},
  };
  for (const auto& c : casos) {
    CVQMesAno m;
    EXPECT_EQ(m.SetMesAno(c.mes, c.ano).GetValor(), c.valor) << c.mes << "/" << c.ano;
    // The expected 0 doubles as the mark of a refused pair, so validity needs no column of its
    // own.
    EXPECT_EQ(m.EhValido(), c.valor != 0);
  }
}

TEST(CVQMesAno, SplitsWithoutFolding) {
  struct Caso {
    WORD valor, mes, ano;
  };
  const Caso casos[] = {{625, 1, 1900}, {2000, 8, 2014}, {2149, 1, 2027}, {34440, 12, 4717},
                        {12, 12, 1848}, {0, 0, 0},       {34441, 0, 0},   {65535, 0, 0}};
  for (const auto& c : casos) {
    // Starting at 99 shows that both outputs are written even when the value is empty or past the
    // range.
    WORD mes = 99, ano = 99;
    CVQMesAno(c.valor).GetMesAno(mes, ano);
    EXPECT_EQ(mes, c.mes) << c.valor;
    EXPECT_EQ(ano, c.ano) << c.valor;
  }
  EXPECT_FALSE(CVQMesAno(34441).EhValido());
  EXPECT_FALSE(CVQMesAno().EhValido());
  // SetValor does no range check, which is how a value past 34440 can exist at all.
  EXPECT_EQ(CVQMesAno().SetValor(34441).GetValor(), 34441);
}

TEST(CVQMesAno, FormatsByStyle) {
  char buffer[16];
  const CVQMesAno agosto = CVQMesAno().SetMesAno(8, 2014);
  EXPECT_STREQ(agosto.Formata(buffer, sizeof buffer, 0, '/', false), "08/14");
  EXPECT_STREQ(agosto.Formata(buffer, sizeof buffer, 5, '/', false), "2014/08");
  // The empty month is formatted as zeros with the same width as a real one, not as an empty text.
  EXPECT_STREQ(CVQMesAno().Formata(buffer, sizeof buffer, 0, '/', false), "00/00");
  EXPECT_STREQ(CVQMesAno().Formata(buffer, sizeof buffer, 5, '/', false), "0000/00");
  // With the century flag the same style 0 writes four year digits instead of two.
  EXPECT_STREQ(CVQMesAno(625).Formata(buffer, sizeof buffer, 0, '/', true), "01/1900");
}

TEST(CVQMesAno, ReadsTexts) {
  CVQMesAno m(2000);
  EXPECT_TRUE(m.Le("2014/08", 9, '/'));
  EXPECT_EQ(m.GetValor(), 2000);
  EXPECT_TRUE(m.Le(" 01 / 27 ", 6, '/'));
  EXPECT_EQ(m.GetValor(), 2149);
  // An empty text counts as read and clears the month, so a true result alone does not mean that a
  // month is present.
  EXPECT_TRUE(m.Le("", 6, '/'));
  EXPECT_EQ(m.GetValor(), 0);
  // Set back to a real month before each refused text, so that the 0 that follows shows the
  // refusal clearing it.
  m.SetValor(2000);
  EXPECT_FALSE(m.Le("13/2014", 7, '/'));
  EXPECT_EQ(m.GetValor(), 0);
  m.SetValor(2000);
  EXPECT_FALSE(m.Le(nullptr, 7, '/'));
  EXPECT_EQ(m.GetValor(), 0);
}

TEST(CVQDiaMesAno, KeepsTheWholeEncoding) {
  // Values outside 1927..2026 were once dropped; every one is a day now.
  const WORD valores[] = {0, 1, 28855, 28856, 65380, 65381, 65535};
  for (WORD v : valores) {
    // The constructor and SetValor are checked separately because each stores the number by
    // itself; 0 and 65535 are the ends of the 16-bit range.
    EXPECT_EQ(CVQDiaMesAno(v).GetValor(), v);
    EXPECT_EQ(CVQDiaMesAno().SetValor(v).GetValor(), v);
  }
}

}  // namespace

namespace {

CVQMesAno Mes(WORD mes, WORD ano) { return CVQMesAno().SetMesAno(mes, ano); }

// Month and year without leading zeros. An empty value and an invalid one both give "0/0", so the
// number or Situacao is needed to tell them apart.
std::string MesAno(const CVQMesAno& m) {
  WORD mes, ano;
  m.GetMesAno(mes, ano);
  return std::to_string(mes) + "/" + std::to_string(ano);
}

TEST(CVQMesAno, StatusAndStoredValues) {
  struct Caso {
    WORD valor;
    bool aceito;
    WORD guardado;
    int situacao;
  };
  // A refused number ends with status 2, empty, and not 1, invalid, because DefineValor stores 0
  // in its place.
  const Caso casos[] = {{0, true, 0, 2}, {1, true, 1, 0}, {34440, true, 34440, 0}, {34441, false, 0, 2},
                        {65535, false, 0, 2}};
  for (const auto& c : casos) {
    CVQMesAno m(500);
    EXPECT_EQ(m.DefineValor(c.valor), c.aceito) << c.valor;
    EXPECT_EQ(m.GetValor(), c.guardado);
    EXPECT_EQ(m.Situacao(), c.situacao);
  }
  EXPECT_EQ(CVQMesAno(34441).Situacao(), 1) << "a value set as given may be invalid";
  EXPECT_EQ(CVQMesAno::MesMinimo.GetValor(), 1);
  EXPECT_EQ(MesAno(CVQMesAno::MesMaximo), "12/4717");
}

TEST(CVQMesAno, ArithmeticAndParts) {
  struct Caso {
    const char* nome;
    CVQMesAno inicio;
    void (*operacao)(CVQMesAno&);
    std::string esperado;
  };
  // Each row applies one operation to its start and compares the split result. June 2020 is 2070,
  // so +240 gives 2310, June 2040, while -32768 falls below 0 and empties the value. The rows
  // around 948 and 949 cross from 1926 to 1927, and counts 1 and 2154 are the ends that
  // SetMeses1850 accepts.
  const Caso casos[] = {
      {"+1 from Dec 2010", Mes(12, 2010), [](CVQMesAno& m) { m.AdicionaMeses(1); }, "1/2011"},
      {"-1 from Jan 1848", Mes(1, 1848), [](CVQMesAno& m) { m.AdicionaMeses(-1); }, "0/0"},
      {"+1 from the last month", CVQMesAno(34440), [](CVQMesAno& m) { m.AdicionaMeses(1); }, "0/0"},
      {"+25 from empty", CVQMesAno(), [](CVQMesAno& m) { m.AdicionaMeses(25); }, "1/1850"},
      {"+240 across 2026", Mes(6, 2020), [](CVQMesAno& m) { m.AdicionaMeses(240); }, "6/2040"},
      {"-32768", Mes(6, 2020), [](CVQMesAno& m) { m.AdicionaMeses(-32768); }, "0/0"},
      {"year on empty", CVQMesAno(), [](CVQMesAno& m) { m.SetAno(2011); }, "0/0"},
      {"year on Mar 2010", Mes(3, 2010), [](CVQMesAno& m) { m.SetAno(2011); }, "3/2011"},
      {"two-digit year", Mes(3, 2010), [](CVQMesAno& m) { m.SetAno(31); }, "3/2031"},
      {"month 13", Mes(3, 2010), [](CVQMesAno& m) { m.SetMes(13); }, "0/0"},
      {"month on an invalid value", CVQMesAno(40000), [](CVQMesAno& m) { m.SetMes(1); }, "0/0"},
      {"from a date", CVQMesAno(), [](CVQMesAno& m) { m.SetData(CVQData().Compoe(31, 7, 2033)); }, "7/2033"},
      {"from the empty date", Mes(3, 2010), [](CVQMesAno& m) { m.SetData(CVQData()); }, "0/0"},
      {"MA 948", CVQMesAno(), [](CVQMesAno& m) { m.SetMA(948); }, "12/1926"},
      {"MA 949", CVQMesAno(), [](CVQMesAno& m) { m.SetMA(949); }, "1/1927"},
      {"MA of January 2027", CVQMesAno(), [](CVQMesAno& m) { m.SetMA(2149); }, "1/2027"},
      {"MA past the range", CVQMesAno(), [](CVQMesAno& m) { m.SetMA(34441); }, "0/0"},
      {"1850 count 1", CVQMesAno(), [](CVQMesAno& m) { m.SetMeses1850(1); }, "1/1850"},
      {"1850 count 2154", CVQMesAno(), [](CVQMesAno& m) { m.SetMeses1850(2154); }, "6/2029"},
      {"1850 count 2155", Mes(1, 2000), [](CVQMesAno& m) { m.SetMeses1850(2155); }, "0/0"},
      {"1850 count 0", Mes(1, 2000), [](CVQMesAno& m) { m.SetMeses1850(0); }, "0/0"},
  };
  for (const auto& c : casos) {
    // Works on a copy because the table is const and the operations change their argument.
    CVQMesAno m = c.inicio;
    c.operacao(m);
    EXPECT_EQ(MesAno(m), c.esperado) << c.nome;
  }
  EXPECT_EQ(Mes(3, 2010).GetAno(false), 10);
  EXPECT_EQ(Mes(3, 2010).GetMes(), 3);
  EXPECT_EQ(Mes(2, 2012).UltimoDia().Texto(1, '/'), "29/02/2012");
  // 2100 is divisible by 100 but not by 400, so its February has 28 days.
  EXPECT_EQ(Mes(2, 2100).UltimoDia().Texto(1, '/'), "28/02/2100");
  EXPECT_EQ(Mes(2, 2100).PrimeiroDia().Texto(1, '/'), "01/02/2100");
  EXPECT_EQ(Mes(4, 2030).GetData(31).Texto(1, '/'), "30/04/2030");
  // The empty month splits into 0 and 0, and composing a date from these gives the empty date.
  EXPECT_TRUE(CVQMesAno().UltimoDia().EhNula());
}

TEST(CVQMesAno, ReadsAndWritesItsTexts) {
  struct Caso {
    const char* texto;
    bool comSeparador;
    std::string esperado;
  };
  // Without a separator the first two characters are the month, so "0310" is read as 03/10, while
  // "3" has no year left and is refused. A leading day is checked before it is dropped, hence the
  // refusal of 30/02. Years 49 and 50 lie on the two sides of the window, 2049 and 1950.
  const Caso casos[] = {
      {"03/2010", true, "3/2010"}, {"032010", false, "3/2010"}, {"0310", false, "3/2010"},
      {"13/2010", true, "0/0"},    {" 3 / 10 ", true, "3/2010"}, {"15/03/2010", true, "3/2010"},
      {"30/02/2010", true, "0/0"}, {"", true, "0/0"},           {"3", false, "0/0"},
      {"03/49", true, "3/2049"},   {"03/50", true, "3/1950"},
  };
  for (const auto& c : casos) {
    CVQMesAno m = Mes(1, 2000);
    EXPECT_EQ(MesAno(m.LeTexto(c.texto, c.comSeparador)), c.esperado) << "'" << c.texto << "'";
  }
  CVQMesAno m = Mes(1, 2000);
  EXPECT_EQ(MesAno(m.LeTexto(nullptr, true)), "0/0");

  EXPECT_EQ(Mes(3, 2010).Texto(6, '/'), "03/10");
  EXPECT_EQ(Mes(3, 2060).Texto(6, '/'), "03/60") << "the century flag stays clear";
  EXPECT_EQ(Mes(3, 2010).Texto(7, '-'), "03-2010");
  // Separator 0 writes the year and month digits run together.
  EXPECT_EQ(Mes(3, 2010).Texto(9, 0), "201003");
  // Six bytes cannot hold "03/2010" and its terminator; the result is then empty, not cut.
  char curto[6];
  EXPECT_STREQ(Mes(3, 2010).FormataTexto(curto, sizeof curto, 7, '/'), "");
}

}  // namespace
