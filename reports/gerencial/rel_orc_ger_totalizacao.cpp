// After the values of a managerial report run: running balances of the balance
// groups, the customer rule, the keys of every upper level, the roll-up of each
// key's values into all its upper levels, and the order of the keys.
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/money/cy_operacoes.h"
#include "reports/base_relatorios.h"
#include "reports/cliente_especial.h"
#include "reports/gerencial/chave_cruzada.h"
#include "reports/gerencial/rel_orc_ger.h"

namespace {

void SomaValores(VALORES_ORCINV_M& destino, const VALORES_ORCINV_M& origem, bool abertos) {
  for (int s = 0; s < kSlotsGerencial; ++s) {
    destino.Realizado[s] = destino.Realizado[s] + origem.Realizado[s];
    destino.PrevistoComoRealizado[s] = destino.PrevistoComoRealizado[s] + origem.PrevistoComoRealizado[s];
    destino.Orcado[s] = destino.Orcado[s] + origem.Orcado[s];
    if (abertos) {
      destino.Previsto[s] = destino.Previsto[s] + origem.Previsto[s];
      destino.EmAberto[s] = destino.EmAberto[s] + origem.EmAberto[s];
    }
  }
  destino.SaldoAnterior = destino.SaldoAnterior + origem.SaldoAnterior;
}

void AcumulaSerie(CY (&serie)[kSlotsGerencial]) {
  for (int s = 1; s < kSlotsGerencial; ++s) serie[s] = serie[s] + serie[s - 1];
}

void InverteSerie(CY (&serie)[kSlotsGerencial]) {
  for (CY& valor : serie) valor = -valor;
}

}  // namespace

LONG CRelOrcGer::Totaliza() {
  AcumulaSaldos();
  RegraCliente();
  CriaNiveisSuperiores();
  for (REGORCINV_MENSAL& registro : m_Inversao.m_arrayRegistros)
    registro.cTemValores = registro.Valores.TemValores() ? 1 : 0;
  SomaNiveis();
  m_Inversao.OrdenaChaves();
  return 0;
}

void CRelOrcGer::AcumulaSaldos() {
  const bool abertos = m_pRelatorios->m_OpcoesGerenciais.m_iConsiderarAbertos != 0;
  m_bTodosCredores = true;
  for (REGORCINV_MENSAL& registro : m_Inversao.m_arrayRegistros) {
    const char grupo = registro.szClassificacao[0];
    if (NaturezaGrupo(grupo) == 'D') m_bTodosCredores = false;
    if (TipoGrupo(grupo) != 'S') continue;
    // A balance group shows balances: each month carries everything before it.
    VALORES_ORCINV_M& v = registro.Valores;
    v.Realizado[0] = v.Realizado[0] + v.SaldoAnterior;
    AcumulaSerie(v.Realizado);
    if (abertos) {
      AcumulaSerie(v.Previsto);
      AcumulaSerie(v.EmAberto);
    }
  }
}

void CRelOrcGer::RegraCliente() {
  if (!cliente_especial::ComecaCom(m_pRelatorios->m_OpcoesGerenciais.m_strEmpresa,
                                   cliente_especial::kPrevidenciaQorva))
    return;
  for (REGORCINV_MENSAL& registro : m_Inversao.m_arrayRegistros) InverteSerie(registro.Valores.Realizado);
}

void CRelOrcGer::CriaNiveisSuperiores() {
  // Only the keys of amounts walk: the levels created here have their parents
  // created by the walks of the keys below them.
  const ULONG existentes = m_Inversao.m_iQtdeChaves;
  for (ULONG k = 0; k < existentes; ++k) {
    std::string chave = m_Inversao.m_arrayChaves[k].szChave;
    const std::string classificacao = m_Inversao.m_arrayRegistros[m_Inversao.m_arrayChaves[k].iRegistro].szClassificacao;
    while (chave != m_strTotalGeral) {
      chave = ChavePai(chave, m_strTotalGeral);
      NovaChaveSuperior(chave);
      m_Inversao.RegistroAtual().SetClassificacao(classificacao.c_str());
    }
  }
}

void CRelOrcGer::SomaNiveis() {
  const CBaseRelatorios::OPCOES_GERENCIAIS& opcoes = m_pRelatorios->m_OpcoesGerenciais;
  const bool abertos = opcoes.m_iConsiderarAbertos != 0;
  const ULONG quantidade = m_Inversao.m_iQtdeChaves;
  const USHORT slotsPeriodo = SlotsPeriodo();

  // The keys with values of their own, title keys first, then the analytic
  // ones. A key of another type (0: the chart names no account for its
  // classification) comes in both turns but rolls its values up in the first
  // only; in the second it passes on its classification.
  struct Vez {
    ULONG chave;
    bool soma;
  };
  std::vector<Vez> vezes;
  std::vector<char> tomada(quantidade, 0);
  for (int turno = 0; turno < 2; ++turno) {
    for (ULONG k = 0; k < quantidade; ++k) {
      const CHAVE_ORCINV_M& chave = m_Inversao.m_arrayChaves[k];
      const REGORCINV_MENSAL& registro = m_Inversao.m_arrayRegistros[chave.iRegistro];
      if (registro.cTemValores == 0 || m_strTotalGeral == chave.szChave) continue;
      const char tipo = registro.cTipoConta;
      if (turno == 0 && tipo != 'A') vezes.push_back({k, true});
      if (turno == 1 && tipo != 'T') vezes.push_back({k, tipo == 'A'});
      tomada[chave.iRegistro] = 1;
    }
  }

  // A key's own values climb once: what reaches a key that rolls up values of
  // its own waits here until every key has rolled up, so that it never climbs
  // again with them.
  std::unordered_map<ULONG, VALORES_ORCINV_M> recebido;
  std::vector<char> naoSomada(quantidade, 0);
  for (const Vez& vez : vezes) {
    const ULONG registroChave = m_Inversao.m_arrayChaves[vez.chave].iRegistro;
    if (naoSomada[registroChave]) continue;
    REGORCINV_MENSAL& registro = m_Inversao.m_arrayRegistros[registroChave];
    VALORES_ORCINV_M& v = registro.Valores;
    if (vez.soma) {
      if (m_bTodosCredores) {
        InverteSerie(v.Realizado);
        InverteSerie(v.PrevistoComoRealizado);
        InverteSerie(v.Orcado);
        if (abertos) {
          InverteSerie(v.Previsto);
          InverteSerie(v.EmAberto);
        }
      }
      CY orcado{};
      for (USHORT s = 0; s < slotsPeriodo; ++s) orcado = orcado + v.Orcado[s];
      if (orcado.int64 == 0 && opcoes.m_cNaoConsiderarNaoOrcadas) {
        naoSomada[registroChave] = 1;
        continue;
      }
      const char grupo = registro.szClassificacao[0];
      for (USHORT s = 0; s < kSlotsGerencial; ++s) {
        AdicionaValor(grupo, s, v.Realizado[s], kValorRealizado);
        AdicionaValor(grupo, s, v.Orcado[s], kValorOrcado);
        AdicionaValor(grupo, s, v.Previsto[s], kValorPrevisto);
        AdicionaValor(grupo, s, v.EmAberto[s], kValorEmAberto);
      }
    }
    const VALORES_ORCINV_M valores = v;
    const std::string classificacao = registro.szClassificacao;
    std::string chave = m_Inversao.m_arrayChaves[vez.chave].szChave;
    while (chave != m_strTotalGeral) {
      chave = ChavePai(chave, m_strTotalGeral);
      NovaChaveSuperior(chave);
      const ULONG destino = m_Inversao.m_iIndiceAtual;
      REGORCINV_MENSAL& superior = m_Inversao.m_arrayRegistros[destino];
      superior.SetClassificacao(classificacao.c_str());
      if (!vez.soma) continue;
      if (destino < tomada.size() && tomada[destino]) {
        SomaValores(recebido[destino], valores, abertos);
      } else {
        SomaValores(superior.Valores, valores, abertos);
      }
    }
  }
  for (auto& [destino, valores] : recebido) SomaValores(m_Inversao.m_arrayRegistros[destino].Valores, valores, abertos);
}
