/*
 * Measures a file of fixed-length records when it is opened and copies the records into memory
 * when they are first wanted. Abre only counts them; the first Registros or Le runs Carrega, and
 * carregado_ sends later calls straight to memory. The flag is set last, so after a failed load
 * the next call tries again.
 */
#include "server/entries/arquivo_mes.h"

#include <algorithm>

#include "foundation/errors/vq_excecao_hresult.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"

namespace {

// Bytes asked for by one read of a file's records.
constexpr std::size_t kBloco = std::size_t{1} << 20;

}  // namespace

HRESULT CArquivoMes::Abre(const std::string& caminho, int tamanhoRegistro) {
  tamanho_ = tamanhoRegistro;
  quantidade_ = 0;
  carregado_ = false;
  if (const int codigo = arquivo_.Abre(caminho, 'L', tamanhoRegistro, 1, true)) return HresultDeErroVQ(codigo);
  try {
    // A negative count becomes 0, which keeps the unsigned size computed in Carrega from turning
    // huge.
    quantidade_ = std::max(arquivo_.QuantidadeRegistros(), 0);
  } catch (const CVQFileException&) {
    return ExcecaoParaHRESULT();
  }
  return S_OK;
}

void CArquivoMes::Fecha() {
  arquivo_.Fecha();
  quantidade_ = 0;
  carregado_ = false;
}

HRESULT CArquivoMes::Carrega() {
  const std::size_t tamanho = static_cast<std::size_t>(tamanho_);
  const std::size_t bytes = static_cast<std::size_t>(quantidade_) * tamanho;
  dados_.Garante(bytes);  // not zeroed: every byte kept is read
  if (bytes > 0) {
    int posicao = 0;
    if (const int codigo = arquivo_.Posiciona('P', tamanho_, posicao)) return HresultDeErroVQ(codigo);
    // A block holds whole records: with 100-byte records it is 10485 of them, 1048500 bytes, and a
    // record longer than kBloco is read alone. So feito / tamanho below is an exact record count.
    const std::size_t bloco = std::max(kBloco / tamanho, std::size_t{1}) * tamanho;
    for (std::size_t feito = 0; feito < bytes;) {
      const std::size_t n = std::min(bloco, bytes - feito);
      const int codigo = arquivo_.LeBytes(static_cast<int>(n), dados_.get() + feito);
      if (codigo == VQ_ERRO_FIM_ARQUIVO) {
        // Cut short since it was measured: the records still there, one by one.
        LONG registro = static_cast<LONG>(feito / tamanho);
        while (registro < quantidade_) {
          const int c = arquivo_.Le(static_cast<int>(registro + 1), dados_.get() + registro * tamanho);
          if (c == VQ_ERRO_FIM_ARQUIVO) break;
          if (c != 0) return HresultDeErroVQ(c);
          ++registro;
        }
        // Lowering the count keeps the unread tail of the buffer out of what Registros and Le
        // give.
        quantidade_ = registro;
        break;
      }
      if (codigo != 0) return HresultDeErroVQ(codigo);
      feito += n;
    }
  }
  carregado_ = true;
  return S_OK;
}
