// Records of the financial module's servers: the receivables/payables server's
// title filter, title and settlement records, the treasury server's filter and
// entry record, and the 6-byte record position both hand out.
//
// Packed to 1 byte, little-endian; amounts are the platform's CY; dates are day
// numbers; bytes without a field are reserved and zero. Offsets the callers read
// are checked below.
// REQUIRES: records that leave the process are zero-filled before their fields
// are set.
#pragma once

#include <cstddef>

#include "platform/currency.h"
#include "platform/win_types.h"

#pragma pack(push, 1)

// Title filter (IRecPag slot 9).
struct _FILTRO_TITULOPS {
  BYTE cReservado1[50];
  USHORT iDiaInicial;   // first day of the selection, 0 none
  USHORT iDiaFinal;     // last day of the selection, 0 none
  BYTE cReservado2[192];
  char cSelecao;        // 'S' by competence, 'B' by settlement, 'V' open by due date
  BYTE cReservado3[2];
  char cSoTotais;       // 'S': the caller wants only amounts
  BYTE cReservado4[58];
  char cAtivo;          // 'S' on every filter the caller sets
  BYTE cReservado5[107];
};

// One receivable or payable title.
struct _REG_TITULOPS {
  ULONG iTitulo;             // document identifier
  ULONG iPessoa;             // customer or supplier code
  BYTE cReservado1[4];
  CY vValor;                 // total amount
  char szDocumento[20];
  char szHistorico[60];
  BYTE cReservado2[120];
  CY vBaixado;               // amount settled so far; above 0: it has settlements
  BYTE cReservado3[104];
  USHORT iFilial;            // branch of splits that name none
  BYTE cReservado4[2];
  USHORT iDiaEmissao;        // issue date; its month keys the title's splits
  USHORT iDiaVencimento;     // due date
  BYTE cReservado5[10];
  USHORT iDiaCompetencia;    // competence date of a payable title
  BYTE cReservado6[10];
  USHORT iQtdeContas;        // 0: the title has no account splits
  BYTE cReservado7[18];
  USHORT iQtdeBaixas;        // number of settlements
  BYTE cReservado8[113];
  char cTipo;                // 'R' receivable, 'P' payable
  BYTE cReservado9[2];
  char cFinanceiro;          // 'S': a flagged source document
  BYTE cReservado10[175];
};

// One settlement of a title.
struct _REG_BAIXAPS {
  USHORT iSequencia;  // 1, 2, ... within the title
  ULONG iTitulo;      // the title it settles
  ULONG iBaixa;       // document identifier of the settlement
  BYTE cReservado1[26];
  USHORT iDiaBaixa;   // settlement date
  CY vValor;          // amount settled
  BYTE cReservado2[120];
  CY vJuros;          // the four amounts a payable settlement carries on top
  CY vMulta;
  CY vCorrecao;
  CY vDespesas;
  BYTE cReservado3[154];
};

// Treasury filter (ITesouraria slot 17).
struct _FILTRO_TESOURARIAPS {
  BYTE cReservado1[66];
  LONG lDiaInicial;  // first day (day number), 0 none
  LONG lDiaFinal;    // last day, 0 none
  BYTE cReservado2[70];
};

// One treasury (bank or cash) entry.
struct _REG_TESOURARIAPS {
  char szHistorico[34];
  ULONG iLancamento;    // document identifier
  BYTE cReservado1[48];
  ULONG iContaOrigem;   // nonzero: the entry has a first side (money goes out of it)
  ULONG iContaDestino;  // nonzero: the entry has a second side (money comes into it)
  USHORT iDia;          // entry date
  BYTE cReservado2[2];
  CY vValor;
  USHORT iFilial;       // branch of splits that name none
  BYTE cReservado3[22];
  USHORT iQtdeContas;   // 0: the entry has no account splits
  BYTE cReservado4[4];
  BYTE cSituacao;       // 2 or 3: cancelled or transferred, left out by callers
  BYTE cReservado5[7];
  char cFinanceiro;     // 'S': a flagged source document
  BYTE cReservado6[41];
};

// Position of a selected record, handed back unread by the caller.
struct _POSICAO_REGISTROPS {
  ULONG iRegistro;
  USHORT iArquivo;
};

#pragma pack(pop)

static_assert(sizeof(_FILTRO_TITULOPS) == 416);
static_assert(offsetof(_FILTRO_TITULOPS, iDiaInicial) == 50);
static_assert(offsetof(_FILTRO_TITULOPS, iDiaFinal) == 52);
static_assert(offsetof(_FILTRO_TITULOPS, cSelecao) == 246);
static_assert(offsetof(_FILTRO_TITULOPS, cSoTotais) == 249);
static_assert(offsetof(_FILTRO_TITULOPS, cAtivo) == 308);

static_assert(sizeof(_REG_TITULOPS) == 676);
static_assert(offsetof(_REG_TITULOPS, vValor) == 12);
static_assert(offsetof(_REG_TITULOPS, vBaixado) == 220);
static_assert(offsetof(_REG_TITULOPS, iFilial) == 332);
static_assert(offsetof(_REG_TITULOPS, iDiaEmissao) == 336);
static_assert(offsetof(_REG_TITULOPS, iDiaVencimento) == 338);
static_assert(offsetof(_REG_TITULOPS, iDiaCompetencia) == 350);
static_assert(offsetof(_REG_TITULOPS, iQtdeContas) == 362);
static_assert(offsetof(_REG_TITULOPS, iQtdeBaixas) == 382);
static_assert(offsetof(_REG_TITULOPS, cTipo) == 497);
static_assert(offsetof(_REG_TITULOPS, cFinanceiro) == 500);

static_assert(sizeof(_REG_BAIXAPS) == 352);
static_assert(offsetof(_REG_BAIXAPS, iBaixa) == 6);
static_assert(offsetof(_REG_BAIXAPS, iDiaBaixa) == 36);
static_assert(offsetof(_REG_BAIXAPS, vValor) == 38);
static_assert(offsetof(_REG_BAIXAPS, vJuros) == 166);
static_assert(offsetof(_REG_BAIXAPS, vMulta) == 174);
static_assert(offsetof(_REG_BAIXAPS, vCorrecao) == 182);
static_assert(offsetof(_REG_BAIXAPS, vDespesas) == 190);

static_assert(sizeof(_FILTRO_TESOURARIAPS) == 144);
static_assert(offsetof(_FILTRO_TESOURARIAPS, lDiaInicial) == 66);
static_assert(offsetof(_FILTRO_TESOURARIAPS, lDiaFinal) == 70);

static_assert(sizeof(_REG_TESOURARIAPS) == 186);
static_assert(offsetof(_REG_TESOURARIAPS, iLancamento) == 34);
static_assert(offsetof(_REG_TESOURARIAPS, iContaOrigem) == 86);
static_assert(offsetof(_REG_TESOURARIAPS, iContaDestino) == 90);
static_assert(offsetof(_REG_TESOURARIAPS, iDia) == 94);
static_assert(offsetof(_REG_TESOURARIAPS, iFilial) == 106);
static_assert(offsetof(_REG_TESOURARIAPS, iQtdeContas) == 130);
static_assert(offsetof(_REG_TESOURARIAPS, cSituacao) == 136);
static_assert(offsetof(_REG_TESOURARIAPS, cFinanceiro) == 144);

static_assert(sizeof(_POSICAO_REGISTROPS) == 6);
