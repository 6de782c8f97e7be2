/*
 * Formats the month and amounts of one row; the difference is subtracted as currency before
 * formatting, so 50 less 80 gives "-30,00" with no rounding from the texts.
 */
#include "client/or_saldo_item.h"

#include "foundation/dates/mes_ano_texto.h"
#include "foundation/money/cy_operacoes.h"
#include "foundation/money/cy_texto.h"

std::string COrSaldoItem::GetMesAnoTexto() const {
  char texto[kTamanhoTextoData] = {};
  MAcomoTexto(iMesAno, texto, false);
  return texto;
}

std::string COrSaldoItem::GetOrcadoTexto() const { return CYcomoTextoMilhar(vOrcado); }

std::string COrSaldoItem::GetRealizadoTexto() const { return CYcomoTextoMilhar(vRealizado); }

std::string COrSaldoItem::GetDiferencaTexto() const { return CYcomoTextoMilhar(vOrcado - vRealizado); }
