#include "server/entries/leitura_antecipada.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/dates/mes_ano.h"
#include "platform/path_map.h"
#include "server/entries/lancamentos_teste.h"

namespace {

using vqteste::Lancamento;

const WORD kJaneiro = MesAnoComoMA(1, 2025);

// Months come out in order with their own entries, each month's failure with
// that month, and the months after it still come.
TEST(LeituraAntecipada, MesesEmOrdemCadaUmComSeuResultado) {
  vqteste::PastaLancamentos pasta;
  for (WORD i = 0; i < 5; ++i) pasta.GravaLancamentos(static_cast<WORD>(kJaneiro + i), {Lancamento(100u + i, 1, 10)});
  std::string host;
  ASSERT_EQ(vq::platform::MapPath(pasta.Caminho(kPrefixoLancamentos, static_cast<WORD>(kJaneiro + 2)), &host),
            ERROR_SUCCESS);
  std::filesystem::remove(host);
  std::filesystem::create_directory(host);  // March cannot be opened
  CLeituraAntecipada leitura(pasta.pasta(), kJaneiro, 5, false);
  for (WORD i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    CLancamentosMes* mes = nullptr;
    const HRESULT hr = leitura.Proximo(&mes);
    if (i == 2) {
      EXPECT_LT(hr, 0);
      EXPECT_EQ(mes, nullptr);
    } else {
      ASSERT_EQ(hr, S_OK);
      ASSERT_NE(mes, nullptr);
      EXPECT_EQ(mes->MesAno(), kJaneiro + i);
      REG_LANCAMENTO_CONTABIL l{};
      WORD m = 0;
      ASSERT_EQ(mes->LeLancamento(1, &l, &m), S_OK);
      EXPECT_EQ(+l.iContaDebito, 100u + i);
    }
    leitura.Libera();
  }
}

// A caller that stops after the first month ends the reading ahead without
// waiting for months nobody takes; a range of no months reads nothing.
TEST(LeituraAntecipada, ParadaAntesDoFimEPeriodoVazio) {
  vqteste::PastaLancamentos pasta;
  for (WORD i = 0; i < 12; ++i) pasta.GravaLancamentos(static_cast<WORD>(kJaneiro + i), {Lancamento(1, 2, 3)});
  {
    CLeituraAntecipada leitura(pasta.pasta(), kJaneiro, 12, true);
    CLancamentosMes* mes = nullptr;
    ASSERT_EQ(leitura.Proximo(&mes), S_OK);
  }
  CLeituraAntecipada vazia(pasta.pasta(), kJaneiro, 0, false);
  CLancamentosMes* mes = nullptr;
  EXPECT_EQ(vazia.Proximo(&mes), E_UNEXPECTED);
}

}  // namespace
