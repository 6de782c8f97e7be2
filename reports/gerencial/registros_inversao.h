// The records of the managerial reports' monthly inversion, kept in memory only:
// the values of one cross key (VALORES_ORCINV_M), the record of a key
// (REGORCINV_MENSAL), an entry of the key table (CHAVE_ORCINV_M), an account of
// a chart's selection in chart order (SEQ_ORCCLA_M) and the selection entry of
// an account number (DESLOC_M_ORC).
//
// Month slots: slot s holds the budget period's first month + s; amounts of
// earlier months go into SaldoAnterior, later months than slot 59 have none.
// Amounts are the platform's CY (four decimals, computed with the operators of
// foundation/money/cy_operacoes.h), so a record is plain data that is copied and
// zeroed as a whole.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/currency.h"
#include "platform/win_types.h"

// Month slots of a value block.
inline constexpr int kSlotsGerencial = 60;
// Characters of a cross key (the text field holds one more for its end).
inline constexpr std::size_t kTamanhoChaveCruzada = 53;
// Characters of an unpacked classification (14 packed bytes).
inline constexpr std::size_t kTamanhoClassificacao = 28;
// Bytes of a packed classification.
inline constexpr int kTamanhoClassificacaoCompactada = 14;

// The value kinds of CRelOrcGer::AdicionaValor.
enum TipoValorGerencial : char {
  kValorRealizado = 0,
  kValorOrcado = 1,
  kValorPrevisto = 2,
  kValorEmAberto = 3,
};

struct VALORES_ORCINV_M {
  CY Realizado[kSlotsGerencial];
  CY PrevistoComoRealizado[kSlotsGerencial];  // budget type 2: financial entries marked as foreseen
  CY Orcado[kSlotsGerencial];
  CY SaldoAnterior;
  CY Previsto[kSlotsGerencial];  // open financial titles, foreseen
  CY EmAberto[kSlotsGerencial];  // open financial titles

  // Whether some slot of Realizado, PrevistoComoRealizado or Orcado is not zero.
  bool TemValores() const;
};

struct REGORCINV_MENSAL {
  VALORES_ORCINV_M Valores;
  // The unpacked accounting classification of the last amount added (upper levels:
  // of the last key rolled into them).
  char szClassificacao[kTamanhoClassificacao + 8];
  // 'A' analytic, 'T' title, the chart's letter otherwise, 0 when the chart names
  // no account for the classification.
  char cTipoConta;
  char cTemValores;

  void Zera() { std::memset(this, 0, sizeof *this); }
  void SetClassificacao(const char* classificacao);
};

struct CHAVE_ORCINV_M {
  char szChave[kTamanhoChaveCruzada + 1];
  // Position of the key's record. Until the table is sorted it equals the key's
  // own position.
  ULONG iRegistro;
};

struct SEQ_ORCCLA_M {
  BYTE ClaComp[kTamanhoClassificacaoCompactada];
  ULONG iConta;  // 0 past the accounts of the selection
};

struct DESLOC_M_ORC {
  BYTE ClaComp[kTamanhoClassificacaoCompactada];
  // The number that becomes the account's extra key level; 0 adds none.
  ULONG iDeslocamento;
  // 'C' accounting account of the selection, 'G' managerial account of the
  // selection, ' ' any other.
  char cMarca;
};
