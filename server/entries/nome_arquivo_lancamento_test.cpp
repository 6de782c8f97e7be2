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

}  // namespace
