// Records of the family's alternative-plan server: its session block, the entry
// of its plan list, the 20-byte entry of its account and link lists and the
// 152-byte record of one plan account.
//
// Packed to 1 byte, little-endian; bytes without a field are reserved and zero.
// REQUIRES: records that leave the process are zero-filled before their fields
// are set.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

#pragma pack(push, 1)

// Session block (slot 3).
struct _SESSAO_PLANO_ALTPS {
  char szEmpresa[30];  // NUL-padded; no terminator with 30 characters
  USHORT iUsuario;
  LONG lNumeroSecao;
  BYTE cReservado[4];
};

// One plan of the company (slot 4).
struct _PLANO_ALTPS {
  char szNome[50];  // NUL-terminated
  ULONG iPlano;
  BYTE cReservado[10];
};

// One entry of a plan-account list (slot 14) or of a link list (slot 20).
struct _ITEM_PLANO_ALTPS {
  ULONG iConta;       // low 24 bits: plan account id, or the linked account
  USHORT iIndicador;  // the link's value (link lists)
  BYTE cReservado[14];
};

// One plan account (slot 10). The caller writes iConta, iContaReferencia,
// iIndicador and cTipoConta of its own after reading it.
struct tagREG_PLANO_ALT_PS {
  ULONG iConta;
  ULONG iContaReferencia;
  ULONG iContaPlano;          // the plan account's id
  USHORT iPlano;              // the plan it belongs to
  USHORT iIndicador;
  char szClassificacao[30];   // NUL-terminated
  char szNome[50];            // NUL-terminated
  char cTipo;                 // 'T' title, 'A' analytic
  BYTE cReservado1[49];
  char cTipoConta;
  BYTE cReservado2[5];
};

#pragma pack(pop)

static_assert(sizeof(_SESSAO_PLANO_ALTPS) == 40);
static_assert(offsetof(_SESSAO_PLANO_ALTPS, iUsuario) == 30);
static_assert(offsetof(_SESSAO_PLANO_ALTPS, lNumeroSecao) == 32);

static_assert(sizeof(_PLANO_ALTPS) == 64);
static_assert(offsetof(_PLANO_ALTPS, iPlano) == 50);

static_assert(sizeof(_ITEM_PLANO_ALTPS) == 20);
static_assert(offsetof(_ITEM_PLANO_ALTPS, iIndicador) == 4);

static_assert(sizeof(tagREG_PLANO_ALT_PS) == 152);
static_assert(offsetof(tagREG_PLANO_ALT_PS, iContaReferencia) == 4);
static_assert(offsetof(tagREG_PLANO_ALT_PS, iIndicador) == 14);
static_assert(offsetof(tagREG_PLANO_ALT_PS, cTipoConta) == 146);
