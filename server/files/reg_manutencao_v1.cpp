/*
 * Builds a zeroed current record and assigns the old one's fields by name, since the layouts
 * differ in offsets and widths.
 */
#include "server/files/reg_manutencao_v1.h"

#include <cstring>

REG_MANUTENCAO ConverteManutencaoV1(const REG_MANUTENCAO_V1& antigo) {
  REG_MANUTENCAO novo{};
  novo.ipContabil = antigo.ipContabil;
  novo.ipGerencial = antigo.ipGerencial;
  novo.ipPercentualctContabil = antigo.ipPercentualctContabil;
  novo.ipMesAnoValorBaixo = antigo.ipMesAnoValorBaixo;
  novo.ipFilial = antigo.ipFilial;
  novo.iQuantidadeMAV = antigo.iQuantidadeMAV;
  novo.cFlags = antigo.cFlags;
  // The search stops at 50 bytes because a full description has no zero: "Aluguel" gives 7, fifty
  // letters give 50. The rest of novo.cDescricao stays zero.
  const void* fim = std::memchr(antigo.cDescricao, 0, sizeof antigo.cDescricao);
  std::size_t tamanho = fim ? static_cast<std::size_t>(static_cast<const char*>(fim) - antigo.cDescricao)
                            : sizeof antigo.cDescricao;
  std::memcpy(novo.cDescricao, antigo.cDescricao, tamanho);
  novo.ipMesAnoValorAlto = antigo.ipMesAnoValorAlto;
  novo.ipContabilOrcamento = antigo.ipContabilOrcamento;
  novo.ipGerencialOrcamento = antigo.ipGerencialOrcamento;
  novo.ipFilialOrcamento = antigo.ipFilialOrcamento;
  return novo;
}
