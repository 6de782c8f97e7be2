// The per-branch values and the RESULTADO totals of the accounting report.
#include <cstring>
#include <vector>

#include "foundation/money/cy_operacoes.h"
#include "reports/base_relatorios.h"

namespace {

// A target of one per-branch value: an account or plan account, the sign code
// of its link and its parent plan account.
struct Alvo {
  ULONG iConta;
  USHORT iSinal;
  ULONG iContaPai;
};

CY Zero() { return CYdeInt64(0); }

}  // namespace

// Turns an account number into its position in m_pIndice. An account outside the table, or a
// position outside the index, gives -1, so callers can index with any result that is not negative.
LONG CBaseRelatorios::PosicaoDaConta(ULONG iConta) const {
  if (iConta >= m_pPosicaoConta.size()) return -1;
  const LONG posicao = m_pPosicaoConta[iConta];
  return posicao >= 0 && static_cast<std::size_t>(posicao) < m_pIndice.size() ? posicao : -1;
}

// Returns the first character of the unpacked classification and leaves the whole text in
// m_szClassificacao. The text is cleared first, so an unknown account returns 0 and leaves it
// empty.
char CBaseRelatorios::GrupoDaConta(ULONG iConta) {
  std::memset(m_szClassificacao, 0, sizeof m_szClassificacao);
  const LONG posicao = PosicaoDaConta(iConta);
  if (posicao < 0) return 0;
  DescompactaClassificacao(m_szClassificacao, m_pIndice[static_cast<std::size_t>(posicao)].ClassificacaoCompactada,
                           sizeof m_pIndice[0].ClassificacaoCompactada);
  return m_szClassificacao[0];
}

// The timer sits here and not in ValorFilial, which calls itself for parents and markers; one
// outside call is thus timed once.
CY CBaseRelatorios::SetGetValorFilial(int iOperacao, int bContaPlano, int iTipoValor, int bSomenteSaldo, ULONG iConta,
                                      int iColuna, int iFilial, CY vValor) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::SetGetValorFilial");
  return ValorFilial(iOperacao, bContaPlano, iTipoValor, bSomenteSaldo, iConta, iColuna, iFilial, vValor, 0, 0);
}

// Operation 1 adds vValor to the account and climbs to its parents by recursion; another operation
// just reads the stored value. bContaPlano is 0 for the account the caller named and 1 for the
// accounts reached from it, which keeps sign changes and the mapping of accounts from being
// applied again on the way up.
CY CBaseRelatorios::ValorFilial(int iOperacao, int bContaPlano, int iTipoValor, int bSomenteSaldo, ULONG iConta,
                                int iColuna, int iFilial, CY vValor, int iProfundidade, char cGrupoHerdado) {
  m_vValorFilial = Zero();
  if (m_bSepararFilial != 1) return Zero();
  const bool soma = iOperacao == 1;
  if (soma && vValor.int64 == 0) return Zero();
  // Parents that lead back to themselves would recurse without end. The depth limit stops the
  // climb, and the first failure is kept in m_hrFalhaValorFilial.
  if (iProfundidade > kProfundidadeMaxima) {
    if (m_hrFalhaValorFilial == S_OK) m_hrFalhaValorFilial = kErroContasCirculares;
    return Zero();
  }
  const bool planoAlternativo = m_cPlanoAlternativo != 0;
  const char grupoProprio = GrupoDaConta(iConta);
  // With an alternative plan, an account reached by the climb takes the group of the account it
  // started from, not one looked up by its own number.
  const char grupo = planoAlternativo && bContaPlano != 0 ? cGrupoHerdado : grupoProprio;
  const bool grupoSaldo = grupo != 0 && TipoGrupo(grupo) == 'S';
  const bool colunaMes = iColuna != kColunaMarcador;

  std::vector<Alvo> alvos;
  bool mapeada = false;
  if (soma && colunaMes) {
    // A request for balances alone drops accounts of other groups before a value or a marker is
    // stored.
    if (bSomenteSaldo == 1 && !grupoSaldo) return Zero();
    // Realised values of credit groups are stored negated. Parents receive the negated amount: 100
    // on a sales account is kept as -100 there and in its ancestors.
    if (bContaPlano == 0 && iTipoValor == 1 && grupo != 0 && NaturezaGrupo(grupo) == 'C') vValor = -vValor;
    if (planoAlternativo) {
      std::memset(&m_RegPlanoAlt, 0, sizeof m_RegPlanoAlt);
      if (bContaPlano == 0) {
        std::vector<tagREG_PLANO_ALT_PS> registros;
        m_PlanoAlternativo.BuscaContas(iConta, &registros);
        // An account without a link to the alternative plan has no target, so nothing is stored
        // for it.
        if (registros.empty()) return Zero();
        for (const tagREG_PLANO_ALT_PS& r : registros) alvos.push_back({r.iContaPlano, r.iIndicador, r.iContaPai});
      } else {
        m_PlanoAlternativo.LeConta(static_cast<LONG>(iConta), &m_RegPlanoAlt);
        alvos.push_back({m_RegPlanoAlt.iContaPlano, m_RegPlanoAlt.iIndicador, m_RegPlanoAlt.iContaPai});
      }
      mapeada = true;
    }
  }
  // Reads, marker additions and runs on the report's own chart work on the account itself, with no
  // parent given here.
  if (!mapeada) alvos.push_back({iConta, 1, 0});

  USHORT sinalAtual = 1;
  for (const Alvo& alvo : alvos) {
    const ULONG conta = alvo.iConta;
    // The amount changes sign when the sign code differs from that of the target before, starting
    // from 1. Codes 1, 2, 2, 1 with an amount of 100 give 100, -100, -100, 100.
    if (soma && colunaMes && planoAlternativo && bContaPlano == 0 && alvo.iSinal != sinalAtual) {
      vValor = -vValor;
      sinalAtual = alvo.iSinal;
    }
    // A balance carries forward: a realised 100 in column 3 is added to columns 3 to 23. Budgeted
    // values and other groups stay in their own column, and a column of 24 or more other than the
    // marker stores no value.
    for (int coluna = iColuna; coluna >= 0 && (coluna < 24 || coluna == kColunaMarcador); ++coluna) {
      const ChaveValorFilial chave{static_cast<BYTE>(iTipoValor), conta, static_cast<USHORT>(coluna),
                                   static_cast<USHORT>(iFilial)};
      const auto it = m_mapValoresFilial.find(chave);
      // A missing key reads as zero without being inserted, so reads do not enlarge the map.
      m_vValorFilial = it == m_mapValoresFilial.end() ? Zero() : it->second;
      if (soma) {
        m_vValorFilial = m_vValorFilial + vValor;
        m_mapValoresFilial[chave] = m_vValorFilial;
      }
      if (!soma || iTipoValor == 0 || !grupoSaldo) break;
    }
    if (!soma) continue;
    ULONG pai = 0;
    if (!planoAlternativo) {
      const LONG posicao = PosicaoDaConta(conta);
      if (posicao > 0 && static_cast<std::size_t>(posicao) < m_arraySaldos.size()) {
        // iPai is a position in the index, not an account number; the number is taken from there
        // through the mask. A parent of 0 ends the climb.
        const LONG iPai = m_arraySaldos[static_cast<std::size_t>(posicao)].iPai;
        if (iPai >= 0 && static_cast<std::size_t>(iPai) < m_pIndice.size())
          pai = m_pIndice[static_cast<std::size_t>(iPai)].iConta & kMascaraNumeroConta;
      }
    } else {
      pai = alvo.iContaPai;
    }
    if (pai > 0)
      ValorFilial(iOperacao, 1, iTipoValor, bSomenteSaldo, pai, iColuna, iFilial, vValor, iProfundidade + 1, grupo);
    // Marks the account as used in this branch. The marker column does not satisfy colunaMes, so
    // the marker call sets no further marker.
    if (colunaMes)
      ValorFilial(1, 1, 0, 0, conta, kColunaMarcador, iFilial, CYdeInt64(kPassoMarcador), iProfundidade + 1, grupo);
  }
  return m_vValorFilial;
}

// Adds one amount to the result totals of the horizontal layout. Debit groups are negated, so
// expenses reduce the result and revenues raise it.
void CBaseRelatorios::AdicionaTotalContasResultado(BYTE cGrupo, USHORT iColuna, CY vValor, BYTE iTipoValor,
                                                   BYTE bPlanoAlternativo) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::AdicionaTotalContasResultado");
  if (m_bHorizontal == 0 || vValor.int64 == 0) return;
  // Balance groups are kept out of the result here for the report's own chart; an alternative plan
  // skips this test.
  if (bPlanoAlternativo == 0 && TipoGrupo(static_cast<char>(cGrupo)) == 'S') return;
  // iColuna indexes the series below, so a month beyond the report's range has to stop here.
  if (iColuna >= kMesesRelatorio) return;
  const char natureza =
      bPlanoAlternativo != 0 ? m_cNaturezaGrupoAlternativo[cGrupo] : NaturezaGrupo(static_cast<char>(cGrupo));
  if (natureza == 'D') vValor = -vValor;
  CVQCurrencyEx* serie = nullptr;
  switch (iTipoValor) {
    case 0: serie = m_SaldosResultado.Orcado; break;
    case 1: serie = m_SaldosResultado.Realizado; break;
    case 2: serie = m_SaldosResultado.RealizadoPrevisto; break;
    case 3: serie = m_bConsiderarAbertos ? m_SaldosResultado.Previsto : nullptr; break;
    case 4: serie = m_bConsiderarAbertos ? m_SaldosResultado.EmAberto : nullptr; break;
    default: break;
  }
  // The first accepted amount marks the report as having a result, even a kind
  // the options leave out of it.
  m_bTemResultado = 1;
  if (serie != nullptr) serie[iColuna] += vValor;
}
