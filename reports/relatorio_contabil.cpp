/*
 * Drives one accounting report from preparation to the generated file, stopping at the first
 * nonzero code, and keeps the look-ups its phases share. Chart records are cached for the whole
 * run, while branch records and position tables last for one filter account. The gathered state
 * lives in the report object, which outlives the run, so the destructor empties the lists there.
 */
#include "reports/relatorio_contabil.h"

#include <cstring>

#include "reports/contexto_relatorio.h"

CRelatorioContabil::CRelatorioContabil(CBaseRelatorios& relatorios)
    : r_(relatorios), escritor_(*relatorios.m_pEscritor) {}

CRelatorioContabil::~CRelatorioContabil() {
  // A run that did not generate its report leaves no file behind.
  if (escritorAberto_) escritor_.FechaRelatorio();
  r_.m_pFiliais.clear();
  r_.m_pIndice.clear();
  r_.m_pPosicaoConta.clear();
  if (r_.m_pContexto != nullptr) r_.m_pContexto->FechaLancamentosContabeis();
}

HRESULT CRelatorioContabil::Executa(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                    const _OR_FILTRO_CONTABILPS& filtro) {
  if (HRESULT hr = Prepara(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, filtro)) return hr;
  while (TemContaFiltro()) {
    if (HRESULT hr = PreparaContaFiltro()) return hr;
    if (HRESULT hr = ReuneValores()) return hr;
    if (HRESULT hr = FechaValores()) return hr;
    if (HRESULT hr = ImprimeContas()) return hr;
    FechaContaFiltro();
  }
  return Encerra();
}

HRESULT CRelatorioContabil::Encerra() {
  LINHA_RELATORIO& linha = r_.m_Linha;
  if (r_.m_bHorizontal != 0 && r_.m_bTemResultado == 1) {
    // The line starts from nothing: no amount of the line before it stays.
    linha.LimpaValores();
    linha.LimpaLinha();
    std::strncpy(linha.szNome, "RESULTADO", sizeof linha.szNome - 1);
    const SALDOS_ACOMPANHAMENTO& resultado = r_.m_SaldosResultado;
    const bool abertos = r_.m_bConsiderarAbertos != 0;
    // Every slot: the month columns count their slots from the report's first month.
    for (int p = 0; p < kMesesRelatorio; ++p) {
      linha.vMeses[LINHA_RELATORIO::kRealizadoMes][p] = resultado.Realizado[p];
      linha.vMeses[LINHA_RELATORIO::kOrcadoMes][p] = resultado.Orcado[p];
      linha.vMeses[LINHA_RELATORIO::kPrevistoComoRealizadoMes][p] = resultado.RealizadoPrevisto[p];
      if (abertos) {
        linha.vMeses[LINHA_RELATORIO::kPrevistoMes][p] = resultado.Previsto[p];
        linha.vMeses[LINHA_RELATORIO::kEmAbertoMes][p] = resultado.EmAberto[p];
      }
    }
    // Has to follow LimpaValores, which zeroes iMesAno.
    linha.iMesAno = r_.m_Filtro.iMesAnoPeridoOrcadoFinal;
    r_.ImprimeLinha(0);
  }
  // Nothing written: no report; the destructor closes the writer.
  if (r_.m_bPrimeiraLinha != 0) return CBaseRelatorios::kNadaAListar;
  const LONG resultado = escritor_.GeraRelatorio();
  // Closed whatever GeraRelatorio returned; resetting the flag then keeps the destructor from
  // closing the writer a second time.
  escritor_.FechaRelatorio();
  escritorAberto_ = false;
  return resultado;
}

// A failed read is not stored, so a later call asks the chart again. Pointers handed out stay
// valid while registros_ grows, because an unordered_map does not move its elements on a rehash.
HRESULT CRelatorioContabil::LeConta(ULONG iConta, const _RegContaPS** registro) {
  auto it = registros_.find(iConta);
  if (it == registros_.end()) {
    _RegContaPS lido{};
    if (LONG r = planoLaco_->Le(iConta, &lido)) return r;
    it = registros_.emplace(iConta, lido).first;
  }
  *registro = &it->second;
  return S_OK;
}

// Saves the map search for an account already met at position j. PreparaContaFiltro empties the
// table, since the same position then means another account. A position outside the list, such as
// -1, is still read through LeConta but not remembered.
HRESULT CRelatorioContabil::LeContaDaPosicao(LONG j, ULONG iConta, const _RegContaPS** registro) {
  const std::size_t p = static_cast<std::size_t>(j);
  if (p >= registrosDaPosicao_.size()) registrosDaPosicao_.resize(r_.m_arraySaldos.size(), nullptr);
  if (p < registrosDaPosicao_.size() && registrosDaPosicao_[p] != nullptr) {
    *registro = registrosDaPosicao_[p];
    return S_OK;
  }
  if (HRESULT hr = LeConta(iConta, registro)) return hr;
  if (p < registrosDaPosicao_.size()) registrosDaPosicao_[p] = *registro;
  return S_OK;
}

// posicaoFilial_ holds indexes into the vector, so the two must be cleared together. The returned
// reference lasts until another pair is appended, which may move the records.
SALDOS_ACOMPANHAMENTO_FILIAL& CRelatorioContabil::SaldoFilial(ULONG iConta, USHORT iFilial) {
  std::vector<SALDOS_ACOMPANHAMENTO_FILIAL>& saldos = r_.m_arraySaldosFilial;
  const auto [it, novo] = posicaoFilial_.try_emplace({iConta, iFilial}, saldos.size());
  if (novo) {
    saldos.emplace_back();
    saldos.back().iConta = iConta;
    saldos.back().iFilial = iFilial;
  }
  return saldos[it->second];
}

// Searches with find, so asking for an absent value adds no entry to the map.
CY CRelatorioContabil::ValorFilial(int iTipoValor, ULONG iConta, int iColuna, USHORT iFilial) const {
  const auto it = r_.m_mapValoresFilial.find(
      {static_cast<BYTE>(iTipoValor), iConta, static_cast<USHORT>(iColuna), iFilial});
  CY valor;
  valor.int64 = it == r_.m_mapValoresFilial.end() ? 0 : it->second.int64;
  return valor;
}

void CRelatorioContabil::FechaContaFiltro() {
  if (filtro_.RelacionarFilial != 0) {
    r_.m_arraySaldosFilial.clear();
    posicaoFilial_.clear();
  }
  r_.m_pIndice.clear();
  r_.m_pPosicaoConta.clear();
  registrosPlano_.clear();
  // PreparaContaFiltro picks the next entry of filtro_.Contas by this index.
  ++conta_;
}
