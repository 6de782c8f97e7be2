/*
 * Checks the month file names letter by letter, and the range of months in which a two-digit year
 * stays unambiguous. Both tests run through a table and print the case that fails.
 */
#include "server/entries/nome_arquivo_lancamento.h"

#include <gtest/gtest.h>

#include "foundation/dates/mes_ano.h"

namespace {

struct CasoNome {
  const char* prefixo;
  WORD mes;
  WORD ano;
  const char* nome;
};

// The years 1999, 2000 and 2049 show that only the last two digits are kept, with their leading
// zero.
TEST(NomeArquivoMensal, MesEAnoComoMMAA) {
  const CasoNome casos[] = {
      {kPrefixoLancamentos, 3, 2014, "CNLC0314.DAT"},
      {kPrefixoRateios, 3, 2014, "CNLG0314.DAT"},
      {kPrefixoLancamentos, 12, 1999, "CNLC1299.DAT"},
      {kPrefixoLancamentos, 1, 2000, "CNLC0100.DAT"},
      {kPrefixoLancamentos, 1, 2027, "CNLC0127.DAT"},
      {kPrefixoRateios, 11, 2049, "CNLG1149.DAT"},
  };
  for (const CasoNome& c : casos)
    EXPECT_EQ(NomeArquivoMensal(c.prefixo, MesAnoComoMA(c.mes, c.ano)), c.nome) << c.mes << "/" << c.ano;
}

TEST(NomeArquivoMensal, SoOsMesesDe1950A2049TemArquivoProprio) {
  struct Caso {
    WORD primeiro;
    LONG quantidade;
    bool proprio;
  };
  // The 1200 months from January 1950 fill the range exactly, so 1201 fails. 0 and 0xFFFF are the
  // extremes of a WORD; with no months even 0xFFFF passes, as the count is looked at first.
  const Caso casos[] = {
      {MesAnoComoMA(1, 1950), 1, true},    {MesAnoComoMA(12, 2049), 1, true},
      {MesAnoComoMA(1, 1950), 1200, true}, {MesAnoComoMA(1, 1950), 1201, false},
      {MesAnoComoMA(12, 1949), 1, false},  {MesAnoComoMA(1, 2050), 1, false},
      {MesAnoComoMA(1, 1925), 1, false},   {MesAnoComoMA(1, 2125), 1, false},
      {0, 1, false},                       {0xFFFF, 1, false},
      {0xFFFF, 0, true},                   {MesAnoComoMA(1, 1925), 0, true},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(MesesComArquivoProprio(c.primeiro, c.quantidade), c.proprio) << c.primeiro << " x " << c.quantidade;
}

}  // namespace
