/*
 * Works out an account's balance in a fixed order: the chart turns the account into a set of
 * accounts, the report context's entries are walked against that set, then the opening-balance
 * server's list is. Sums gather in a local copy of the caller's block and are stored back only
 * after both walks, so a failure on the way leaves the amounts zeroed at the start. The period and
 * daily calls only zero their amounts and return the result of opening the chart.
 */
#include "reports/saldo.h"

#include <algorithm>
#include <vector>

#include "family/conexao_plano.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/money/cy_operacoes.h"
#include "foundation/recfile/vq_erro.h"
#include "platform/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/text_encoding.h"
#include "reports/contexto_relatorio.h"
#include "server/business/abre_conexao_plano.h"
#include "server/business/contexto_objeto.h"
#include "server/business/sub_contas_plano.h"
#include "server/entries/conjunto_contas.h"
#include "server/files/cy_empacotado.h"

namespace {

// The accounts an account stands for, within the chart's bound.
class Selecao {
 public:
  // An account of type 'A' selects itself; another type selects only what ListaSubContas returns,
  // so the title's own number is not added here. A nonzero result at any step stops the selection
  // and becomes the caller's error.
  HRESULT Monta(CConexaoPlano& plano, ULONG conta) {
    LONG limite = -1;
    if (const HRESULT hr = plano.GetInterface()->BuscaLimite(&limite)) return hr;
    limite_ = limite;
    _RegContaPS registro{};
    if (const LONG r = plano.Le(conta, &registro)) return r;
    if (registro.cTipo == 'A') {
      contas_.Adiciona(conta);
      return S_OK;
    }
    std::vector<ULONG> subContas;
    if (const HRESULT hr = ListaSubContas(plano.GetInterface(), conta, &subContas)) return hr;
    contas_.Adiciona(subContas);
    return S_OK;
  }
  // The comparison is done in 64 bits, so an account above 2147483647 does not turn negative and
  // slip under the limit. Until Monta has run, the limit of -1 rejects every account.
  bool Contem(ULONG conta) const { return static_cast<LONGLONG>(conta) <= limite_ && contas_.Contem(conta); }

 private:
  LONGLONG limite_ = -1;
  CConjuntoContas contas_;
};

// The walk yields either a positive file error, which needs converting, or a value that is already
// an HRESULT and passes through unchanged.
HRESULT HresultDoPasseio(LONG resultado) {
  return resultado > 0 ? HresultDeErroVQ(static_cast<int>(resultado)) : resultado;
}

void Zera(SALDOS_CONTA* s) {
  s->vSaldoAnterior = CY{};
  std::fill(std::begin(s->vDebito), std::end(s->vDebito), CY{});
  std::fill(std::begin(s->vCredito), std::end(s->vCredito), CY{});
}

}  // namespace

HRESULT CSaldo::CalculaSaldos(SALDOS_CONTA* saldos) {
  Zera(saldos);
  if (!m_pContexto || !m_pContexto->Pronto()) return E_UNEXPECTED;
  CContextoRelatorio& contexto = *m_pContexto;
  // Without the accounting module's folder there are no entries to walk.
  if (contexto.GetDiretorio()[0] == '\0') return kErroDiretorioEmpresa;

  CConexaoPlanoContabil plano;
  if (const LONG r = AbreConexaoPlano(plano, contexto.GetNomeEmpresa(), contexto.GetUsuario(),
                                      contexto.GetNumeroSecao()))
    return r;
  if (const LONG r = plano.CriaServidor()) return r;
  Selecao selecao;
  if (const HRESULT hr = selecao.Monta(plano, saldos->iConta)) return hr;

  // Copied after Zera, so the sums start from 0 while the input fields keep the caller's values
  // for the final store.
  SALDOS_CONTA soma = *saldos;
  contexto.SetPeriodo(saldos->iDiaLeitura, saldos->iDiaFinal);
  LONG passo = 0;
  for (;;) {
    REG_LANCAMENTO_CONTABIL lancamento{};
    USHORT mesAno = 0;
    LONG registro = 0;
    // Any nonzero result leaves the loop; whether it was the end of the period or a failure is
    // decided only after the files are closed.
    passo = contexto.ProximoLancamentoContabil(&lancamento, &mesAno, &registro);
    if (passo != 0) break;
    // An entry carries only its day; month and year come from the walk.
    const USHORT dia = MAcomoDMA(lancamento.cDia, mesAno);
    if (dia > saldos->iDiaFinal) continue;
    const CY valor = CyEm(&lancamento.vValor);
    const bool anterior = dia < saldos->iDiaInicial;
    // Signed, so that an earlier month gives a negative index instead of wrapping. With February
    // 2025 as element 0, January 2025 gives -1 and February 2026 gives 12, and both are dropped.
    const LONG mes = static_cast<LONG>(mesAno) - saldos->iMesAnoInicial;
    const bool noPeriodo = mes >= 0 && mes < kMeses;
    // The two sides are tested separately: a transfer between two selected accounts counts as
    // debit and credit within the period, and cancels out in the opening balance.
    if (selecao.Contem(lancamento.iContaDebito)) {
      if (anterior) {
        soma.vSaldoAnterior += valor;
      } else if (noPeriodo) {
        soma.vDebito[mes] += valor;
      }
    }
    if (selecao.Contem(lancamento.iContaCredito)) {
      if (anterior) {
        soma.vSaldoAnterior -= valor;
      } else if (noPeriodo) {
        soma.vCredito[mes] += valor;
      }
    }
  }
  contexto.FechaLancamentosContabeis();
  if (passo != CContextoRelatorio::kFimPeriodo) return HresultDoPasseio(passo);

  CComPtr<IVQCN_SaldoInicial> inicial;
  HRESULT hr = inicial.CoCreateInstance(CLSID_VQCN_SaldoInicial, nullptr, CLSCTX_ALL);
  if (FAILED(hr)) return hr;
  {
    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(contexto.GetNomeEmpresa()));
    hr = inicial->Inicializa(empresa.get());
  }
  if (FAILED(hr)) return hr;
  hr = inicial->Prepara();
  if (FAILED(hr)) return hr;
  for (LONG n = 1;; ++n) {
    // Zeroed for every call: the call that ends the list may fill nothing.
    _SALDO_INICIALPS registro{};
    // The record is used before the result is checked, so one delivered together with the end of
    // the list still counts; a record left zeroed adds nothing.
    const HRESULT fim = inicial->LeSaldo(n, &registro);
    if (contexto.FilialVisivel(static_cast<SHORT>(registro.iFilial)) && selecao.Contem(registro.iConta)) {
      CY debito = CyEm(&registro.vDebito);
      CY credito = CyEm(&registro.vCredito);
      if (contexto.GetIndexador()) {
        contexto.ConverteValorIndexador(saldos->iDiaLeitura, &debito);
        contexto.ConverteValorIndexador(saldos->iDiaLeitura, &credito);
      }
      if (debito.int64 != 0) soma.vSaldoAnterior += debito;
      if (credito.int64 != 0) soma.vSaldoAnterior -= credito;
    }
    if (fim != S_OK) break;
  }
  inicial->Finaliza();
  *saldos = soma;
  return S_OK;
}

// The connection is local to the call, so callers get only the result code and no open chart.
HRESULT CSaldo::AbrePlano() const {
  if (!m_pContexto) return E_UNEXPECTED;
  CConexaoPlanoContabil plano;
  plano.SetTrataErros(false);
  plano.SetTratarMensagens(false);
  return plano.Inicializa(m_pContexto->GetNomeEmpresa(), m_pContexto->GetUsuario(), m_pContexto->GetNumeroSecao(),
                          '0', '0');
}

HRESULT CSaldo::CalculaSaldoPeriodo(SALDOS_PERIODO* saldos) {
  std::fill(std::begin(saldos->vValores), std::end(saldos->vValores), CY{});
  return AbrePlano();
}

HRESULT CSaldo::CalculaSaldosDiarios(SALDOS_DIARIOS* saldos) {
  std::fill(std::begin(saldos->vDebito), std::end(saldos->vDebito), CY{});
  std::fill(std::begin(saldos->vCredito), std::end(saldos->vCredito), CY{});
  return AbrePlano();
}
