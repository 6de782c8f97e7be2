/*
 * Classifies a budget line and does the money arithmetic for its kind. Values start from a total
 * in 2-decimal mode, and the two percentage formulas round differently, so they are not
 * interchangeable.
 */
#include "server/business/valor_linha_orcamento.h"

#include "foundation/money/cy_conversao.h"
#include "foundation/money/cy_operacoes.h"

TipoLinhaOrcamento TipoDaLinha(const _OR_MANUTENCAOPS& linha) {
  const _OR_MANUTENCAOPS_CHAVE base = linha.chaveOrcamento;
  // Tested first: a line with both a base account and a balance percentage counts as a base-line
  // percentage.
  if (base.ipContabil != 0) return TipoLinhaOrcamento::PercentualLinhaBase;
  if (linha.ipPercentualctContabil != 0) return TipoLinhaOrcamento::PercentualSaldo;
  return TipoLinhaOrcamento::Valor;
}

CVQCurrency TotalOrcado() {
  CVQCurrency total;
  total.SetDuasDecimais();
  total.SetArredondaPorDouble(true);
  return total;
}

CY ValorPercentualLinhaBase(CY base, CY percentual) {
  return ArredondaCY(base * percentual / 100.0, 2);
}

CVQCurrency ValorPercentualSaldo(CY saldo, CY percentual) {
  CVQCurrency s;
  AtribuiCY(saldo, s);
  CVQCurrency p;
  AtribuiCY(percentual, p);
  CVQCurrency produto = TotalOrcado();
  // The product is rounded before the division: 1234.56 x 10 = 12345.60, then / 100 = 123.456,
  // kept as 123.46.
  AplicaOperacao(s, '*', p, &produto);
  CVQCurrency valor = TotalOrcado();
  AplicaOperacao(produto, '/', LONG{100}, &valor);
  return valor;
}

void SomaExata(CVQCurrency& total, CY valor) {
  AtribuiCY(static_cast<CY>(total) + valor, total);
}
