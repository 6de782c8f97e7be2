// The working records of the report engine, kept in memory only: the value record
// of one account (SALDOS_ACOMPANHAMENTO) and of one account and branch
// (SALDOS_ACOMPANHAMENTO_FILIAL), a branch of the report (FILIAL_RELATORIO), the
// print line handed to the report writer (LINHA_RELATORIO), one monthly value of a
// budget line (DATA_VALORES_PERCENTUAL) and the sort record of the alphabetical
// order (CONTA_ALFABETICA).
//
// Value records hold 60 month slots per value kind; slot i is the report's first
// month + i. Amounts are CVQCurrencyEx with four decimals and truncation.
// REQUIRES: CY fields of the packed records are copied by bytes (CyEm, PoeCy of
// server/files/cy_empacotado.h), never bound to a reference.
#pragma once

#include <cstddef>

#include "foundation/money/vq_currency_ex.h"
#include "platform/currency.h"
#include "platform/win_types.h"

// Month slots of a value record.
inline constexpr int kMesesRelatorio = 60;

struct SALDOS_ACOMPANHAMENTO {
  CVQCurrencyEx Realizado[kMesesRelatorio];          // value kind 1
  CVQCurrencyEx RealizadoPrevisto[kMesesRelatorio];  // value kind 2
  CVQCurrencyEx Orcado[kMesesRelatorio];             // value kind 0
  CVQCurrencyEx SaldoAnterior;
  CVQCurrencyEx Previsto[kMesesRelatorio];  // value kind 3
  CVQCurrencyEx EmAberto[kMesesRelatorio];  // value kind 4
  LONG iPai = -1;                           // parent's position, -1 none
};

// A pending level total of the accounting report's print walk: a title whose
// line waits until the accounts under it are printed.
struct TOTAIS_ACOMPANHAMENTO {
  CVQCurrencyEx Realizado[kMesesRelatorio];
  CVQCurrencyEx Orcado[kMesesRelatorio];
  CVQCurrencyEx vValor;
  char szNome[84] = {};
  USHORT iNivel = 0;
};

struct SALDOS_ACOMPANHAMENTO_FILIAL {
  CVQCurrencyEx Realizado[kMesesRelatorio];
  CVQCurrencyEx Orcado[kMesesRelatorio];
  CVQCurrencyEx SaldoAnterior;
  ULONG iConta = 0;
  USHORT iFilial = 0;
};

// A branch of the report. Entries, budget lines and the user's branch
// permissions know a branch by its number (iFilial); the reports print its code.
struct FILIAL_RELATORIO {
  ULONG iNumero = 0;   // position in the branch server's list, from 1
  USHORT iCodigo = 0;  // the branch's code, as the reports print it
  char szNome[42] = {};
  USHORT iFilial = 0;  // the branch's number, from its record
};

// The one line the report stages fill and hand to the writer; the numbers are the
// writer's field ids.
struct LINHA_RELATORIO {
  USHORT iFilial = 0;  // 106
  USHORT iMesAno = 0;  // 105
  CY vOrcado = {};                          // 201
  CY vRealizado = {};                       // 202
  CY vPrevistoComoRealizado = {};           // 205
  CY vDiferenca = {};                       // 203
  CY vPercentual = {};                      // 204
  CY vOrcadoAcumulado = {};                 // 301
  CY vRealizadoAcumulado = {};              // 302
  CY vPrevistoComoRealizadoAcumulado = {};  // 305
  CY vDiferencaAcumulada = {};              // 303
  CY vPercentualAcumulado = {};             // 304
  CY vSaldo = {};                           // 401
  CY vPercentualSaldo = {};                 // 402
  // Cleared together before each line (LimpaLinha).
  ULONG iConta = 0;
  char szCodigo[10] = {};         // 101
  char szTipo[2] = {};            // 102
  char szClassificacao[28] = {};  // 103
  char szNome[80] = {};           // 104 and 199
  // Month columns of the horizontal layout: realised, realised of forecast
  // entries, budgeted, foreseen, open.
  CY vMeses[5][kMesesRelatorio] = {};

  enum Serie { kRealizadoMes = 0, kPrevistoComoRealizadoMes, kOrcadoMes, kPrevistoMes, kEmAbertoMes };

  // Clears iConta to the month arrays.
  void LimpaLinha();
  // Clears iFilial to the twelve amounts.
  void LimpaValores();
};

#pragma pack(push, 1)
struct DATA_VALORES_PERCENTUAL {
  CY vValor;
  USHORT iMesAno;
  ULONG ipPercentualctContabil;  // 0 a plain amount, else the account it is a percentage of
};

struct CONTA_ALFABETICA {
  ULONG iConta;
  BYTE szClassificacao[30];
  BYTE szNome[50];
};
#pragma pack(pop)

static_assert(sizeof(DATA_VALORES_PERCENTUAL) == 14);
static_assert(sizeof(CONTA_ALFABETICA) == 84);
static_assert(offsetof(CONTA_ALFABETICA, szNome) == 34);
