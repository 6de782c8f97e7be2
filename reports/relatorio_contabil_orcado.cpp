// The budgeted amounts of a filter account of the accounting report, branch by
// branch for the branches the user may see: plain amounts of the budget lines,
// percentages of a realised amount, or what the budget core's own lookup
// computes for lines that depend on other budget lines.
#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/com/instancia_servidor.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/money/cy_operacoes.h"
#include "platform/com/com_ptr.h"
#include "reports/relatorio_contabil.h"
#include "server/business/valores_orcados.h"
#include "server/files/cy_empacotado.h"

namespace {

constexpr int kTipoOrcado = 0;
constexpr int kMesesBloco = CSaldo::kMeses;
constexpr std::size_t kNomePermissao = sizeof(_IDENTIFICACAO_PERMISSAOPS::szEmpresa) - 1;
constexpr USHORT kMaiorFilial = 999;

// A money value kept at two decimals, cut.
CVQCurrencyEx DuasDecimais(CY valor) {
  CVQCurrencyEx v;
  v.SetDuasDecimais();
  v = valor;
  return v;
}

}  // namespace

HRESULT CRelatorioContabil::SomaOrcado() {
  CComPtr<IVQZB_PermissaoFilial> servidor;
  HRESULT hr = servidor.CoCreateInstance(CLSID_VQZB_PermissaoFilial, nullptr, kContextoServidores);
  if (FAILED(hr)) return hr;
  const std::string empresa = r_.GetNomeEmpresa();
  // The block holds 31 characters and the zero byte; a longer name would
  // name another company once cut.
  if (empresa.size() > kNomePermissao) return E_INVALIDARG;
  _IDENTIFICACAO_PERMISSAOPS bloco{};
  std::memcpy(bloco.szEmpresa, empresa.data(), empresa.size());
  bloco.iUsuario = r_.GetUsuario();
  bloco.lNumeroSecao = r_.GetNumeroSecao();
  if (hr = servidor->Inicializa(bloco); FAILED(hr)) return hr;
  auto tabela = std::make_unique<_PERMISSAO_FILIAISPS>();
  std::memset(tabela.get(), 0, sizeof *tabela);
  if (hr = servidor->BuscaPermissoes(r_.GetUsuario(), tabela.get()); FAILED(hr)) return hr;
  for (const FILIAL_RELATORIO& filial : r_.m_pFiliais) {
    // The table, like entries and budget lines, knows the branch by its
    // number, which need not be its position in the list.
    const USHORT numero = filial.iFilial;
    if (numero > kMaiorFilial || tabela->cFilial[numero] == 0) continue;
    if (HRESULT r = SomaOrcadoFilial(numero)) return r;
  }
  return FalhaValorFilial();
}

void CRelatorioContabil::PreparaMesesOrcado() {
  mesesOrcado_.clear();
  posicoesOrcado_.clear();
  const bool realizado = filtro_.bAcumuladoOrcadoUsarPeriodoRealizado != 0;
  const int primeiro = realizado ? filtro_.iMesAnoInicial : filtro_.iMesAnoPeridoOrcadoInicial;
  const int ultimo = realizado ? filtro_.iMesAnoFinal : filtro_.iMesAnoPeridoOrcadoFinal;
  for (int m = primeiro; m <= ultimo; ++m) {
    USHORT posicao = 0;
    if (!periodo_->Posicao(static_cast<WORD>(m), &posicao)) continue;
    mesesOrcado_.push_back(static_cast<USHORT>(m));
    posicoesOrcado_.push_back(posicao);
  }
}

HRESULT CRelatorioContabil::SomaOrcadoFilial(USHORT iFilial) {
  const std::size_t n = r_.m_pIndice.empty() ? 0 : r_.m_pIndice.size() - 1;
  for (std::size_t j = 0; j < n; ++j)
    if (HRESULT hr = SomaOrcadoConta(j, iFilial)) return hr;
  return S_OK;
}

HRESULT CRelatorioContabil::SomaOrcadoConta(std::size_t j, USHORT iFilial) {
  const ULONG conta = r_.m_pIndice[j].iConta & kMascaraNumeroConta;
  if (filtro_.cTipoOrcamento == 2) {
    // Only the accounts the financial module uses have a budget of their own then.
    const _RegContaPS* registro = nullptr;
    if (HRESULT hr = LeContaDaPosicao(static_cast<LONG>(j), conta, &registro)) return hr;
    if (registro->cLadoCredito != 'S' && registro->cLadoDebito != 'S') return S_OK;
  }
  r_.m_arrayValores.clear();
  r_.m_bTemPercentual = 0;
  if (HRESULT hr = r_.BuscaValorOrcado(conta, filtro_.iMesAnoPeriodoContabilInicial, iFilial)) return hr;

  const std::vector<USHORT>& meses = mesesOrcado_;
  const std::vector<USHORT>& posicoes = posicoesOrcado_;
  if (meses.empty()) return S_OK;
  if (r_.m_arrayValores.empty() && !r_.m_bTemPercentual) {
    // No value in any month: what the months would do with 0 is read the
    // account once and make its branch record.
    const _RegContaPS* registro = nullptr;
    if (HRESULT hr = LeContaDaPosicao(static_cast<LONG>(j), conta, &registro)) return hr;
    if (filtro_.RelacionarFilial != 0 && r_.PosicaoDaConta(conta) >= 0) SaldoFilial(conta, iFilial);
    return S_OK;
  }
  std::vector<CY> daBase;
  if (r_.m_bTemPercentual) ValoresDaBase(conta, iFilial, meses, &daBase);

  for (std::size_t k = 0; k < meses.size(); ++k) {
    const USHORT s = posicoes[k];
    r_.m_iPosicaoMes = s;
    LONG vinculo = 0;
    CY v = r_.PegaValor(meses[k], &vinculo);
    if (vinculo != 0) {
      if (HRESULT hr = Percentual(static_cast<ULONG>(vinculo), s, v, &v)) return hr;
    }
    if (r_.m_bTemPercentual) v = daBase[k];
    if (r_.PosicaoDaConta(conta) < 0) continue;
    if (v.int64 != 0) r_.m_arraySaldos[j].Orcado[s] += v;
    r_.SetGetValorFilial(1, 0, kTipoOrcado, 0, conta, s, iFilial, v);
    const _RegContaPS* registro = nullptr;
    if (HRESULT hr = LeContaDaPosicao(static_cast<LONG>(j), conta, &registro)) return hr;
    if (r_.m_cPlanoAlternativo == 0)
      r_.AdicionaTotalContasResultado(static_cast<BYTE>(GrupoDe(*registro)), s, v, kTipoOrcado, 0);
    if (filtro_.RelacionarFilial != 0) SaldoFilial(conta, iFilial).Orcado[s] += v;
  }
  return FalhaValorFilial();
}

HRESULT CRelatorioContabil::Percentual(ULONG iVinculo, USHORT posicao, CY valor, CY* resultado) {
  CY base;
  const LONG k = r_.PosicaoDaConta(iVinculo);
  if (k >= 0) {
    base = r_.m_arraySaldos[static_cast<std::size_t>(k)].Realizado[posicao];
  } else {
    const SALDOS_CONTA* bloco = nullptr;
    const USHORT janela = static_cast<USHORT>(posicao / kMesesBloco * kMesesBloco);
    if (HRESULT hr = BlocoSaldos(iVinculo, janela, &bloco)) return hr;
    const int mes = posicao - janela;
    base = bloco->vDebito[mes] - bloco->vCredito[mes];
  }
  CVQCurrencyEx produto = DuasDecimais(valor);
  produto *= static_cast<CY>(DuasDecimais(base));
  produto /= 100.0;
  *resultado = produto;
  return S_OK;
}

HRESULT CRelatorioContabil::BlocoSaldos(ULONG iVinculo, USHORT janela, const SALDOS_CONTA** bloco) {
  // One block per link account and twelve-month window: a later window, or
  // another link of the same account, never reads the first one's months.
  const auto chave = std::make_pair(iVinculo, janela);
  auto it = blocos_.find(chave);
  if (it == blocos_.end()) {
    const CPeriodoRelatorio& periodo = *periodo_;
    const WORD inicio = static_cast<WORD>(periodo.GetMesInicial() + janela);
    SALDOS_CONTA saldos{};
    saldos.iConta = iVinculo;
    saldos.iDiaLeitura = janela == 0 ? periodo.GetPrimeiroDia() : MAcomoDMA(1, inicio);
    saldos.iDiaInicial = saldos.iDiaLeitura;
    saldos.iDiaFinal = std::min(periodo.GetUltimoDia(),
                                CPeriodoRelatorio::UltimoDiaDoMes(static_cast<WORD>(inicio + kMesesBloco - 1)));
    saldos.iMesAnoInicial = inicio;
    if (HRESULT hr = r_.m_Saldo.CalculaSaldos(&saldos)) return hr;
    it = blocos_.emplace(chave, saldos).first;
  }
  *bloco = &it->second;
  return S_OK;
}

void CRelatorioContabil::ValoresDaBase(ULONG iConta, USHORT iFilial, const std::vector<USHORT>& meses,
                                          std::vector<CY>* valores) {
  std::vector<_REG_ORC> pedidos(meses.size());
  for (std::size_t k = 0; k < meses.size(); ++k) {
    pedidos[k] = {};
    pedidos[k].iContaContabil = iConta;
    pedidos[k].iFilial = iFilial;
    pedidos[k].iMesAno = meses[k];
  }
  std::vector<_REG_ORC> respostas(meses.size());
  std::memset(respostas.data(), 0, respostas.size() * sizeof(_REG_ORC));
  // One call for every month; should it fail, each month is asked alone, so
  // that a month that fails gives 0 without taking the later months with it.
  HRESULT hr = CValoresOrcados(r_).Busca(static_cast<LONG>(pedidos.size()), pedidos.data(), respostas.data());
  if (hr != S_OK) {
    std::memset(respostas.data(), 0, respostas.size() * sizeof(_REG_ORC));
    for (std::size_t k = 0; k < pedidos.size(); ++k) {
      _REG_ORC resposta{};
      if (CValoresOrcados(r_).Busca(1, &pedidos[k], &resposta) == S_OK) respostas[k] = resposta;
    }
  }
  valores->resize(meses.size());
  for (std::size_t k = 0; k < meses.size(); ++k) (*valores)[k] = CyEm(&respostas[k].vValor);
}
