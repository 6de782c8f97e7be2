#include "reports/relatorio_contabil.h"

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
    if (HRESULT hr = SomaRealizado()) return hr;
    if (HRESULT hr = SomaSaldosAnteriores()) return hr;
    if (HRESULT hr = SomaOrcado()) return hr;
    FechaContaFiltro();
  }
  return S_OK;
}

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
  ++conta_;
}
