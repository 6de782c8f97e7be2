#include "server/entries/lancamentos_mes.h"

#include <algorithm>

#include "foundation/errors/vq_excecao_hresult.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"
#include "server/entries/nome_arquivo_lancamento.h"

namespace {

// Bytes asked for by one read of a file's records.
constexpr std::size_t kBloco = std::size_t{1} << 20;

}  // namespace

HRESULT CLancamentosMes::AbreArquivo(Arquivo& a, const std::string& caminho, int tamanho) {
  a.tamanho = tamanho;
  a.quantidade = 0;
  a.carregado = false;
  if (const int codigo = a.arquivo.Abre(caminho, 'L', tamanho, 1, true)) return HresultDeErroVQ(codigo);
  try {
    a.quantidade = std::max(a.arquivo.QuantidadeRegistros(), 0);
  } catch (const CVQFileException&) {
    return ExcecaoParaHRESULT();
  }
  return S_OK;
}

HRESULT CLancamentosMes::Carrega(Arquivo& a) {
  const std::size_t tamanho = static_cast<std::size_t>(a.tamanho);
  const std::size_t bytes = static_cast<std::size_t>(a.quantidade) * tamanho;
  a.dados.Garante(bytes);  // not zeroed: every byte kept is read
  if (bytes > 0) {
    int posicao = 0;
    if (const int codigo = a.arquivo.Posiciona('P', a.tamanho, posicao)) return HresultDeErroVQ(codigo);
    const std::size_t bloco = std::max(kBloco / tamanho, std::size_t{1}) * tamanho;
    for (std::size_t feito = 0; feito < bytes;) {
      const std::size_t n = std::min(bloco, bytes - feito);
      const int codigo = a.arquivo.LeBytes(static_cast<int>(n), a.dados.get() + feito);
      if (codigo == VQ_ERRO_FIM_ARQUIVO) {
        // Cut short since it was measured: the records still there, one by one.
        LONG registro = static_cast<LONG>(feito / tamanho);
        while (registro < a.quantidade) {
          const int c = a.arquivo.Le(static_cast<int>(registro + 1), a.dados.get() + registro * tamanho);
          if (c == VQ_ERRO_FIM_ARQUIVO) break;
          if (c != 0) return HresultDeErroVQ(c);
          ++registro;
        }
        a.quantidade = registro;
        break;
      }
      if (codigo != 0) return HresultDeErroVQ(codigo);
      feito += n;
    }
  }
  a.carregado = true;
  return S_OK;
}

HRESULT CLancamentosMes::Abre(const std::string& pasta, WORD mesAno) {
  Fecha();
  mesAno_ = mesAno;
  HRESULT hr = AbreArquivo(lancamentos_, pasta + NomeArquivoMensal(kPrefixoLancamentos, mesAno),
                           sizeof(REG_LANCAMENTO_CONTABIL));
  if (hr == S_OK)
    hr = AbreArquivo(rateios_, pasta + NomeArquivoMensal(kPrefixoRateios, mesAno), sizeof(REG_LANCAMENTO_GERENCIAL));
  if (hr != S_OK) Fecha();
  return hr;
}

void CLancamentosMes::Fecha() {
  for (Arquivo* a : {&lancamentos_, &rateios_}) {
    a->arquivo.Fecha();
    a->quantidade = 0;
    a->carregado = false;
  }
}
