// The closing of each filter account of the accounting report: the values of
// the accounts rolled up into their titles, or remapped onto an alternative
// chart of accounts with its own roll-up, and the linked listing that puts
// under every plan account the ordinary accounts linked to it.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "foundation/money/cy_operacoes.h"
#include "foundation/numbers/bcd.h"
#include "reports/cliente_especial.h"
#include "reports/relatorio_contabil.h"

namespace {

// Ids of plan accounts the index of a plan covers.
constexpr std::size_t kIdsDoPlano = 65535;

// Looks at the months one by one instead of at their sum: a budget of 10 in one month and -10 in
// another is not null.
bool OrcadoNulo(const SALDOS_ACOMPANHAMENTO& s) {
  return std::all_of(std::begin(s.Orcado), std::end(s.Orcado), [](const CVQCurrencyEx& v) { return v.GetInt64() == 0; });
}

// SaldoAnterior, Previsto and EmAberto do not count here, so an account with nothing but an
// opening balance is taken as having no values.
bool SemValores(const SALDOS_ACOMPANHAMENTO& s) {
  auto nulo = [](const CVQCurrencyEx* serie) {
    return std::all_of(serie, serie + kMesesRelatorio, [](const CVQCurrencyEx& v) { return v.GetInt64() == 0; });
  };
  return nulo(s.Realizado) && nulo(s.RealizadoPrevisto) && nulo(s.Orcado);
}

// Both pointers must lead to kMesesRelatorio amounts; the source is left as it is.
void Soma(CVQCurrencyEx* destino, const CVQCurrencyEx* origem) {
  for (int p = 0; p < kMesesRelatorio; ++p) destino[p] += static_cast<CY>(origem[p]);
}

void Nega(CVQCurrencyEx* serie) {
  for (int p = 0; p < kMesesRelatorio; ++p) serie[p] = -static_cast<CY>(serie[p]);
}

template <std::size_t N>
std::string Texto(const char (&campo)[N]) {
  // strnlen stops at the end of the field, so a field filled to its last character, with no
  // terminator, is read correctly.
  return std::string(campo, strnlen(campo, N));
}

}  // namespace

HRESULT CRelatorioContabil::ReuneValores() {
  // Failures raised as exceptions of the system end the gathering of this
  // filter account; what it gathered so far is printed.
  return ExecutaSobBarreira([this]() -> HRESULT {
    // Any code other than S_OK ends the gathering at once, so the later sums do not run.
    if (HRESULT hr = SomaRealizado()) return hr;
    if (HRESULT hr = SomaSaldosAnteriores()) return hr;
    return SomaOrcado();
  });
}

// The plan records of the previous filter account are dropped first, since the remapping fills
// them anew. The linked listing has to come last: it reads the maps and plan records that the
// remapping leaves, and rebuilds the rows around the values already closed.
HRESULT CRelatorioContabil::FechaValores() {
  registrosPlano_.clear();
  if (r_.m_cPlanoAlternativo == 0) {
    Consolida();
  } else {
    if (HRESULT hr = RemapeiaPlanoAlternativo()) return hr;
  }
  r_.m_bListarContasVinculadas = filtro_.cListarContasVinculadas != 0 ? 1 : 0;
  if (r_.m_bListarContasVinculadas != 0) MontaContasVinculadas();
  return S_OK;
}

void CRelatorioContabil::Consolida() {
  std::vector<SALDOS_ACOMPANHAMENTO>& saldos = r_.m_arraySaldos;
  // The last index entry is the spare one and takes no part.
  const std::size_t n = r_.m_pIndice.empty() ? 0 : r_.m_pIndice.size() - 1;
  // Parents stand before their children: going from the last entry backwards
  // lets every value climb the whole tree in one pass.
  if (r_.m_bSoSinteticas == 1) {
    // Visits n - 1 down to 1; entry 0 has nothing above it in the listing. Budgets climb in a pass
    // of their own because the next loop asks whether a child has a budget, and for a title the
    // answer must already include the accounts below it.
    for (std::size_t i = n; i-- > 1;) {
      const LONG p = saldos[i].iPai;
      if (p >= 0 && static_cast<std::size_t>(p) < i) Soma(saldos[p].Orcado, saldos[i].Orcado);
    }
  }
  for (std::size_t i = n; i-- > 1;) {
    const LONG p = saldos[i].iPai;
    // Only a parent standing earlier is accepted. A link to itself would double the values, and a
    // later parent has already been passed, so what it received would climb no further.
    if (p < 0 || static_cast<std::size_t>(p) >= i) continue;
    SALDOS_ACOMPANHAMENTO& pai = saldos[static_cast<std::size_t>(p)];
    const SALDOS_ACOMPANHAMENTO& filho = saldos[i];
    // A parent without a budget of its own receives nothing in this mode. That also stops the
    // climb: what its children hold does not reach the titles above through it.
    if (r_.m_bSoSinteticas == 0 && filtro_.bListarSomenteOrcadas == 0 && OrcadoNulo(pai)) continue;
    if (filtro_.bListarSomenteOrcadas != 0 && filtro_.bListarRealizadoTotalizadora != 0 && OrcadoNulo(filho)) continue;
    pai.SaldoAnterior += static_cast<CY>(filho.SaldoAnterior);
    Soma(pai.Realizado, filho.Realizado);
    Soma(pai.RealizadoPrevisto, filho.RealizadoPrevisto);
    if (r_.m_bConsiderarAbertos) {
      Soma(pai.Previsto, filho.Previsto);
      Soma(pai.EmAberto, filho.EmAberto);
    }
  }
}

// Keeps the record and those of all its ancestors in registrosPlano_, where the linked listing and
// the printing look up names, types and classifications without reading the plan again.
HRESULT CRelatorioContabil::GuardaRegistroPlano(const tagREG_PLANO_ALT_PS& registro) {
  registrosPlano_[static_cast<LONG>(registro.iContaPlano)] = registro;
  // The plan accounts above it, each read once; a chain that comes back to
  // an account already met would never end.
  std::set<ULONG> vistos{registro.iContaPlano};
  ULONG pai = registro.iContaPai;
  while (pai > 0) {
    // With account 5 under 7 and 7 under 5, the set holds 5, takes 7, and refuses the second 5,
    // which ends the climb with the error.
    if (!vistos.insert(pai).second) return CBaseRelatorios::kErroContasCirculares;
    tagREG_PLANO_ALT_PS acima{};
    if (HRESULT hr = r_.m_PlanoAlternativo.LeConta(static_cast<LONG>(pai), &acima)) return hr;
    registrosPlano_[static_cast<LONG>(pai)] = acima;
    pai = acima.iContaPai;
  }
  return S_OK;
}

// Works in two stages. The first walks the ordinary accounts and gathers their values by plan
// account in acumulados; the second replaces index, positions and values with those of the plan.
// The order matters because both stages use the same vectors: once the index is the plan's, the
// ordinary accounts can no longer be found in it.
HRESULT CRelatorioContabil::RemapeiaPlanoAlternativo() {
  std::vector<SALDOS_ACOMPANHAMENTO>& saldos = r_.m_arraySaldos;
  // A reference to the very index that is replaced further down, so n, counted here, is the number
  // of ordinary accounts and not of plan accounts.
  const std::vector<_REGCON_INDEXPS>& indice = r_.m_pIndice;
  const std::size_t n = indice.empty() ? 0 : indice.size() - 1;
  const bool livtorena = cliente_especial::Contem(r_.m_strNomeEmpresa, cliente_especial::kAssociacaoLivtorena);
  std::vector<SALDOS_ACOMPANHAMENTO> acumulados;
  std::map<LONG, std::size_t> posicaoAcumulado;
  for (std::size_t i = 0; i < n; ++i) {
    const ULONG conta = indice[i].iConta & kMascaraNumeroConta;
    const LONG j = r_.PosicaoDaConta(conta);
    if (j < 0) continue;
    // A reference on purpose: the sign changes below stay in the record and carry over to the next
    // plan account linked to the same ordinary account.
    SALDOS_ACOMPANHAMENTO& saldo = saldos[static_cast<std::size_t>(j)];
    std::vector<tagREG_PLANO_ALT_PS> registros;
    r_.m_PlanoAlternativo.BuscaContas(conta, &registros);
    // The indicator whose sign the record has at the moment. Values are turned only when the next
    // indicator differs: for indicators 1, 2, 1 they go in as they are, then negated, then negated
    // back.
    USHORT sinal = 1;
    const char grupo = r_.GrupoDaConta(conta);
    for (std::size_t k = 0; k < registros.size(); ++k) {
      const tagREG_PLANO_ALT_PS& registro = registros[k];
      const LONG id = static_cast<LONG>(registro.iContaPlano);
      // The linked accounts are kept as text, each number ended by a line break, such as 12 and 15
      // one under the other; MontaContasVinculadas splits it at those breaks.
      r_.m_mapContasPlano[id] += std::to_string(conta) + "\n";
      r_.m_mapSaldosPlano[static_cast<LONG>(conta)] = saldo;
      if (HRESULT hr = GuardaRegistroPlano(registro)) return hr;
      // Credit groups are turned once, at the first plan account; as the record is changed in
      // place, doing it again for the second would undo it. The budget keeps its sign here.
      if (k == 0 && !livtorena && grupo != 0 && r_.NaturezaGrupo(grupo) == 'C') {
        Nega(saldo.Realizado);
        saldo.SaldoAnterior = -static_cast<CY>(saldo.SaldoAnterior);
      }
      if (registro.iIndicador != sinal) {
        Nega(saldo.Realizado);
        Nega(saldo.Orcado);
        saldo.SaldoAnterior = -static_cast<CY>(saldo.SaldoAnterior);
        sinal = registro.iIndicador;
      }
      // A new plan account is given the slot that the push_back below is about to fill; for a
      // known one try_emplace changes nothing and returns its slot.
      const auto [it, novo] = posicaoAcumulado.try_emplace(id, acumulados.size());
      if (novo) {
        acumulados.push_back(saldo);
      } else {
        SALDOS_ACOMPANHAMENTO& a = acumulados[it->second];
        Soma(a.Realizado, saldo.Realizado);
        Soma(a.Orcado, saldo.Orcado);
        a.SaldoAnterior += static_cast<CY>(saldo.SaldoAnterior);
      }
    }
  }

  // The index becomes the plan's.
  std::vector<_ITEM_PLANO_ALTPS> lista(static_cast<std::size_t>(std::max<LONG>(0, r_.m_PlanoAlternativo.GetQuantidadeContasPlano())));
  if (!lista.empty()) r_.m_PlanoAlternativo.CopiaContasPlano(lista.data());
  const std::size_t m = lista.size();
  // One entry more than the plan has, because readers of the index take its size less one as the
  // number of accounts.
  r_.m_pIndice.assign(m + 1, _REGCON_INDEXPS{});
  r_.m_pPosicaoConta.assign(kIdsDoPlano, -1);
  saldos.clear();
  for (std::size_t i = 0; i < m; ++i) {
    r_.m_pIndice[i].iConta = lista[i].iConta;
    std::memcpy(r_.m_pIndice[i].ClassificacaoCompactada, lista[i].ClassificacaoCompactada,
                sizeof r_.m_pIndice[i].ClassificacaoCompactada);
    const ULONG id = lista[i].iConta & kMascaraNumeroConta;
    if (id < kIdsDoPlano) r_.m_pPosicaoConta[id] = static_cast<LONG>(i);
  }
  for (std::size_t i = 0; i < m; ++i) {
    const LONG id = static_cast<LONG>(lista[i].iConta & kMascaraNumeroConta);
    tagREG_PLANO_ALT_PS registro{};
    if (HRESULT hr = r_.m_PlanoAlternativo.LeConta(id, &registro)) return hr;
    // A plan account that is no title is marked as the chart's listings mark one.
    if (registro.cTipo != 'T') r_.m_pIndice[i].iConta |= kContaNaoTitulo;
    const auto it = posicaoAcumulado.find(id);
    // A plan account to which nothing was linked still gets a record, with zeros, so that value i
    // belongs to index entry i.
    saldos.push_back(it != posicaoAcumulado.end() ? acumulados[it->second] : SALDOS_ACOMPANHAMENTO{});
    // For now this is the parent's id, not a position; only the roll-up below turns it into one.
    saldos.back().iPai = registro.iContaPai != 0 ? static_cast<LONG>(registro.iContaPai) : -1;
  }
  registrosDaPosicao_.clear();

  // Again from the last entry backwards, so a title has received its children before it is added
  // to its own parent. This relies on the plan listing parents first.
  if (r_.m_bSoSinteticas == 1) {
    // Parent ids become positions; the first entry with the id is the parent.
    for (std::size_t i = m; i-- > 1;) {
      const LONG idPai = saldos[i].iPai;
      LONG p = -1;
      for (std::size_t k = 0; k < m && idPai > 0; ++k) {
        if (static_cast<LONG>(r_.m_pIndice[k].iConta & kMascaraNumeroConta) == idPai) {
          p = static_cast<LONG>(k);
          break;
        }
      }
      saldos[i].iPai = p;
      if (p < 0) continue;
      // A record without budget is not added to its parent in this mode, and the sums it received
      // stay with it.
      if (filtro_.bListarRealizadoTotalizadora != 0 && OrcadoNulo(saldos[i])) continue;
      SALDOS_ACOMPANHAMENTO& pai = saldos[static_cast<std::size_t>(p)];
      pai.SaldoAnterior += static_cast<CY>(saldos[i].SaldoAnterior);
      Soma(pai.Realizado, saldos[i].Realizado);
      Soma(pai.Orcado, saldos[i].Orcado);
    }
  }
  return S_OK;
}

// Builds three sequences that must stay aligned: the rows in registros, the values in saldos and
// the index entries in lista. Every row added gets its counterpart in the other two, as the
// printing reads all three by the same position. A last part then gives the linked titles their
// sums.
void CRelatorioContabil::MontaContasVinculadas() {
  CVQArray<_RegContaPS>& registros = r_.m_arrayContasVinculadas;
  registros.RemoveAll();
  std::vector<_REGCON_INDEXPS> lista;
  std::vector<_ITEM_PLANO_ALTPS> plano(static_cast<std::size_t>(std::max<LONG>(0, r_.m_PlanoAlternativo.GetQuantidadeContasPlano())));
  if (!plano.empty()) r_.m_PlanoAlternativo.CopiaContasPlano(plano.data());
  std::vector<SALDOS_ACOMPANHAMENTO>& saldos = r_.m_arraySaldos;
  for (const _ITEM_PLANO_ALTPS& item : plano) {
    const LONG id = static_cast<LONG>(item.iConta & kMascaraNumeroConta);
    const auto r = registrosPlano_.find(id);
    // A plan account with no stored record gets an empty one; its type is then not T, so it is
    // marked as no title.
    const tagREG_PLANO_ALT_PS registroPlano = r != registrosPlano_.end() ? r->second : tagREG_PLANO_ALT_PS{};
    _REGCON_INDEXPS entrada{};
    entrada.iConta = item.iConta | (registroPlano.cTipo == 'T' ? 0u : kContaNaoTitulo);
    std::memcpy(entrada.ClassificacaoCompactada, item.ClassificacaoCompactada, sizeof entrada.ClassificacaoCompactada);
    lista.push_back(entrada);
    _RegContaPS linha{};
    linha.iConta = static_cast<ULONG>(id);
    linha.iContaPai = registroPlano.iContaPai;
    // Copies at most the size less one, so the zeroed last byte stays as terminator. The code two
    // lines below may fill its whole field, and is therefore read with a length limit.
    std::memcpy(linha.szNome, registroPlano.szNome, std::min(sizeof linha.szNome - 1, strnlen(registroPlano.szNome, sizeof registroPlano.szNome)));
    linha.cTipo = registroPlano.cTipo;
    std::memcpy(linha.szCodigo, registroPlano.szCodigo, std::min(sizeof linha.szCodigo, strnlen(registroPlano.szCodigo, sizeof registroPlano.szCodigo)));
    // Rows and value records go together: the plan account's values stand
    // at its row.
    const std::size_t posicao = static_cast<std::size_t>(registros.Add(linha));
    // A plan account without values keeps its own row but lists no linked accounts.
    if (posicao >= saldos.size() || SemValores(saldos[posicao])) continue;
    const auto vinculadas = r_.m_mapContasPlano.find(id);
    if (vinculadas == r_.m_mapContasPlano.end()) continue;
    std::size_t inicio = 0;
    const std::string& texto = vinculadas->second;
    for (std::size_t fim; (fim = texto.find('\n', inicio)) != std::string::npos; inicio = fim + 1) {
      const LONG conta = std::stol(texto.substr(inicio, fim - inicio));
      const auto e = r_.m_mapIndice.find(conta);
      if (e != r_.m_mapIndice.end()) {
        lista.push_back(e->second);
      } else {
        // Rows, values and index stay aligned even for an account no index holds.
        _REGCON_INDEXPS sem{};
        sem.iConta = static_cast<ULONG>(conta) | kContaNaoTitulo;
        lista.push_back(sem);
      }
      const auto s = r_.m_mapSaldosPlano.find(conta);
      SALDOS_ACOMPANHAMENTO valores = s != r_.m_mapSaldosPlano.end() ? s->second : SALDOS_ACOMPANHAMENTO{};
      // Works on a copy, so the map keeps its sign for another plan account linked to the same
      // account.
      if (s != r_.m_mapSaldosPlano.end() && registroPlano.iIndicador == 1) Nega(valores.Realizado);
      // The count before the new row is added is the position that row will take. Inserting there
      // pushes the later plan accounts down: with plan values at 0 and 1 and two accounts linked
      // to the first, these go to 1 and 2, and the second plan account moves to 3, where its row
      // is added next.
      const std::size_t linhas = static_cast<std::size_t>(registros.GetSize());
      saldos.insert(saldos.begin() + static_cast<std::ptrdiff_t>(std::min(linhas, saldos.size())), valores);
      _RegContaPS registro{};
      planoLaco_->Le(static_cast<ULONG>(conta), &registro);
      registros.Add(registro);
    }
  }
  r_.m_pIndice = lista;
  r_.m_pIndice.push_back(_REGCON_INDEXPS{});
  const std::size_t linhas = static_cast<std::size_t>(registros.GetSize());
  if (saldos.size() < linhas) saldos.resize(linhas);
  registrosDaPosicao_.clear();

  // The titles among the linked ordinary accounts take the sums of the
  // accounts whose classifications continue theirs.
  std::map<std::string, SALDOS_ACOMPANHAMENTO> acumuladores;
  for (std::size_t k = 0; k < linhas; ++k) {
    const _RegContaPS& registro = registros[static_cast<LONG>(k)];
    const std::string classificacao = Texto(registro.szClassificacao);
    // Plan rows were built without a classification, so only ordinary titles get an accumulator.
    if (!classificacao.empty() && registro.cTipo == 'T') acumuladores.try_emplace(classificacao);
  }
  std::set<std::string> somadas;
  for (std::size_t k = 0; k < linhas; ++k) {
    const _RegContaPS& registro = registros[static_cast<LONG>(k)];
    const std::string classificacao = Texto(registro.szClassificacao);
    // An account linked to several plan accounts has several rows but is added only once; titles
    // are left out because their sums come from the accounts.
    if (classificacao.empty() || registro.cTipo == 'T' || !somadas.insert(classificacao).second) continue;
    std::string acima = classificacao;
    for (std::size_t ponto; (ponto = acima.rfind('.')) != std::string::npos;) {
      acima.resize(ponto);
      const auto a = acumuladores.find(acima);
      if (a == acumuladores.end()) continue;
      Soma(a->second.Orcado, saldos[k].Orcado);
      Soma(a->second.RealizadoPrevisto, saldos[k].RealizadoPrevisto);
      Soma(a->second.Realizado, saldos[k].Realizado);
      Soma(a->second.EmAberto, saldos[k].EmAberto);
      Soma(a->second.Previsto, saldos[k].Previsto);
    }
  }
  for (std::size_t k = 0; k < linhas; ++k) {
    const _RegContaPS& registro = registros[static_cast<LONG>(k)];
    const std::string classificacao = Texto(registro.szClassificacao);
    if (registro.cTipo != 'T') continue;
    const auto a = acumuladores.find(classificacao);
    if (a == acumuladores.end()) continue;
    // The sums replace the title's own figures; adding them would count its accounts twice.
    saldos[k] = a->second;
    saldos[k].SaldoAnterior = CVQCurrencyEx();
    saldos[k].iPai = -1;
  }
}
