/*
 * Keeps the key table, its records and the lookup map in step. SetChave fills the working key,
 * BuscaChave finds it or notes the append position, and NovaChave appends key and record there.
 */
#include "reports/gerencial/inversao_mensal.h"

#include <algorithm>
#include <cstring>

#include "reports/gerencial/chave_cruzada.h"

void CInversaoMensal::Reinicia(std::size_t baldes) {
  m_arrayChaves.clear();
  m_arrayRegistros.clear();
  m_arraySeqContabil.clear();
  m_arraySeqGerencial.clear();
  m_mapChaves.clear();
  m_mapChaves.reserve(baldes);
  m_iQtdeChaves = 0;
  m_iProximoRegistro = 0;
  m_iIndiceBusca = 0;
  m_iIndiceAtual = 0;
}

bool CInversaoMensal::BuscaChave() {
  const auto it = m_mapChaves.find(std::string_view(m_szChave));
  if (it != m_mapChaves.end()) {
    m_iIndiceBusca = m_iIndiceAtual = it->second;
    return true;
  }
  m_iIndiceBusca = m_iIndiceAtual = m_iQtdeChaves;
  return false;
}

void CInversaoMensal::NovaChave(char cTipoConta) {
  CHAVE_ORCINV_M chave{};
  std::memcpy(chave.szChave, m_szChave, sizeof chave.szChave);
  chave.szChave[kTamanhoChaveCruzada] = '\0';
  chave.iRegistro = m_iProximoRegistro;
  REGORCINV_MENSAL registro;
  // The record has no member initialisers, so without this its amounts would start with
  // indeterminate values.
  registro.Zera();
  registro.cTipoConta = cTipoConta;
  m_arrayChaves.push_back(chave);
  m_arrayRegistros.push_back(registro);
  // The map holds its own copy of the text, so growing or sorting m_arrayChaves does not disturb
  // it.
  m_mapChaves.emplace(chave.szChave, m_iIndiceBusca);
  m_iIndiceAtual = m_iIndiceBusca;
  ++m_iProximoRegistro;
  ++m_iQtdeChaves;
}

void CInversaoMensal::SetChave(std::string_view chave) {
  // Text past 53 characters is dropped without a signal to the caller.
  const std::size_t n = std::min(chave.size(), kTamanhoChaveCruzada);
  std::memcpy(m_szChave, chave.data(), n);
  m_szChave[n] = '\0';
}

void CInversaoMensal::OrdenaChaves() {
  std::sort(m_arrayChaves.begin(), m_arrayChaves.end(),
            [](const CHAVE_ORCINV_M& a, const CHAVE_ORCINV_M& b) { return ComparaChaves(&a, &b) < 0; });
}
