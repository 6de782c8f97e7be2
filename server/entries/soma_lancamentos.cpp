#include "server/entries/soma_lancamentos.h"

#include <cstddef>
#include <cstring>

#include "foundation/money/cy_operacoes.h"
#include "server/entries/lancamentos_mes.h"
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

// Fonte is CFonteLancamentos, or a final source whose reads are then inlined.
template <class Fonte>
HRESULT SomaPorLancamento(Fonte& fonte, const CConjuntoContas& contabeis, Meses& meses) {
  for (LONG n = 1;; ++n) {
    REG_LANCAMENTO_CONTABIL lancamento;
    WORD mesAno = 0;
    const HRESULT hr = fonte.LeLancamento(n, &lancamento, &mesAno);
    if (hr == S_FALSE) return S_OK;
    if (hr != S_OK) return hr;
    if (lancamento.cExcluido == 1) continue;
    const ULONG debito = lancamento.iContaDebito;
    const ULONG credito = lancamento.iContaCredito;
    // Once per side; an entry whose two sides are one account counts as its debit.
    const bool soma = contabeis.Contem(debito);
    const bool subtrai = credito != debito && contabeis.Contem(credito);
    if (!soma && !subtrai) continue;
    const CY valor = CyEm(&lancamento.vValor);
    if (soma) meses.Soma(mesAno, valor, false);
    if (subtrai) meses.Soma(mesAno, valor, true);
  }
}

template <class Fonte>
HRESULT SomaPorRateio(Fonte& fonte, const CConjuntoContas& contabeis, const CConjuntoContas& gerenciais,
                      Meses& meses) {
  for (LONG n = 1;; ++n) {
    REG_LANCAMENTO_GERENCIAL rateio;
    HRESULT hr = fonte.LeRateio(n, &rateio);
    if (hr == S_FALSE) return S_OK;
    if (hr != S_OK) return hr;
    const ULONG contabil = rateio.iContaContabil;
    if (!gerenciais.Contem(rateio.iContaGerencial) || !contabeis.Contem(contabil)) continue;
    REG_LANCAMENTO_CONTABIL lancamento;
    WORD mesAno = 0;
    hr = fonte.LeLancamento(static_cast<LONG>(NumeroLancamentoRateio(rateio.iLancamento)), &lancamento, &mesAno);
    if (hr == S_FALSE) continue;  // names no entry of the month
    if (hr != S_OK) return hr;
    if (lancamento.cExcluido == 1) continue;
    meses.Soma(mesAno, CyEm(&rateio.vValor), contabil != lancamento.iContaDebito);
  }
}

template <class Fonte>
HRESULT Soma(Fonte& fonte, const CConjuntoContas& contabeis, const CConjuntoContas* gerenciais, WORD primeiroMes,
             LONG quantidade, CY* saldos) {
  Meses meses(primeiroMes, quantidade, saldos);
  if (gerenciais) return SomaPorRateio(fonte, contabeis, *gerenciais, meses);
  return SomaPorLancamento(fonte, contabeis, meses);
}

// A field of a record in memory (records are packed: copied, never referenced).
template <class T>
T Campo(const BYTE* registro, std::size_t deslocamento) {
  T v;
  std::memcpy(&v, registro + deslocamento, sizeof v);
  return v;
}

constexpr std::size_t kLancamento = sizeof(REG_LANCAMENTO_CONTABIL);
constexpr std::size_t kRateio = sizeof(REG_LANCAMENTO_GERENCIAL);

// One month's entries summed into *soma in 64 bits, without a jump per entry:
// the same additions and subtractions, in the same order, as the walk above.
// false when one of them overflows (the money type's sum then differs).
template <class Conjunto>
bool SomaLancamentosDoMes(const BYTE* lancamentos, LONG quantidade, const Conjunto& contabeis, LONGLONG* soma) {
  LONGLONG s = *soma;
  bool estourou = false;
  for (LONG k = 0; k < quantidade; ++k) {
    const BYTE* l = lancamentos + static_cast<std::size_t>(k) * kLancamento;
    const ULONG debito = Campo<ULONG>(l, offsetof(REG_LANCAMENTO_CONTABIL, iContaDebito));
    const ULONG credito = Campo<ULONG>(l, offsetof(REG_LANCAMENTO_CONTABIL, iContaCredito));
    const LONGLONG valor = Campo<LONGLONG>(l, offsetof(REG_LANCAMENTO_CONTABIL, vValor));
    const LONGLONG conta = -static_cast<LONGLONG>(l[offsetof(REG_LANCAMENTO_CONTABIL, cExcluido)] != 1);
    const LONGLONG soma_debito = -static_cast<LONGLONG>(contabeis.Contem(debito));
    const LONGLONG subtrai_credito = -static_cast<LONGLONG>((credito != debito) & contabeis.Contem(credito));
    estourou |= __builtin_add_overflow(s, valor & soma_debito & conta, &s);
    estourou |= __builtin_sub_overflow(s, valor & subtrai_credito & conta, &s);
  }
  *soma = s;
  return !estourou;
}

// The same for the apportionments of one month, whose entries are in memory.
template <class Contabeis, class Gerenciais>
bool SomaRateiosDoMes(const BYTE* rateios, LONG quantidade, const BYTE* lancamentos, LONG quantidadeLancamentos,
                      const Contabeis& contabeis, const Gerenciais& gerenciais, LONGLONG* soma) {
  LONGLONG s = *soma;
  bool estourou = false;
  for (LONG k = 0; k < quantidade; ++k) {
    const BYTE* r = rateios + static_cast<std::size_t>(k) * kRateio;
    const ULONG contabil = Campo<ULONG>(r, offsetof(REG_LANCAMENTO_GERENCIAL, iContaContabil));
    if (!gerenciais.Contem(Campo<ULONG>(r, offsetof(REG_LANCAMENTO_GERENCIAL, iContaGerencial))) ||
        !contabeis.Contem(contabil))
      continue;
    const DWORD n = NumeroLancamentoRateio(Campo<DWORD>(r, offsetof(REG_LANCAMENTO_GERENCIAL, iLancamento)));
    if (n < 1 || n > static_cast<DWORD>(quantidadeLancamentos)) continue;  // names no entry of the month
    const BYTE* l = lancamentos + static_cast<std::size_t>(n - 1) * kLancamento;
    if (l[offsetof(REG_LANCAMENTO_CONTABIL, cExcluido)] == 1) continue;
    const LONGLONG valor = Campo<LONGLONG>(r, offsetof(REG_LANCAMENTO_GERENCIAL, vValor));
    if (contabil == Campo<ULONG>(l, offsetof(REG_LANCAMENTO_CONTABIL, iContaDebito))) {
      estourou |= __builtin_add_overflow(s, valor, &s);
    } else {
      estourou |= __builtin_sub_overflow(s, valor, &s);
    }
  }
  *soma = s;
  return !estourou;
}

}  // namespace

HRESULT SomaLancamentos(CFonteLancamentos& fonte, const CConjuntoContas& contabeis,
                        const CConjuntoContas* gerenciais, WORD primeiroMes, LONG quantidade, CY* saldos) {
  return Soma(fonte, contabeis, gerenciais, primeiroMes, quantidade, saldos);
}

HRESULT SomaLancamentos(CLancamentosMes& mes, const CConjuntoContas& contabeis, const CConjuntoContas* gerenciais,
                        WORD primeiroMes, LONG quantidade, CY* saldos) {
  const LONG i = static_cast<LONG>(mes.MesAno()) - primeiroMes;
  if (i < 0 || i >= quantidade) return S_OK;  // every entry belongs to the file's month
  const BYTE* lancamentos = nullptr;
  const BYTE* rateios = nullptr;
  LONG nLancamentos = 0, nRateios = 0;
  // With managerial accounts the apportionments name entries at random: both
  // files in memory; the entries alone otherwise.
  if (gerenciais) {
    if (const HRESULT hr = mes.Rateios(&rateios, &nRateios)) return hr;
    if (nRateios > 0) {
      if (const HRESULT hr = mes.Lancamentos(&lancamentos, &nLancamentos)) return hr;
    }
  } else if (const HRESULT hr = mes.Lancamentos(&lancamentos, &nLancamentos)) {
    return hr;
  }
  LONGLONG soma = saldos[i].int64;
  bool exata = true;
  const CConjuntoContas::Mapa mapa = contabeis.GetMapa();
  if (gerenciais) {
    const CConjuntoContas::Mapa mapaGerencial = gerenciais->GetMapa();
    exata = mapa.bits && mapaGerencial.bits
                ? SomaRateiosDoMes(rateios, nRateios, lancamentos, nLancamentos, mapa, mapaGerencial, &soma)
                : SomaRateiosDoMes(rateios, nRateios, lancamentos, nLancamentos, contabeis, *gerenciais, &soma);
  } else {
    exata = mapa.bits ? SomaLancamentosDoMes(lancamentos, nLancamentos, mapa, &soma)
                      : SomaLancamentosDoMes(lancamentos, nLancamentos, contabeis, &soma);
  }
  if (exata) {
    saldos[i].int64 = soma;
    return S_OK;
  }
  // A partial sum left the 64 bits: entry by entry, as the money type adds.
  return Soma(mes, contabeis, gerenciais, primeiroMes, quantidade, saldos);
}
