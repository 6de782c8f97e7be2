// The realised amounts of a filter account of the accounting report: every
// entry of the period added to its debit and credit accounts, month slot by
// month slot, from the source of the budget kind.
#include "foundation/dates/mes_ano.h"
#include "foundation/money/cy_operacoes.h"
#include "reports/contexto_relatorio.h"
#include "reports/relatorio_contabil.h"
#include "server/files/cy_empacotado.h"

namespace {

constexpr int kTipoRealizado = 1;

}  // namespace

HRESULT CRelatorioContabil::SomaRealizado() {
  // The value letter follows TipoValor for every filter account, not only the first.
  r_.m_cLetraValor = filtro_.TipoValor == 0 ? 'D' : filtro_.TipoValor == 1 ? 'C' : 'M';
  const CPeriodoRelatorio& periodo = *periodo_;
  escritor_.SetCabecalhoPeriodo(DMAcomoMA(periodo.GetPrimeiroDia()), DMAcomoMA(periodo.GetUltimoDia()), 2);
  const BYTE tipo = filtro_.cTipoOrcamento;
  r_.m_pContexto->SetPeriodo(periodo.GetInicioLeitura(), periodo.GetUltimoDia());
  if (tipo > 2) return S_OK;
  HRESULT resultado = S_OK;
  for (;;) {
    REG_LANCAMENTO_CONTABIL lancamento{};
    WORD mesAno = 0;
    bool fim = false;
    resultado = ProximoLancamento(&lancamento, &mesAno, &fim);
    if (resultado != S_OK || fim) break;
    if ((resultado = SomaLancamento(lancamento, mesAno)) != S_OK) break;
  }
  if (tipo == 0) r_.m_pContexto->FechaLancamentosContabeis();
  if (resultado == S_OK) resultado = FalhaValorFilial();
  return resultado;
}

HRESULT CRelatorioContabil::ProximoLancamento(REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno, bool* fim) {
  if (filtro_.cTipoOrcamento == 0) {
    LONG registro = 0;
    const LONG r = r_.m_pContexto->ProximoLancamentoContabil(lancamento, mesAno, &registro);
    // Only the end of the period ends the walk; any other answer is a month
    // file that could not be read, and a report of part of the entries would
    // look complete.
    *fim = r == CContextoRelatorio::kFimPeriodo;
    return r == 0 || *fim ? S_OK : r;
  }
  const HRESULT r = r_.m_Financeiro.BuscaProximoLancamento(lancamento, mesAno);
  *fim = r == -1;
  return r == 0 || *fim ? S_OK : r;
}

HRESULT CRelatorioContabil::SomaLancamento(const REG_LANCAMENTO_CONTABIL& lancamento, WORD mesAno) {
  const CPeriodoRelatorio& periodo = *periodo_;
  const CPeriodoRelatorio::Situacao situacao = periodo.Classifica(mesAno, static_cast<BYTE>(lancamento.cDia));
  if (situacao == CPeriodoRelatorio::Situacao::kPosterior) return S_OK;
  USHORT posicao = 0;
  if (situacao == CPeriodoRelatorio::Situacao::kNoPeriodo && !periodo.Posicao(mesAno, &posicao)) return S_OK;
  r_.m_iPosicaoMes = posicao;
  const CY valor = CyEm(&lancamento.vValor);
  const bool previsto = filtro_.cTipoOrcamento == 2 && lancamento.iMarcaFinanceiro == 1;
  const USHORT filial = static_cast<USHORT>(lancamento.iFilial);
  if (HRESULT hr = SomaLado(lancamento.iContaDebito, false, situacao, posicao, valor, previsto, filial, mesAno))
    return hr;
  return SomaLado(lancamento.iContaCredito, true, situacao, posicao, valor, previsto, filial, mesAno);
}

HRESULT CRelatorioContabil::SomaLado(ULONG iConta, bool credito, CPeriodoRelatorio::Situacao situacao,
                                     USHORT posicao, CY valor, bool previsto, USHORT iFilial, WORD mesAno) {
  const LONG j = r_.PosicaoDaConta(iConta);
  if (j < 0) return S_OK;
  const _RegContaPS* registro = nullptr;
  if (HRESULT hr = LeContaDaPosicao(j, iConta, &registro)) return hr;
  SALDOS_ACOMPANHAMENTO& saldo = r_.m_arraySaldos[static_cast<std::size_t>(j)];
  const CY negativo = -valor;
  if (situacao == CPeriodoRelatorio::Situacao::kAnterior) {
    if (GrupoSaldo(GrupoDe(*registro))) {
      if (previsto) {
        saldo.RealizadoPrevisto[0] += credito ? negativo : valor;
      } else {
        saldo.Realizado[0] += credito ? negativo : valor;
        r_.SetGetValorFilial(1, 0, kTipoRealizado, 0, iConta, 0, iFilial, credito ? negativo : valor);
      }
    }
    // An earlier entry still makes the account's branch record.
    if (filtro_.RelacionarFilial != 0) SaldoFilial(iConta, iFilial);
    return S_OK;
  }
  // Credits add with the letter 'C' and subtract with every other letter.
  const bool soma = !credito || r_.m_cLetraValor == 'C';
  const CY quantia = soma ? valor : negativo;
  if (previsto) {
    saldo.RealizadoPrevisto[posicao] += quantia;
  } else {
    saldo.Realizado[posicao] += quantia;
    r_.SetGetValorFilial(1, 0, kTipoRealizado, 0, iConta, posicao, iFilial, quantia);
    if (r_.m_bConsiderarAbertos && (!credito || r_.m_cLetraValor != 'C')) SubtraiTitulos(iConta, posicao, iFilial, mesAno);
  }
  if (filtro_.RelacionarFilial != 0) SaldoFilial(iConta, iFilial).Realizado[posicao] += quantia;
  return S_OK;
}

void CRelatorioContabil::SubtraiTitulos(ULONG iConta, USHORT posicao, USHORT iFilial, WORD mesAno) {
  // The open titles of an account, branch and month count once, however many
  // entries the account has in that month.
  if (!titulosTomados_.emplace(iConta, iFilial, mesAno).second) return;
  const MapaTotaisTitulos& totais = r_.m_Financeiro.m_mapTotaisTitulos;
  SALDOS_ACOMPANHAMENTO& saldo = r_.m_arraySaldos[static_cast<std::size_t>(r_.PosicaoDaConta(iConta))];
  saldo.Previsto[posicao] -= TotalDoTitulo(totais, {iConta, 0, iFilial, mesAno, 1});
  saldo.EmAberto[posicao] -= TotalDoTitulo(totais, {iConta, 0, iFilial, mesAno, 0});
}
