/*
 * Resets the print line in two halves, so the month and amounts can be cleared while the account's
 * texts and month columns stay, or the reverse.
 */
#include "reports/registros_relatorio.h"

#include <algorithm>
#include <iterator>

void LINHA_RELATORIO::LimpaLinha() {
  iConta = 0;
  std::fill(std::begin(szCodigo), std::end(szCodigo), '\0');
  std::fill(std::begin(szTipo), std::end(szTipo), '\0');
  std::fill(std::begin(szClassificacao), std::end(szClassificacao), '\0');
  std::fill(std::begin(szNome), std::end(szNome), '\0');
  for (auto& serie : vMeses)
    for (CY& valor : serie) valor.int64 = 0;
}

void LINHA_RELATORIO::LimpaValores() {
  iFilial = 0;
  iMesAno = 0;
  // An amount left out of this list would carry over into the next line.
  for (CY* valor : {&vOrcado, &vRealizado, &vPrevistoComoRealizado, &vDiferenca, &vPercentual, &vOrcadoAcumulado,
                    &vRealizadoAcumulado, &vPrevistoComoRealizadoAcumulado, &vDiferencaAcumulada,
                    &vPercentualAcumulado, &vSaldo, &vPercentualSaldo})
    valor->int64 = 0;
}
