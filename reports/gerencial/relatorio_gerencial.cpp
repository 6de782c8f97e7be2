// The managerial report methods of the report backend.
#include <vector>

#include "reports/base_relatorios.h"

void CBaseRelatorios::SetOpcoesGerenciais(const _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado) {
  OPCOES_GERENCIAIS& o = m_OpcoesGerenciais;
  o.m_iConsiderarPrevisto = filtro.bConsiderarPrevisto;
  o.m_iConsiderarAbertos = filtro.bConsiderarAbertos;
  o.m_cTipoOrcamento = filtro.cTipoOrcamento;
  if (bSoOrcado) return;  // the budgeted-only report keeps the others as they are
  o.m_cListarDiferenca = filtro.cListarDiferenca;
  o.m_cNaoConsiderarSaldoAnterior = filtro.cNaoConsiderarSaldoAnterior;
  o.m_cNaoConsiderarNaoOrcadas = filtro.cNaoConsiderarNaoOrcadas;
}

HRESULT CBaseRelatorios::CarregaFinanceiroGerencial(const _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado) {
  const BYTE tipo = filtro.cTipoOrcamento;
  if (tipo != 1 && tipo != 2) return S_OK;
  if (HRESULT hr = m_Financeiro.Inicializa(GetNomeEmpresa(), GetUsuario(), GetNumeroSecao())) return hr;
  if (tipo == 2) return m_Financeiro.CarregaCompetencia(filtro.iMesInicial, filtro.iMesFinal, 1);
  return bSoOrcado ? m_Financeiro.CarregaCaixa(filtro.iMesInicial, filtro.iMesFinal, 1)
                   : m_Financeiro.CarregaCaixa(filtro.iMesOrcInicial, filtro.iMesOrcFinal, 1);
}

HRESULT CBaseRelatorios::CarregaLinhasGerenciais() {
  LONG quantidade = 0;
  if (HRESULT hr = BuscaQuantidade(&quantidade)) return hr;
  const std::size_t n = quantidade > 0 ? static_cast<std::size_t>(quantidade) : 0;
  std::vector<LONG> registros(n);
  if (HRESULT hr = BuscaPonteiros(quantidade, registros.data())) return hr;
  m_arrayLinhas.assign(registros.begin(), registros.end());
  m_arrayManutencao.assign(n, _OR_MANUTENCAOPS{});
  return BuscaRegistrosManutencao(quantidade, registros.data(), m_arrayManutencao.data());
}
