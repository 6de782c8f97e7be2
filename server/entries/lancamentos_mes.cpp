/*
 * Keeps a month's entry and apportionment files open together or not at all.
 */
#include "server/entries/lancamentos_mes.h"

#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"

HRESULT CLancamentosMes::Abre(const std::string& pasta, WORD mesAno) {
  Fecha();
  // Set before the opens, so MesAno() gives the month asked for even when Abre fails.
  mesAno_ = mesAno;
  HRESULT hr =
      lancamentos_.Abre(pasta + NomeArquivoMensal(kPrefixoLancamentos, mesAno), sizeof(REG_LANCAMENTO_CONTABIL));
  if (hr == S_OK)
    hr = rateios_.Abre(pasta + NomeArquivoMensal(kPrefixoRateios, mesAno), sizeof(REG_LANCAMENTO_GERENCIAL));
  if (hr != S_OK) Fecha();
  return hr;
}

void CLancamentosMes::Fecha() {
  lancamentos_.Fecha();
  rateios_.Fecha();
}
