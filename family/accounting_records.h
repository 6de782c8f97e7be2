// Records of the accounting module's servers: the accounting parameters, the two
// realised-balance requests and the opening-balance record.
//
// Packed to 1 byte, little-endian; amounts are the platform's CY; bytes without a
// field are reserved and zero. Offsets the callers read are checked below.
// REQUIRES: records that leave the process are zero-filled before their fields
// are set.
#pragma once

#include <cstddef>

#include "platform/currency.h"
#include "platform/win_types.h"

#pragma pack(push, 1)

// The accounting parameters (accounting-parameter server slot 28).
struct _PARAMETROS_CONTABEISPS {
  BYTE cReservado1[10];
  USHORT iDiaInicial;  // first day of the accounting period (day number)
  USHORT iDiaFinal;    // last day of the accounting period
  BYTE cAno4Casas;     // 1: the accounting module shows four-digit years
  BYTE cReservado2[77];
};

// Realised balance of an account up to a day (realised-balance server slot 13).
struct _SALDO_REALIZADOPS {
  ULONG iConta;        // in: the account (a title stands for its accounts)
  USHORT iPeriodo1;    // in: first day of the accounting period, 0 none
  USHORT iPeriodo2;    // in: last day of the accounting period, 0 none
  USHORT iDia;         // in: the balance is taken at the end of this day
  BYTE cReservado1[24];
  CY vSaldo;           // out: debits minus credits, opening balances included
  BYTE cReservado2[8];
};

// Debits and credits of an account month by month (slot 17).
struct _SALDO_MENSALPS {
  ULONG iConta;          // in
  USHORT iDiaPeriodo;    // in: first day of the accounting period (not used)
  USHORT iDiaInicial;    // in: entries before this day are left out
  USHORT iDiaFinal;      // in: entries after this day are left out
  USHORT iMesAnoInicial; // in: month of element 0
  BYTE cReservado[8];
  CY vDebito[12];        // out
  CY vCredito[12];       // out
};

// One opening balance (opening-balance server slot 28).
struct _SALDO_INICIALPS {
  CY vDebito;
  CY vCredito;
  BYTE cReservado1[16];
  ULONG iConta;
  USHORT iFilial;
  BYTE cReservado2[2];
};

#pragma pack(pop)

static_assert(sizeof(_PARAMETROS_CONTABEISPS) == 92);
static_assert(offsetof(_PARAMETROS_CONTABEISPS, iDiaInicial) == 10);
static_assert(offsetof(_PARAMETROS_CONTABEISPS, iDiaFinal) == 12);

static_assert(sizeof(_SALDO_REALIZADOPS) == 50);
static_assert(offsetof(_SALDO_REALIZADOPS, iPeriodo1) == 4);
static_assert(offsetof(_SALDO_REALIZADOPS, iPeriodo2) == 6);
static_assert(offsetof(_SALDO_REALIZADOPS, iDia) == 8);
static_assert(offsetof(_SALDO_REALIZADOPS, vSaldo) == 34);

static_assert(sizeof(_SALDO_MENSALPS) == 212);
static_assert(offsetof(_SALDO_MENSALPS, iDiaPeriodo) == 4);
static_assert(offsetof(_SALDO_MENSALPS, iDiaInicial) == 6);
static_assert(offsetof(_SALDO_MENSALPS, iDiaFinal) == 8);
static_assert(offsetof(_SALDO_MENSALPS, iMesAnoInicial) == 10);
static_assert(offsetof(_SALDO_MENSALPS, vDebito) == 20);
static_assert(offsetof(_SALDO_MENSALPS, vCredito) == 116);

static_assert(sizeof(_SALDO_INICIALPS) == 40);
static_assert(offsetof(_SALDO_INICIALPS, vCredito) == 8);
static_assert(offsetof(_SALDO_INICIALPS, iConta) == 32);
static_assert(offsetof(_SALDO_INICIALPS, iFilial) == 36);
