/*
 * Checks the styled month/year writer and reader with tables of cases. Both sides start from
 * marked values, a buffer holding a word and outputs holding 77, so that a result left untouched
 * can be told from one that was cleared. The refusals sit right beside the nearest accepted value,
 * which pins the limits of year, month and buffer size.
 */
#include "foundation/dates/mes_ano_estilo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The buffer has 16 bytes, so tamanho must not exceed 16. The returned pointer is copied into the
// string before the buffer goes away.
std::string Formata(WORD mes, WORD ano, int estilo, char separador = '/', bool seculo = false,
                    int tamanho = 16) {
  char buffer[16] = "antes";
  return FormataMesAnoEstilo(mes, ano, buffer, tamanho, estilo, separador, seculo);
}

TEST(MesAnoEstilo, FormatsEachStyle) {
  struct Caso {
    WORD mes, ano;
    int estilo;
    char separador;
    bool seculo;
    const char* texto;
  };
  // With the century flag, 2014, 1950 and 2049 keep two digits because they lie in the window,
  // while 1926, 1949 and 2050 get four. Years 14 and 60 are widened before printing.
  const Caso casos[] = {
      {8, 2014, 0, '/', false, "08/14"},   {8, 2014, 2, '/', false, "08/14"},
      {8, 2014, 1, '/', false, "08/2014"}, {8, 2014, 3, '/', false, "08/2014"},
      {8, 2014, 4, '/', false, "14/08"},   {8, 2014, 5, '/', false, "2014/08"},
      {8, 2014, 6, '-', true, "08-14"},    {8, 2014, 8, '/', true, "14/08"},
      {8, 1926, 0, '/', true, "08/1926"},  {8, 1926, 0, '/', false, "08/26"},
      {8, 1926, 4, '/', true, "1926/08"},  {8, 1949, 0, '/', true, "08/1949"},
      {8, 1950, 0, '/', true, "08/50"},    {8, 2049, 0, '/', true, "08/49"},
      {8, 2050, 0, '/', true, "08/2050"},  {8, 14, 1, '/', false, "08/2014"},
      {8, 60, 5, '/', false, "1960/08"},   {0, 0, 0, '/', false, "00/00"},
      {0, 0, 5, '/', false, "0000/00"},    {8, 2014, 9, '\0', false, "201408"},
      {12, 4717, 7, '/', false, "12/4717"}, {1, 1848, 5, '.', false, "1848.01"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Formata(c.mes, c.ano, c.estilo, c.separador, c.seculo), c.texto)
        << c.mes << "/" << c.ano << " style " << c.estilo;
  }
}

TEST(MesAnoEstilo, RefusedTextsLeaveTheBufferEmpty) {
  EXPECT_EQ(Formata(13, 2014, 0), "");
  EXPECT_EQ(Formata(8, 1847, 1), "");
  EXPECT_EQ(Formata(8, 101, 1), "");
  EXPECT_EQ(Formata(8, 4718, 1), "");
  EXPECT_EQ(Formata(8, 2014, 0, '/', false, 5), "");
  EXPECT_EQ(Formata(8, 2014, 0, '/', false, 6), "08/14");
  EXPECT_EQ(Formata(8, 2014, 1, '/', false, 7), "");
  EXPECT_EQ(Formata(8, 2014, 1, '/', false, 8), "08/2014");
  // The flag gives 1926 four digits even in style 0, so the text needs 8 bytes and 7 are refused.
  EXPECT_EQ(Formata(8, 1926, 0, '/', true, 7), "");
  // An unknown style writes nothing at all.
  EXPECT_EQ(Formata(8, 2014, 10), "antes");
  EXPECT_EQ(Formata(8, 2014, -1), "antes");
  // With size 0 there is no room even for the terminator, so the byte must survive.
  char vazio[1] = {'x'};
  FormataMesAnoEstilo(8, 2014, vazio, 0, 0, '/', false);
  EXPECT_EQ(vazio[0], 'x');
}

TEST(MesAnoEstilo, ReadsByStyle) {
  struct Caso {
    const char* texto;
    int estilo;
    bool lido;
    WORD mes, ano;
  };
  // Style 1 is refused here although the writer takes it as 7. The eleven-digit year is capped at
  // 65535 and then fails the 4717 limit.
  const Caso casos[] = {
      {"2014/08", 9, true, 8, 2014},   {"08/2014", 7, true, 8, 2014},
      {" 08 / 14 ", 6, true, 8, 2014}, {"14/08", 8, true, 8, 2014},
      {"\t08\t/50", 6, true, 8, 1950}, {"08//2014", 7, true, 8, 2014},
      {"/08/2014/", 7, true, 8, 2014}, {"08/2014", 1, false, 0, 0},
      {"08/2014/1", 7, false, 0, 0},   {"08/2014/ ", 7, false, 0, 0},
      {"08", 7, false, 0, 0},          {"08/ ", 7, false, 0, 0},
      {"8a/2014", 7, false, 0, 0},     {"13/2014", 7, false, 0, 0},
      {"00/2014", 7, false, 0, 0},     {"08/1847", 7, false, 0, 0},
      {"08/4718", 7, false, 0, 0},     {"08/99999999999", 7, false, 0, 0},
      {"08-2014", 7, false, 0, 0},
  };
  for (const auto& c : casos) {
    // The refused cases expect 0, not 77, which shows that the outputs are cleared before the text
    // is parsed.
    WORD mes = 77, ano = 77;
    EXPECT_EQ(LeMesAnoEstilo(c.texto, mes, ano, c.estilo, '/'), c.lido) << c.texto;
    EXPECT_EQ(mes, c.mes) << c.texto;
    EXPECT_EQ(ano, c.ano) << c.texto;
  }
}

TEST(MesAnoEstilo, NullAndEmptyTextsLeaveTheOutputs) {
  WORD mes = 77, ano = 77;
  EXPECT_FALSE(LeMesAnoEstilo(nullptr, mes, ano, 7, '/'));
  EXPECT_TRUE(LeMesAnoEstilo("", mes, ano, 7, '/'));
  EXPECT_EQ(mes, 77);
  EXPECT_EQ(ano, 77);
  // Separator 0 leaves the whole text as one piece, and the slash in it is not a digit.
  EXPECT_FALSE(LeMesAnoEstilo("08/2014", mes, ano, 7, '\0'));
  EXPECT_TRUE(LeMesAnoEstilo("08-2014", mes, ano, 7, '-'));
  EXPECT_EQ(mes, 8);
}

}  // namespace
