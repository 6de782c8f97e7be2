/*
 * Checks the text forms of month and day numbers, the readers of typed dates, and the separate day
 * and month counts that start in 1850. Expected texts are given in the short and long form side by
 * side, because the short form alone cannot tell two centuries apart. The reader tests preset
 * their outputs to 99, so an output that is not written fails. The last test ties the 1850 counts
 * to the same dates used for the 1848 numbers.
 */
#include "foundation/dates/mes_ano_texto.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/dates/contagem_1850.h"
#include "foundation/dates/mes_ano.h"

namespace {

// The text is copied into the returned string while the local buffer still exists.
std::string MA(WORD ma, bool seculo) {
  char texto[kTamanhoTextoData];
  return MAcomoTexto(ma, texto, seculo);
}

std::string DMA(WORD dma, bool seculo) {
  char texto[kTamanhoTextoData];
  return DMAcomoTexto(dma, texto, seculo);
}

TEST(MesAnoTexto, NumbersAsText) {
  struct Caso {
    WORD numero;
    const char* curto;
    const char* longo;
  };
  // Months 949 and 2149 share the short text 01/27 and differ only in the century. January 2060
  // prints as 01/60, which a reader would take for 1960.
  const Caso meses[] = {
      {2000, "08/14", "08/2014"}, {0, "00/00", "00/2000"},      {949, "01/27", "01/1927"},
      {2149, "01/27", "01/2027"}, {MesAnoComoMA(1, 2060), "01/60", "01/2060"},
  };
  for (const auto& c : meses) {
    EXPECT_EQ(MA(c.numero, false), c.curto) << c.numero;
    EXPECT_EQ(MA(c.numero, true), c.longo) << c.numero;
  }
  const Caso dias[] = {
      {60859, "15/08/14", "15/08/2014"}, {0, "00/00/00", "00/00/0000"},
      {55519, "01/01/00", "01/01/2000"}, {65535, "04/06/27", "04/06/2027"},
      {18993, "31/12/99", "31/12/1899"},
  };
  for (const auto& c : dias) {
    EXPECT_EQ(DMA(c.numero, false), c.curto) << c.numero;
    EXPECT_EQ(DMA(c.numero, true), c.longo) << c.numero;
  }
  // These two calls leave out the century argument and so check that the short form is the
  // default.
  char texto[kTamanhoTextoData];
  EXPECT_STREQ(MAcomoTexto(2000, texto), "08/14");
  EXPECT_STREQ(DMAcomoTexto(60859, texto), "15/08/14");
}

TEST(MesAnoTexto, CenturyOfTwoDigitYears) {
  char texto[kTamanhoTextoData];
  EXPECT_STREQ(MesAnoComoTexto(8, 49, texto, true), "08/2049");
  EXPECT_STREQ(MesAnoComoTexto(8, 50, texto, true), "08/1950");
  EXPECT_STREQ(MesAnoComoTexto(8, 1926, texto, true), "08/1926");
  EXPECT_STREQ(DiaMesAnoComoTexto(1, 2, 27, texto, true), "01/02/2027");
  // The month form shows 00/2000 for an empty month, while the day form shows the year as 0000.
  EXPECT_STREQ(DiaMesAnoComoTexto(0, 0, 2000, texto, true), "00/00/0000");
}

TEST(MesAnoTexto, OverlongNumbersAreCutToTheBuffer) {
  // The four extra bytes are a guard zone behind the size the writer is told.
  char texto[kTamanhoTextoData + 4];
  std::fill(std::begin(texto), std::end(texto), 'x');
  // The full text would take 17 characters; 10 are kept, the terminator goes to index 10, and
  // index 11 must still hold its x.
  DiaMesAnoComoTexto(65535, 65535, 65535, texto, true);
  EXPECT_EQ(std::string(texto).size(), kTamanhoTextoData - 1u);
  EXPECT_EQ(texto[kTamanhoTextoData], 'x');
}

TEST(MesAnoTexto, ReadsMonthTexts) {
  struct Caso {
    const char* texto;
    WORD mes, ano;
  };
  // In " 8/ 9" each blank counts as one of the two characters of its piece. Letters read as 0, so
  // "ab/cd" is an empty month.
  const Caso casos[] = {
      {"08/14", 8, 2014}, {"08/2014", 8, 2020}, {"08/50", 8, 1950}, {"12/49", 12, 2049},
      {" 8/ 9", 8, 2009}, {"", 0, 0},           {"8", 8, 2000},     {"ab/cd", 0, 0},
      {"00/00", 0, 0},
  };
  for (const auto& c : casos) {
    WORD mes = 99, ano = 99;
    EXPECT_EQ(TextoComoMesAno(c.texto, &mes, &ano), c.ano) << c.texto;
    EXPECT_EQ(mes, c.mes) << c.texto;
    EXPECT_EQ(ano, c.ano) << c.texto;
  }
  EXPECT_EQ(TextoComoMesAno(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(TextoComoMA("08/14"), 2000);
  EXPECT_EQ(TextoComoMA("01/27"), 2149);
}

TEST(MesAnoTexto, ReadsDayTexts) {
  struct Caso {
    const char* texto;
    WORD dia, mes, ano;
  };
  // In 1508 the missing year digits read as 0, and since day and month are not 0 the window makes
  // that 2000.
  const Caso casos[] = {
      {"15/08/2014", 15, 8, 2014},
      {"150814", 15, 8, 2014},
      {"15082014", 15, 8, 2014},
      // A four-digit year is the year itself (once folded to 2026).
      {"15/08/1926", 15, 8, 1926},
      {"15/08/49", 15, 8, 2049},
      {"15/08/50", 15, 8, 1950},
      // Only the centuries 19 and 20 are read.
      {"15/08/2130", 0, 0, 0},
      {"15082130", 0, 0, 0},
      // Only the first 14 characters count: the trailing 99 would make a
      // century 14.
      {"15/08/14      99", 15, 8, 2014},
      {"1508", 15, 8, 2000},
      {"", 0, 0, 0},
      {"00/00/00", 0, 0, 0},
  };
  for (const auto& c : casos) {
    WORD dia = 99, mes = 99, ano = 99;
    EXPECT_EQ(TextoComoDiaMesAno(c.texto, &dia, &mes, &ano), c.ano) << c.texto;
    EXPECT_EQ(dia, c.dia) << c.texto;
    EXPECT_EQ(mes, c.mes) << c.texto;
    EXPECT_EQ(ano, c.ano) << c.texto;
  }
  EXPECT_EQ(TextoComoDMA("15/08/2014"), 60859);
  // The text is read correctly as 2030, but that day is past the last day number.
  EXPECT_EQ(TextoComoDMA("01/01/2030"), 0);
  EXPECT_EQ(TextoComoDMA(nullptr), 0);
}

TEST(Contagem1850, DaysAndMonthsFrom1850) {
  EXPECT_EQ(DiaMesAnoComoDias1850(1, 1, 1850), 1);
  // This is 731 less than the day number 60859: the 366 days of 1848 and the 365 of 1849.
  EXPECT_EQ(DiaMesAnoComoDias1850(15, 8, 2014), 60128);
  EXPECT_EQ(DiaMesAnoComoDias1850(0, 0, 0), 0);
  EXPECT_EQ(DiaMesAnoComoDias1850(1, 3, 1900) - DiaMesAnoComoDias1850(28, 2, 1900), 2);
  EXPECT_EQ(DiaMesAnoComoDias1850(1, 1, 1853) - DiaMesAnoComoDias1850(31, 12, 1852), 1);
  // The years 1850, 1851 and 1852 with one leap day, 1096 in all.
  EXPECT_EQ(DiaMesAnoComoDias1850(31, 12, 1852), 365 * 3 + 1);
  EXPECT_EQ(TextoComoDias1850("15082014"), 60128);
  EXPECT_EQ(TextoComoDias1850("15/08/2014"), 60128);
  EXPECT_EQ(TextoComoDias1850(""), 0);
  // 8 + 12 x 164 = 1976, so this reader takes the full year 2014, where TextoComoMesAno would read
  // 2020 from the same text.
  EXPECT_EQ(TextoComoMeses1850("08/2014"), 1976);
  EXPECT_EQ(TextoComoMeses1850("01/1850"), 1);
  EXPECT_EQ(TextoComoMeses1850(""), 0);
}

}  // namespace
