#include "server/entries/soma_lancamentos.h"

#include "foundation/money/cy_operacoes.h"
#include "server/files/cy_empacotado.h"

namespace {

class Meses {
 public:
  Meses(WORD primeiro, LONG quantidade, CY* saldos) : primeiro_(primeiro), quantidade_(quantidade), saldos_(saldos) {}

  void Soma(WORD mesAno, CY valor, bool credito) {
    const LONG i = static_cast<LONG>(mesAno) - primeiro_;
    if (i < 0 || i >= quantidade_) return;
    if (credito) {
      saldos_[i] -= valor;
    } else {
      saldos_[i] += valor;
    }
  }

 private:
  LONG primeiro_;
  LONG quantidade_;
  CY* saldos_;
};

HRESULT SomaPorLancamento(CFonteLancamentos& fonte, const CConjuntoContas& contabeis, Meses& meses) {
  for (LONG n = 1;; ++n) {
    REG_LANCAMENTO_CONTABIL lancamento{};
    WORD mesAno = 0;
    const HRESULT hr = fonte.LeLancamento(n, &lancamento, &mesAno);
    if (hr == S_FALSE) return S_OK;
    if (hr != S_OK) return hr;
    if (lancamento.cExcluido == 1) continue;
    const CY valor = CyEm(&lancamento.vValor);
    const ULONG debito = lancamento.iContaDebito;
    const ULONG credito = lancamento.iContaCredito;
    // Once per side; an entry whose two sides are one account counts as its debit.
    if (contabeis.Contem(debito)) meses.Soma(mesAno, valor, false);
    if (credito != debito && contabeis.Contem(credito)) meses.Soma(mesAno, valor, true);
  }
}

HRESULT SomaPorRateio(CFonteLancamentos& fonte, const CConjuntoContas& contabeis,
                      const CConjuntoContas& gerenciais, Meses& meses) {
  for (LONG n = 1;; ++n) {
    REG_LANCAMENTO_GERENCIAL rateio{};
    HRESULT hr = fonte.LeRateio(n, &rateio);
    if (hr == S_FALSE) return S_OK;
    if (hr != S_OK) return hr;
    const ULONG contabil = rateio.iContaContabil;
    if (!gerenciais.Contem(rateio.iContaGerencial) || !contabeis.Contem(contabil)) continue;
    REG_LANCAMENTO_CONTABIL lancamento{};
    WORD mesAno = 0;
    hr = fonte.LeLancamento(static_cast<LONG>(NumeroLancamentoRateio(rateio.iLancamento)), &lancamento, &mesAno);
    if (hr == S_FALSE) continue;  // names no entry of the month
    if (hr != S_OK) return hr;
    if (lancamento.cExcluido == 1) continue;
    meses.Soma(mesAno, CyEm(&rateio.vValor), contabil != lancamento.iContaDebito);
  }
}

}  // namespace

HRESULT SomaLancamentos(CFonteLancamentos& fonte, const CConjuntoContas& contabeis,
                        const CConjuntoContas* gerenciais, WORD primeiroMes, LONG quantidade, CY* saldos) {
  Meses meses(primeiroMes, quantidade, saldos);
  if (gerenciais) return SomaPorRateio(fonte, contabeis, *gerenciais, meses);
  return SomaPorLancamento(fonte, contabeis, meses);
}
