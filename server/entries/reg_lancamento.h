// The records of the accounting module's monthly files: an entry of a "CNLC"
// file and an apportionment of a "CNLG" file. The entries built from the
// financial module take the same form, so every reader treats both alike.
// An entry's amount adds to its debit account and subtracts from its credit
// account.
//
// Packed, little-endian; amounts are the platform's CY. Reserved bytes are
// carried unread.
// REQUIRES: copy fields out by value (packed fields are not aligned).
#pragma once

#include <cstddef>

#include "platform/currency.h"
#include "platform/win_types.h"

#pragma pack(push, 1)

struct REG_LANCAMENTO_CONTABIL {
  BYTE cReservado1[8];
  DWORD iPrimeiroRateio;   // record of the month's "CNLG" file with the first apportionment
  BYTE cReservado2[6];
  CY vValor;
  DWORD iContaDebito;
  DWORD iContaCredito;
  WORD iMarcaFinanceiro;   // entries built from the financial module: 1 for a flagged document
  SHORT iCodigo;
  SHORT iFilial;
  BYTE cDia;               // day of the month
  BYTE cExcluido;          // 1: counted by no reader
  BYTE cReservado3[4];
};

struct REG_LANCAMENTO_GERENCIAL {
  CY vValor;
  DWORD iLancamento;       // bits 0-23: the record of the apportioned entry in the "CNLC" file
  DWORD iContaGerencial;
  DWORD iContaContabil;    // the apportioned side's account (the entry's debit or credit account)
};

#pragma pack(pop)

// The entry number of an apportionment without the bits that are not part of it.
constexpr DWORD NumeroLancamentoRateio(DWORD iLancamento) { return iLancamento & 0x00FFFFFFu; }

static_assert(sizeof(REG_LANCAMENTO_CONTABIL) == 46);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, iPrimeiroRateio) == 8);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, vValor) == 18);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, iContaDebito) == 26);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, iContaCredito) == 30);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, iMarcaFinanceiro) == 34);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, iCodigo) == 36);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, iFilial) == 38);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, cDia) == 40);
static_assert(offsetof(REG_LANCAMENTO_CONTABIL, cExcluido) == 41);

static_assert(sizeof(REG_LANCAMENTO_GERENCIAL) == 20);
static_assert(offsetof(REG_LANCAMENTO_GERENCIAL, iLancamento) == 8);
static_assert(offsetof(REG_LANCAMENTO_GERENCIAL, iContaGerencial) == 12);
static_assert(offsetof(REG_LANCAMENTO_GERENCIAL, iContaContabil) == 16);
