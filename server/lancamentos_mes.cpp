/*
 * Opens a month's entry and apportionment files as a pair and reads records from either by number.
 * Abre leaves both open or neither, and library codes come back as HRESULTs, with the end of a
 * file as S_FALSE.
 */
#include "server/lancamentos_mes.h"

#include "foundation/vq_erro.h"
#include "server/nome_arquivo_lancamento.h"

HRESULT CLancamentosMes::Abre(const std::string& pasta, WORD mesAno) {
  // Drops the month held before, so one object can be opened again for another.
  Fecha();
  mesAno_ = mesAno;
  int codigo = lancamentos_.Abre(pasta + NomeArquivoMensal(kPrefixoLancamentos, mesAno), 'L',
                                 sizeof(REG_LANCAMENTO_CONTABIL), 1, true);
  if (codigo == 0)
    codigo = rateios_.Abre(pasta + NomeArquivoMensal(kPrefixoRateios, mesAno), 'L',
                           sizeof(REG_LANCAMENTO_GERENCIAL), 1, true);
  if (codigo != 0) {
    Fecha();
    return HresultDeErroVQ(codigo);
  }
  return S_OK;
}

void CLancamentosMes::Fecha() {
  lancamentos_.Fecha();
  rateios_.Fecha();
}

HRESULT CLancamentosMes::Le(CVQArqEx& arquivo, LONG n, void* registro) {
  if (n < 1) return S_FALSE;  // record 0 is the header
  const int codigo = arquivo.Le(static_cast<int>(n), registro);
  if (codigo == 0) return S_OK;
  if (codigo == VQ_ERRO_FIM_ARQUIVO) return S_FALSE;
  return HresultDeErroVQ(codigo);
}

// *mesAno is set even when the read ends or fails.
HRESULT CLancamentosMes::LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) {
  *mesAno = mesAno_;
  return Le(lancamentos_, n, lancamento);
}

HRESULT CLancamentosMes::LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) {
  return Le(rateios_, n, rateio);
}
