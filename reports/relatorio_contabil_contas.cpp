// The accounts of each filter account of the accounting report, in report
// order, with their value records and parent links.
#include <algorithm>
#include <cstring>

#include "foundation/numbers/bcd.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "reports/ordem_alfabetica.h"
#include "reports/relatorio_contabil.h"

namespace {

constexpr int kFiltroContas = 15;
constexpr std::size_t kClassificacaoCompactada = sizeof(_REGCON_INDEXPS::ClassificacaoCompactada);
// Account numbers are 24 bits: the look-up table never needs more entries.
constexpr LONG kMaximoContas = 1 << 24;

int NivelDe(const _REGCON_INDEXPS& entrada) {
  char texto[2 * kClassificacaoCompactada + 1] = {};
  CBaseRelatorios::DescompactaClassificacao(texto, entrada.ClassificacaoCompactada,
                                            static_cast<SHORT>(kClassificacaoCompactada));
  return 1 + static_cast<int>(std::count(texto, texto + std::strlen(texto), '.'));
}

}  // namespace

HRESULT CRelatorioContabil::PreparaContaFiltro() {
  const int i = conta_;
  if (i >= kFiltroContas - 1 || filtro_.Contas[i + 1] == 0) continuar_ = false;
  titulosTomados_.clear();
  registrosDaPosicao_.clear();
  // Branch records belong to one filter account (also after a run that failed).
  r_.m_arraySaldosFilial.clear();
  posicaoFilial_.clear();
  const LONG limite = std::clamp<LONG>(quantidadeContas_, 0, kMaximoContas);
  r_.m_pPosicaoConta.assign(static_cast<std::size_t>(limite) + 1, -1);
  if (HRESULT hr = ListaContas(filtro_.Contas[i])) return hr;
  if (filtro_.cOrdemAlfabetica == 1) OrdenaAlfabeticamente();
  PreparaSaldos();
  return S_OK;
}

HRESULT CRelatorioContabil::ListaContas(ULONG raiz) {
  std::vector<_REGCON_INDEXPS>& indice = r_.m_pIndice;
  bool titulo = raiz == 0;
  const _RegContaPS* registro = nullptr;
  if (raiz != 0) {
    if (HRESULT hr = LeConta(raiz, &registro)) return hr;
    titulo = registro->cTipo == 'T';
  }
  if (!titulo) {
    indice.assign(2, _REGCON_INDEXPS{});
    indice[0].iConta = raiz | kContaNaoTitulo;
    CompactaBCD(registro->szClassificacao, indice[0].ClassificacaoCompactada,
                static_cast<int>(kClassificacaoCompactada));
    return S_OK;
  }
  vq::platform::UniqueBstr grupo(vq::platform::BstrFromCp1252(raiz == 0 ? "X" : "G"));
  IVQZB_Plano* plano = planoLaco_->GetInterface();
  LONG n = 0;
  if (HRESULT hr = plano->BuscaQuantidade(grupo.get(), raiz, &n)) return hr;
  n = std::max<LONG>(n, 0);
  indice.assign(static_cast<std::size_t>(n) + 1, _REGCON_INDEXPS{});
  if (n > 0) {
    if (HRESULT hr = plano->BuscaIndice(n, indice.data())) return hr;
  }
  return S_OK;
}

void CRelatorioContabil::OrdenaAlfabeticamente() {
  std::vector<_REGCON_INDEXPS>& indice = r_.m_pIndice;
  if (indice.size() < 2) return;
  IVQZB_Plano* plano = planoLaco_->GetInterface();
  // Method 4's results are not tested: an account it cannot read sorts and
  // packs as a zeroed record.
  auto leitor = [plano](ULONG conta) {
    _RegContaPS registro{};
    plano->LeConta(conta, &registro);
    return registro;
  };
  const std::size_t n = indice.size() - 1;
  std::vector<_REGCON_INDEXPS> contas(indice.begin(), indice.begin() + static_cast<std::ptrdiff_t>(n));
  OrdenaContasAlfabeticamente(&contas, leitor);
  std::copy(contas.begin(), contas.end(), indice.begin());
}

void CRelatorioContabil::PreparaSaldos() {
  const std::vector<_REGCON_INDEXPS>& indice = r_.m_pIndice;
  const std::size_t n = indice.empty() ? 0 : indice.size() - 1;
  r_.m_arraySaldos.assign(n + 1, SALDOS_ACOMPANHAMENTO{});
  // Position of the last account met at each level; a classification has at
  // most 28 characters, so 15 levels.
  std::vector<LONG> niveis(2 * kClassificacaoCompactada + 2, 0);
  for (std::size_t j = 0; j < n; ++j) {
    const ULONG conta = indice[j].iConta & kMascaraNumeroConta;
    r_.m_mapIndice[static_cast<LONG>(conta)] = indice[j];
    if (conta < r_.m_pPosicaoConta.size()) r_.m_pPosicaoConta[conta] = static_cast<LONG>(j);
    const int nivel = NivelDe(indice[j]);
    LONG pai = niveis[static_cast<std::size_t>(nivel - 1)];
    if (pai == 0 && nivel == 1) pai = -1;
    r_.m_arraySaldos[j].iPai = pai;
    niveis[static_cast<std::size_t>(nivel)] = static_cast<LONG>(j);
  }
}
