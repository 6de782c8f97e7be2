/*
 * Turns an account and an optional managerial account into sets of accounts, then adds the
 * matching entries into one amount per month. BuscaSaldoMensal checks the range, zeroes the
 * caller's array and picks the source: entries loaded by m_financeiro for kind 1, otherwise the
 * monthly files through SomaArquivosContabeis. Both paths end in SomaLancamentos, which works
 * directly on the caller's array, so a failure after some months have been added has to clear it
 * again.
 */
#include "server/entries/gerencial_realizado.h"

#include <algorithm>

#include "family/vq_mens.h"
#include "foundation/registry/vq_pastas.h"
#include "server/business/abre_conexao_plano.h"
#include "server/business/contexto_objeto.h"
#include "server/business/sub_contas_plano.h"
#include "server/entries/lancamentos_mes.h"
#include "server/entries/leitura_antecipada.h"
#include "server/entries/soma_lancamentos.h"
#include "server/financial/lancamentos_financeiro.h"

// m_financeiro is handed m_servidores, so m_servidores must stay declared before it: members are
// built in that order and destroyed in reverse.
CGerencialRealizado::CGerencialRealizado() : m_servidores(&VUVudezUdod2), m_financeiro(m_servidores) {}
CGerencialRealizado::~CGerencialRealizado() = default;

HRESULT CGerencialRealizado::Inicializa(const std::string& empresa, USHORT usuario, LONG sessao, BYTE tipoOrcamento) {
  m_strEmpresa = empresa;
  m_iUsuario = usuario;
  m_lNumeroSecao = sessao;
  m_cTipoOrcamento = tipoOrcamento;
  return S_OK;
}

HRESULT CGerencialRealizado::ConjuntoDaConta(CConexaoPlano& conexao, ULONG conta, CConjuntoContas* conjunto) {
  _RegContaPS registro{};
  if (const LONG r = conexao.Le(conta, &registro)) return r;
  if (registro.cTipo == 'T') {
    std::vector<ULONG> subContas;
    if (const HRESULT hr = ListaSubContas(conexao.GetInterface(), conta, &subContas)) return hr;
    conjunto->Adiciona(subContas);
  }
  // Covers an analytic account and also a title whose list came back empty; either then stands for
  // itself. It relies on the caller passing in an empty set.
  if (conjunto->Vazio()) conjunto->Adiciona(conta);
  return S_OK;
}

HRESULT CGerencialRealizado::BuscaSaldoMensal(WORD iMesAnoInicial, LONG lQuantidade, ULONG lContaContabil,
                                              ULONG lContaGerencial, CY* pCurrency) {
  if (lQuantidade < 0) return E_INVALIDARG;
  // The last month is worked out in 64 bits so that a large count cannot wrap. Month 65535 with a
  // count of 1 passes; with a count of 2 it gives 65536 and is refused.
  if (lQuantidade > 0 && (iMesAnoInicial == 0 || LONGLONG{iMesAnoInicial} + lQuantidade - 1 > 0xFFFF))
    return E_INVALIDARG;
  if (lQuantidade > 0 && !pCurrency) return E_POINTER;
  // Done before the first step that can fail, so the early returns below leave zeros. With a count
  // of 0 nothing is written and pCurrency may be null.
  std::fill(pCurrency, pCurrency + lQuantidade, CY{});

  if (m_cTipoOrcamento == 1) {
    if (const HRESULT hr = m_financeiro.Inicializa(m_strEmpresa, m_iUsuario, m_lNumeroSecao)) return hr;
    // With no months there is no last month to compute, so the load is skipped, though
    // m_financeiro has still been initialised.
    if (lQuantidade > 0) {
      const WORD iMesAnoFinal = static_cast<WORD>(iMesAnoInicial + lQuantidade - 1);
      if (const HRESULT hr = m_financeiro.CarregaCaixa(iMesAnoInicial, iMesAnoFinal, lContaGerencial != 0 ? 1 : 0))
        return hr;
    }
  }

  CConexaoPlanoContabil planoContabil;
  if (const LONG r = AbreConexaoPlano(planoContabil, m_strEmpresa, m_iUsuario, m_lNumeroSecao)) return r;
  CConexaoPlanoGerencial planoGerencial;
  if (const LONG r = AbreConexaoPlano(planoGerencial, m_strEmpresa, m_iUsuario, m_lNumeroSecao)) return r;

  CConjuntoContas contabeis;
  if (const HRESULT hr = ConjuntoDaConta(planoContabil, lContaContabil, &contabeis)) return hr;
  CConjuntoContas gerenciais;
  if (lContaGerencial != 0) {
    if (const HRESULT hr = ConjuntoDaConta(planoGerencial, lContaGerencial, &gerenciais)) return hr;
  }
  // Null means that no managerial account was asked for; SomaArquivosContabeis chooses its way of
  // reading by it.
  const CConjuntoContas* pGerenciais = lContaGerencial != 0 ? &gerenciais : nullptr;

  HRESULT hr = S_OK;
  if (m_cTipoOrcamento == 1) {
    // One walk over every month: each entry carries its own.
    CLancamentosFinanceiro fonte(m_financeiro);
    hr = SomaLancamentos(fonte, contabeis, pGerenciais, iMesAnoInicial, lQuantidade, pCurrency);
  } else {
    hr = SomaArquivosContabeis(iMesAnoInicial, lQuantidade, contabeis, pGerenciais, pCurrency);
  }
  // Months added before the failure are wiped, so the caller gets no partial sums.
  if (FAILED(hr)) std::fill(pCurrency, pCurrency + lQuantidade, CY{});
  return hr;
}

HRESULT CGerencialRealizado::SomaArquivosContabeis(WORD iMesAnoInicial, LONG lQuantidade,
                                                   const CConjuntoContas& contabeis,
                                                   const CConjuntoContas* gerenciais, CY* pCurrency) {
  std::string pasta;
  // Stops before any file is opened, because opening a month's missing file creates it.
  if (!LeDiretorioEmpresa("CN", m_strEmpresa, pasta) || pasta.empty()) return kErroDiretorioEmpresa;
  if (gerenciais) {
    // The apportionments name their entries at random: both files are read
    // and summed on this thread, where the entries stay in the cache.
    CLancamentosMes mes;
    for (LONG i = 0; i < lQuantidade; ++i) {
      if (const HRESULT hr = mes.Abre(pasta, static_cast<WORD>(iMesAnoInicial + i))) return hr;
      // Each month gets the whole range and the same array, so the totals build up in pCurrency
      // from call to call.
      const HRESULT hr = SomaLancamentos(mes, contabeis, gerenciais, iMesAnoInicial, lQuantidade, pCurrency);
      mes.Fecha();
      if (hr != S_OK) return hr;
    }
    return S_OK;
  }
  // Each month's entries are opened and read while the month before is summed.
  CLeituraAntecipada leitura(pasta, iMesAnoInicial, lQuantidade, false);
  for (LONG i = 0; i < lQuantidade; ++i) {
    CLancamentosMes* mes = nullptr;
    if (const HRESULT hr = leitura.Proximo(&mes)) return hr;
    const HRESULT hr = SomaLancamentos(*mes, contabeis, gerenciais, iMesAnoInicial, lQuantidade, pCurrency);
    // The month belongs to leitura and is given back once summed, before the result is looked at;
    // mes must not be used after this.
    leitura.Libera();
    if (hr != S_OK) return hr;
  }
  return S_OK;
}
