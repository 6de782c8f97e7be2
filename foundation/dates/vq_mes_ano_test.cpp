#include "foundation/dates/vq_mes_ano.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/dates/vq_dia_mes_ano.h"

namespace {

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
    WORD mes = 99, ano = 99;
    CVQMesAno(c.valor).GetMesAno(mes, ano);
    EXPECT_EQ(mes, c.mes) << c.valor;
    EXPECT_EQ(ano, c.ano) << c.valor;
  }
  EXPECT_FALSE(CVQMesAno(34441).EhValido());
  EXPECT_FALSE(CVQMesAno().EhValido());
  EXPECT_EQ(CVQMesAno().SetValor(34441).GetValor(), 34441);
}

TEST(CVQMesAno, FormatsByStyle) {
  char buffer[16];
  const CVQMesAno agosto = CVQMesAno().SetMesAno(8, 2014);
  EXPECT_STREQ(agosto.Formata(buffer, sizeof buffer, 0, '/', false), "08/14");
  EXPECT_STREQ(agosto.Formata(buffer, sizeof buffer, 5, '/', false), "2014/08");
  EXPECT_STREQ(CVQMesAno().Formata(buffer, sizeof buffer, 0, '/', false), "00/00");
  EXPECT_STREQ(CVQMesAno().Formata(buffer, sizeof buffer, 5, '/', false), "0000/00");
  EXPECT_STREQ(CVQMesAno(625).Formata(buffer, sizeof buffer, 0, '/', true), "01/1900");
}

TEST(CVQMesAno, ReadsTexts) {
  CVQMesAno m(2000);
  EXPECT_TRUE(m.Le("2014/08", 9, '/'));
  EXPECT_EQ(m.GetValor(), 2000);
  EXPECT_TRUE(m.Le(" 01 / 27 ", 6, '/'));
  EXPECT_EQ(m.GetValor(), 2149);
  EXPECT_TRUE(m.Le("", 6, '/'));
  EXPECT_EQ(m.GetValor(), 0);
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
    EXPECT_EQ(CVQDiaMesAno(v).GetValor(), v);
    EXPECT_EQ(CVQDiaMesAno().SetValor(v).GetValor(), v);
  }
}

}  // namespace
