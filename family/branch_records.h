// Records of the family's branch server and branch-permission server: the branch
// record, the 10-byte branch parameter record, and the identification block and
// 1002-byte branch table of the branch permissions.
//
// Packed to 1 byte, little-endian; bytes without a field are reserved and zero.
// REQUIRES: records that leave the process are zero-filled before their fields
// are set.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

#pragma pack(push, 1)

// One branch (branch server slot 9, CConexaoFilial::Le).
struct _REG_FILIALPS {
  USHORT iFilial;      // the branch number, 1 to the number of branches
  BYTE cReservado1[2];
  USHORT iCodigo;      // the branch's code as the reports print it
  char szCNPJ[19];     // tax number text
  BYTE cReservado2[347];
  char szNome[42];     // the branch's name, NUL-terminated
  BYTE cReservado3[6];
};

// The period of the branch server (IVQCN_Filial slot 14): day numbers.
struct _PARAMETROS_FILIALPS {
  USHORT iDiaInicial;        // first day of the financial period
  USHORT iDiaFinal;          // last day of the financial period
  USHORT iDiaInicialPadrao;  // default first day of a listing
  USHORT iDiaFinalPadrao;    // default last day of a listing
  USHORT iReservado;
};

// Identification block of the branch-permission server (slot 3).
struct _IDENTIFICACAO_PERMISSAOPS {
  char szEmpresa[32];  // NUL-terminated, 31 characters at most
  USHORT iUsuario;
  LONG lNumeroSecao;
};

// The branches a user may see (slot 8): one flag per branch number 0 to 999.
struct _PERMISSAO_FILIAISPS {
  USHORT iQuantidade;  // number of branches with a nonzero flag
  BYTE cFilial[1000];  // 1 the user may see the branch, 0 not
};

#pragma pack(pop)

static_assert(sizeof(_REG_FILIALPS) == 420);
static_assert(offsetof(_REG_FILIALPS, iCodigo) == 4);
static_assert(offsetof(_REG_FILIALPS, szNome) == 372);

static_assert(sizeof(_PARAMETROS_FILIALPS) == 10);
static_assert(offsetof(_PARAMETROS_FILIALPS, iDiaFinal) == 2);
static_assert(offsetof(_PARAMETROS_FILIALPS, iDiaInicialPadrao) == 4);
static_assert(offsetof(_PARAMETROS_FILIALPS, iDiaFinalPadrao) == 6);

static_assert(sizeof(_IDENTIFICACAO_PERMISSAOPS) == 38);
static_assert(offsetof(_IDENTIFICACAO_PERMISSAOPS, iUsuario) == 32);
static_assert(offsetof(_IDENTIFICACAO_PERMISSAOPS, lNumeroSecao) == 34);

static_assert(sizeof(_PERMISSAO_FILIAISPS) == 1002);
static_assert(offsetof(_PERMISSAO_FILIAISPS, cFilial) == 2);
