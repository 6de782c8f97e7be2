// Set-up of a managerial report run: the filter's options, the connections to
// both charts, and the selection of the accounts of each chart with their
// displacements.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "foundation/numbers/bcd.h"
#include "platform/bstr.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "reports/gerencial/chave_cruzada.h"
#include "reports/gerencial/rel_orc_ger.h"

namespace {

// Buckets of the key map: a run keys every budget line and every apportionment.
constexpr std::size_t kBaldesChaves = 500000;
// Most pairs of classes of accounts whose keys are remembered (1 MB).
constexpr std::size_t kMaximoParesDeClasses = 1u << 18;
// The filter's accounting accounts: ten and one more.
constexpr int kContasFiltro = 11;

// Marks an account of the selection; null when the chart's count leaves its
// number without an entry.
DESLOC_M_ORC* Marca(std::vector<DESLOC_M_ORC>& contas, ULONG conta, const BYTE* classificacao, ULONG deslocamento,
                    char marca) {
  if (conta >= contas.size()) return nullptr;
  DESLOC_M_ORC& d = contas[conta];
  std::memcpy(d.ClaComp, classificacao, sizeof d.ClaComp);
  d.iDeslocamento = deslocamento;
  d.cMarca = marca;
  return &d;
}

// Appends a listing entry to a chart's sequence; its account number.
ULONG AdicionaSequencia(std::vector<SEQ_ORCCLA_M>& sequencia, const _REGCON_INDEXPS& entrada) {
  SEQ_ORCCLA_M s{};
  std::memcpy(s.ClaComp, entrada.ClassificacaoCompactada, sizeof s.ClaComp);
  s.iConta = static_cast<ULONG>(entrada.iConta) & kMascaraNumeroConta;
  sequencia.push_back(s);
  return s.iConta;
}

}  // namespace

LONG CRelOrcGer::Prepara() {
  m_Inversao.Reinicia(kBaldesChaves);
  m_mapTiposConta.clear();
  // A second run on the same object gives the same report: its result starts anew.
  m_TotaisResultado = VALORES_ORCINV_M{};
  m_bHaResultado = 0;
  m_bHorizontal = m_pFiltro->cRelatorioHorizontal != 0;
  bPrimeiraLinha = 1;
  m_iProfundidadeMascara = PontosDaChave(m_szMascaraCruzada);
  m_strTotalGeral = ChaveTotalGeral(m_szMascaraCruzada);

  // The packed record's accounts are copied by bytes.
  static_assert(sizeof m_pFiltro->ContaContabilMultiplo / sizeof(ULONG) + 1 == kContasFiltro);
  m_arrayContasFiltro.assign(kContasFiltro, 0);
  std::memcpy(m_arrayContasFiltro.data(), m_pFiltro->ContaContabilMultiplo, sizeof m_pFiltro->ContaContabilMultiplo);
  m_arrayContasFiltro.back() = m_pFiltro->ContaContabilMultiplo2;
  if (m_arrayContasFiltro[0] == 0) m_arrayContasFiltro[0] = m_iContaContabil;

  char* mascaras[] = {m_szMascaraContabil, m_szMascaraGerencial};
  for (char* mascara : mascaras)
    if (char* branco = std::strchr(mascara, ' ')) *branco = '\0';

  if (LONG r = ConectaPlanos()) return r;
  if (LONG r = SelecionaContabeis()) return r;
  if (LONG r = SelecionaGerenciais()) return r;
  // The levels of the selected accounts, split once.
  m_Mascara = LeMascaraCruzada(m_szMascaraCruzada);
  const std::vector<DESLOC_M_ORC>* selecoes[] = {&m_Contabeis, &m_Gerenciais};
  for (int p = 0; p < 2; ++p) {
    m_Niveis[p].assign(selecoes[p]->size(), NiveisClassificacao{});
    for (std::size_t conta = 0; conta < selecoes[p]->size(); ++conta) {
      const DESLOC_M_ORC& d = (*selecoes[p])[conta];
      if (d.cMarca == ' ') continue;
      char texto[kTamanhoClassificacao + 1];
      DescompactaBCD(texto, d.ClaComp, kTamanhoClassificacaoCompactada);
      SeparaNiveis(texto, d.iDeslocamento, &m_Niveis[p][conta]);
    }
  }
  // An account's class: the texts its levels give the mask's tokens of its chart.
  for (int p = 0; p < 2; ++p) {
    std::unordered_map<std::string, ULONG> classes;
    m_Classes[p].assign(selecoes[p]->size(), 0);
    for (std::size_t conta = 0; conta < selecoes[p]->size(); ++conta) {
      if ((*selecoes[p])[conta].cMarca == ' ') continue;
      const NiveisClassificacao& n = m_Niveis[p][conta];
      std::string textos;
      for (const MascaraCruzada::Selecao& s : m_Mascara.selecoes) {
        if (s.gerencial != (p == 1)) continue;
        textos.append(s.nivel >= 1 && s.nivel <= n.quantidade ? n.Nivel(s.nivel - 1) : std::string_view("*"));
        textos.push_back('.');
      }
      m_Classes[p][conta] = classes.emplace(textos, static_cast<ULONG>(classes.size())).first->second;
    }
    m_iQtdeClasses[p] = static_cast<ULONG>(std::max<std::size_t>(classes.size(), 1));
  }
  const std::size_t pares = static_cast<std::size_t>(m_iQtdeClasses[0]) * m_iQtdeClasses[1];
  m_RegistrosDasClasses.assign(pares <= kMaximoParesDeClasses ? pares : 0, kNenhumRegistro);
  return 0;
}

LONG CRelOrcGer::ConectaPlanos() {
  CConexaoPlano* planos[] = {&m_PlanoContabil, &m_PlanoGerencial};
  for (CConexaoPlano* plano : planos) {
    plano->SetTrataErros(false);
    plano->SetTratarMensagens(false);
    if (LONG r = plano->Inicializa(m_pContexto->GetNomeEmpresa(), m_pRelatorios->GetUsuario(),
                                   m_pRelatorios->GetNumeroSecao(), '0', '0'))
      return r;
    plano->GetInterface()->Prepara(0, 0);
  }
  for (CConexaoPlano* plano : planos)
    if (LONG r = plano->CriaServidor()) return r;

  LONG limite = 0;
  if (LONG r = m_PlanoContabil.GetInterface()->BuscaLimite(&limite)) return r;
  m_iQtdeContabeis = limite > 0 ? static_cast<ULONG>(limite) : 0;
  if (LONG r = m_PlanoGerencial.GetInterface()->BuscaLimite(&limite)) return r;
  m_iQtdeGerenciais = limite > 0 ? static_cast<ULONG>(limite) : 0;

  std::memset(&m_RegConta, 0, sizeof m_RegConta);
  if (m_iContaContabil == 0) {
    m_cTipoContabil = 'T';
  } else if (LONG r = m_PlanoContabil.Le(m_iContaContabil, &m_RegConta)) {
    return r;
  }
  if (LONG r = m_PlanoContabil.GetInterface()->LeParametros(&m_ParametrosPlano)) return r;
  for (ULONG conta : m_arrayContasFiltro) {
    if (conta == 0) continue;
    _RegContaPS registro{};
    if (LONG r = m_PlanoContabil.Le(conta, &registro)) return r;
  }
  _RegContaPS gerencial{};
  return m_PlanoGerencial.Le(m_iContaGerencial, &gerencial);
}

LONG CRelOrcGer::ListaIndices(CConexaoPlano& plano, ULONG conta, std::vector<_REGCON_INDEXPS>* indices) {
  indices->clear();
  vq::platform::UniqueBstr grupo(std::u16string_view(u"G"));
  LONG quantidade = 0;
  if (LONG r = plano.GetInterface()->BuscaQuantidade(grupo.get(), conta, &quantidade)) return r;
  m_iQtdeIndices = quantidade > 0 ? static_cast<ULONG>(quantidade) : 0;
  if (m_iQtdeIndices == 0) return 0;
  // Room for one entry more than the count, as the chart expects of its callers.
  indices->assign(m_iQtdeIndices + 1, _REGCON_INDEXPS{});
  if (LONG r = plano.GetInterface()->BuscaIndice(quantidade, indices->data())) return r;
  indices->resize(m_iQtdeIndices);
  return 0;
}

LONG CRelOrcGer::SelecionaContabeis() {
  const DESLOC_M_ORC livre{{}, 0, ' '};
  m_Contabeis.assign(m_iQtdeContabeis, livre);
  m_Gerenciais.assign(m_iQtdeGerenciais, livre);
  if (m_Contabeis.empty() || m_Gerenciais.empty()) return kSemMemoria;
  if (m_cTipoContabil == 'A' || m_cTipoContabil == 'G') {
    Marca(m_Contabeis, m_iContaContabil, m_ClaContabilComp, 1, 'C');
    return 0;
  }
  ULONG base = 0;
  std::vector<_REGCON_INDEXPS> indices;
  for (ULONG contaFiltro : m_arrayContasFiltro) {
    if (contaFiltro == 0) break;
    if (LONG r = ListaIndices(m_PlanoContabil, contaFiltro, &indices)) return r;
    // Accounts that share their packed classification with a neighbour in chart
    // order get their position in the combined list as displacement; all
    // others 0.
    DESLOC_M_ORC* anterior = nullptr;
    bool repetindo = false;
    for (ULONG j = 0; j < indices.size(); ++j) {
      const _REGCON_INDEXPS& e = indices[j];
      const ULONG conta = AdicionaSequencia(m_Inversao.m_arraySeqContabil, e);
      const bool igual = j > 0 && std::memcmp(e.ClassificacaoCompactada, indices[j - 1].ClassificacaoCompactada,
                                              sizeof e.ClassificacaoCompactada) == 0;
      DESLOC_M_ORC* d = Marca(m_Contabeis, conta, e.ClassificacaoCompactada, igual ? j + base : 0, 'C');
      if (igual && !repetindo && anterior) anterior->iDeslocamento = j - 1 + base;
      repetindo = igual;
      anterior = d;
    }
    base += static_cast<ULONG>(indices.size());
  }
  return 0;
}

LONG CRelOrcGer::SelecionaGerenciais() {
  if (m_cTipoGerencial == 'A') {
    Marca(m_Gerenciais, m_iContaGerencial, m_ClaGerencialComp, 1, 'G');
    return 0;
  }
  std::vector<_REGCON_INDEXPS> indices;
  if (LONG r = ListaIndices(m_PlanoGerencial, m_iContaGerencial, &indices)) return r;
  // Every managerial account's displacement is its position in the listing.
  for (ULONG j = 0; j < indices.size(); ++j) {
    const ULONG conta = AdicionaSequencia(m_Inversao.m_arraySeqGerencial, indices[j]);
    Marca(m_Gerenciais, conta, indices[j].ClassificacaoCompactada, j, 'G');
  }
  return 0;
}
