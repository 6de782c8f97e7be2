/*
 * Tests a record's value slots for amounts and stores its classification text.
 */
#include "reports/gerencial/registros_inversao.h"

bool VALORES_ORCINV_M::TemValores() const {
  for (int s = 0; s < kSlotsGerencial; ++s)
    if (Realizado[s].int64 != 0 || PrevistoComoRealizado[s].int64 != 0 || Orcado[s].int64 != 0) return true;
  return false;
}

void REGORCINV_MENSAL::SetClassificacao(const char* classificacao) {
  std::memset(szClassificacao, 0, sizeof szClassificacao);
  // At most 35 characters are copied, so the last zeroed byte remains as the end.
  std::memcpy(szClassificacao, classificacao, strnlen(classificacao, sizeof szClassificacao - 1));
}
