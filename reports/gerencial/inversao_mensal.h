// CInversaoMensal: the container of one managerial report run's inversion: the
// key table (cross key text -> record), the records with their values, the key
// map that finds a key without a scan, the two charts' selected accounts in
// chart order, and the working fields of the amount being keyed (its
// classifications and displacements and the key built from them).
//
// Until the key table is sorted a key's position in the table is its record's;
// sorting moves only the key entries. Every key text occurs once, and the map
// holds every key of the table, so a miss in the map is a missing key.
// REQUIRES: one thread at a time; BuscaChave after the table was sorted is not
// meaningful (the map keeps the unsorted positions).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/gerencial/registros_inversao.h"

class CInversaoMensal {
 public:
  CInversaoMensal() = default;
  virtual ~CInversaoMensal() = default;
  CInversaoMensal(const CInversaoMensal&) = delete;
  CInversaoMensal& operator=(const CInversaoMensal&) = delete;

  // Starts a run: no key, no record, the map emptied with room for `baldes` keys.
  void Reinicia(std::size_t baldes);

  // Looks m_szChave up: true with m_iIndiceAtual at its record. A miss leaves
  // m_iIndiceBusca and m_iIndiceAtual at the position where the key goes (the
  // number of keys).
  bool BuscaChave();
  // Appends m_szChave at m_iIndiceBusca (the position of the last miss) with a
  // zeroed record of the given account type. REQUIRES: the last BuscaChave missed.
  void NovaChave(char cTipoConta);

  REGORCINV_MENSAL& RegistroAtual() { return m_arrayRegistros[m_iIndiceAtual]; }
  REGORCINV_MENSAL& RegistroDaChave(std::size_t posicao) { return m_arrayRegistros[m_arrayChaves[posicao].iRegistro]; }
  void SetChave(std::string_view chave);
  void OrdenaChaves();

  ULONG m_iDeslocamentoContabil = 0;
  ULONG m_iDeslocamentoGerencial = 0;
  char m_szClassificacaoContabil[kTamanhoClassificacao + 8] = {};
  char m_szClassificacaoGerencial[kTamanhoClassificacao + 8] = {};
  char m_szChave[kTamanhoChaveCruzada + 1] = {};
  std::vector<CHAVE_ORCINV_M> m_arrayChaves;
  ULONG m_iIndiceBusca = 0;
  std::vector<REGORCINV_MENSAL> m_arrayRegistros;
  ULONG m_iIndiceAtual = 0;
  std::vector<SEQ_ORCCLA_M> m_arraySeqContabil;
  std::vector<SEQ_ORCCLA_M> m_arraySeqGerencial;
  // Counts are 32-bit: a run may well hold more than 65,535 keys.
  ULONG m_iQtdeChaves = 0;
  ULONG m_iProximoRegistro = 0;

 private:
  struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view texto) const { return std::hash<std::string_view>{}(texto); }
  };
  std::unordered_map<std::string, ULONG, HashTexto, std::equal_to<>> m_mapChaves;
};
