#include "server/entries/lancamentos_mes.h"

#include "foundation/errors/vq_excecao_hresult.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"
#include "server/entries/nome_arquivo_lancamento.h"

HRESULT CLancamentosMes::AbreArquivo(CVQArqEx& arquivo, const std::string& caminho, int tamanho, LONG* quantidade) {
  *quantidade = 0;
  // Each file is read once, front to back, right after its open: a window
  // needs no age limit, and reads skip the clock.
  arquivo.SetExpiraCache(false);
  if (const int codigo = arquivo.Abre(caminho, 'L', tamanho, 1, true)) return HresultDeErroVQ(codigo);
  try {
    *quantidade = arquivo.QuantidadeRegistros();
  } catch (const CVQFileException&) {
    return ExcecaoParaHRESULT();
  }
  return S_OK;
}

HRESULT CLancamentosMes::Abre(const std::string& pasta, WORD mesAno) {
  Fecha();
  mesAno_ = mesAno;
  HRESULT hr = AbreArquivo(lancamentos_, pasta + NomeArquivoMensal(kPrefixoLancamentos, mesAno),
                           sizeof(REG_LANCAMENTO_CONTABIL), &quantidadeLancamentos_);
  if (hr == S_OK)
    hr = AbreArquivo(rateios_, pasta + NomeArquivoMensal(kPrefixoRateios, mesAno), sizeof(REG_LANCAMENTO_GERENCIAL),
                     &quantidadeRateios_);
  if (hr != S_OK) Fecha();
  return hr;
}

void CLancamentosMes::Fecha() {
  lancamentos_.Fecha();
  rateios_.Fecha();
  quantidadeLancamentos_ = 0;
  quantidadeRateios_ = 0;
}

HRESULT CLancamentosMes::Le(CVQArqEx& arquivo, LONG quantidade, LONG n, void* registro) {
  if (n < 1 || n > quantidade) return S_FALSE;  // record 0 is the header
  const int codigo = arquivo.Le(static_cast<int>(n), registro);
  if (codigo == 0) return S_OK;
  if (codigo == VQ_ERRO_FIM_ARQUIVO) return S_FALSE;  // cut short meanwhile
  return HresultDeErroVQ(codigo);
}

HRESULT CLancamentosMes::LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) {
  *mesAno = mesAno_;
  return Le(lancamentos_, quantidadeLancamentos_, n, lancamento);
}

HRESULT CLancamentosMes::LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) {
  return Le(rateios_, quantidadeRateios_, n, rateio);
}
