// The accounting report's budgeted-value lookup: the monthly values of the
// budget lines of one account (and branch), summed month by month.
#include <algorithm>
#include <vector>

#include "reports/base_relatorios.h"
#include "server/files/cy_empacotado.h"

// Appends the monthly values of the account's budget lines to m_arrayValores, where PegaValor sums
// them. The array is not cleared here, so values of successive calls add up. An account without
// lines is a success that adds nothing.
HRESULT CBaseRelatorios::BuscaValorOrcado(ULONG iConta, USHORT /*iMesAno*/, USHORT iFilial) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::BuscaValorOrcado");
  // The flag is kept apart from the array so that an empty budget is not fetched again on the next
  // call.
  if (!m_bLinhasCarregadas && m_arrayManutencao.empty()) {
    LONG quantidade = 0;
    if (HRESULT hr = BuscaQuantidade(&quantidade)) return hr;
    // A negative count would turn into a huge size, so it is raised to zero.
    std::vector<LONG> registros(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)));
    if (HRESULT hr = BuscaPonteiros(quantidade, registros.data())) return hr;
    std::vector<_OR_MANUTENCAOPS> linhas(registros.size());
    if (HRESULT hr = BuscaRegistrosManutencao(quantidade, registros.data(), linhas.data())) return hr;
    // Stored after all three reads have succeeded; a failure leaves the array empty and the next
    // call tries again.
    m_arrayManutencao = std::move(linhas);
    m_bLinhasCarregadas = true;
  }
  // The lines of each account, in line order, so that one account does not
  // walk every line of the budget.
  if (m_iLinhasIndexadas != m_arrayManutencao.size()) {
    m_mapLinhasConta.clear();
    for (std::size_t i = 0; i < m_arrayManutencao.size(); ++i) {
      const _OR_MANUTENCAOPS_CHAVE chave = m_arrayManutencao[i].chave;
      const ULONG conta = chave.ipContabil;  // by value: the packed field is not aligned
      m_mapLinhasConta[conta].push_back(i);
    }
    m_iLinhasIndexadas = m_arrayManutencao.size();
  }
  // This is the last line of the whole budget, whichever account was asked for.
  if (!m_arrayManutencao.empty()) m_RegManutencao = m_arrayManutencao.back();
  const auto linhas = m_mapLinhasConta.find(iConta);
  if (linhas == m_mapLinhasConta.end()) return S_OK;
  for (std::size_t posicao : linhas->second) {
    const _OR_MANUTENCAOPS& linha = m_arrayManutencao[posicao];
    const _OR_MANUTENCAOPS_CHAVE chave = linha.chave;
    // Branch 0 takes the lines of all branches.
    if (iFilial != 0 && chave.ipFilial != iFilial) continue;
    const _OR_MANUTENCAOPS_CHAVE base = linha.chaveOrcamento;
    // A line based on another budget account marks the percentages as present, even when it holds
    // no values of its own.
    if (base.ipContabil != 0) m_bTemPercentual = 1;
    const BYTE quantidade = linha.iQuantidadeMAV;
    if (quantidade == 0) continue;
    m_arrayDataValores.assign(quantidade, _OR_DATA_VALORESPS{});
    if (HRESULT hr = LeLista(static_cast<LONG>(linha.ipMesAnoValor), quantidade, m_arrayDataValores.data())) return hr;
    // The link is held once per line and copied to each of its months, so PegaValor can return it
    // with the sum.
    const ULONG vinculo = linha.ipPercentualctContabil;
    for (const _OR_DATA_VALORESPS& valor : m_arrayDataValores) {
      DATA_VALORES_PERCENTUAL d{};
      PoeCy(&d.vValor, CyEm(&valor.vValor));
      d.iMesAno = valor.iMesAno;
      d.ipPercentualctContabil = vinculo;
      m_arrayValores.push_back(d);
    }
  }
  return S_OK;
}

// Sums the loaded values of one month: lines of 100 and 50 give 150. The link returned is that of
// the last matching value, or 0 when the month has none, and piContaVinculo may be null.
CY CBaseRelatorios::PegaValor(USHORT iMesAno, LONG* piContaVinculo) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::PegaValor");
  CVQCurrencyEx soma;
  LONG vinculo = 0;
  for (const DATA_VALORES_PERCENTUAL& valor : m_arrayValores) {
    if (valor.iMesAno != iMesAno) continue;
    soma += CyEm(&valor.vValor);
    vinculo = static_cast<LONG>(valor.ipPercentualctContabil);
  }
  if (piContaVinculo != nullptr) *piContaVinculo = vinculo;
  return soma;
}
