// Records of the family's chart-of-accounts server and of the chart connections:
// the 208-byte account record, the 18-byte entry of an account listing, the
// 1364-byte chart parameter record and the 32-byte session block.
//
// Packed to 1 byte, little-endian; every byte without a field is reserved and
// zero. Texts are Windows-1252, NUL-padded. Offsets the callers read are checked
// below.
// REQUIRES: records that leave the process are zero-filled before their fields
// are set.
#pragma once

#include <cstddef>

#include "platform/currency.h"
#include "platform/win_types.h"

#pragma pack(push, 1)

// One account of a chart.
struct _RegContaPS {
  ULONG iConta;                 // the account number (24 bits)
  ULONG iContaPai;              // the title above it, 0 at the top
  USHORT iNivel;                // levels of the classification (dots + 1)
  BYTE cReservado1[4];
  char szClassificacao[32];     // "1.1.01.001"; its first character is the group
  char szCodigoReduzido[12];    // short code, NUL-padded (no terminator at 12)
  char szNome[50];              // the account's name, NUL-terminated
  BYTE cReservado2[2];
  char cTipo;                   // 'T' title, 'A' analytic ('G', 'S' further kinds)
  BYTE cReservado3[21];
  char szCodigo[10];            // the code text printed by the reports
  BYTE cReservado4[30];
  char cLadoCredito;            // 'S': amounts of the account go to the credit side
  char cLadoDebito;             // 'S': amounts go to the debit side
  BYTE cReservado5;
  char cNatureza;               // 'C' credit nature, 'D' debit nature
  BYTE cReservado6;
  BYTE cSuprimeZero;            // nonzero: lines without amounts are left out
  BYTE cReservado7[30];
};

// One entry of an account listing (chart slots 14 and 15).
struct _REGCON_INDEXPS {
  ULONG iConta;                      // bits 0-23 the number; kContaNaoTitulo for non-titles
  BYTE ClassificacaoCompactada[14];  // CompactaBCD of the classification
};

// The chart's parameters, indexed by the first character of a classification.
// Natures sit at 232 + the character's code and balance marks at 708 + the code;
// for the digits that is cNatureza[digit] and cSaldo[digit].
struct _PARAMETROS_PLANOPS {
  char szMascaraContabil[10][28];  // level mask per first digit, e.g. "9.9.99.999"
  char cNatureza[10];              // 'D' or 'C' per first digit
  BYTE cReservado1[2];
  char szMascaraGerencial[10][28];
  BYTE cReservado2[184];
  char cSaldo[10];                 // 'S' marks a balance group
  BYTE cReservado3[598];
};

// Session block of the chart-of-accounts server (slot 3).
struct _SESSAO_PLANOPS {
  char szEmpresa[24];  // NUL-terminated, 23 characters at most
  USHORT iUsuario;
  LONG lNumeroSecao;
  char cPlano;         // 'C' accounting chart, 'G' managerial chart
  BYTE cReservado;
};

#pragma pack(pop)

// Bit of _REGCON_INDEXPS::iConta set for an account that is not a title.
inline constexpr ULONG kContaNaoTitulo = 0x10000000u;
// The account number held in the low 24 bits of a listing entry.
inline constexpr ULONG kMascaraNumeroConta = 0x00FFFFFFu;

static_assert(sizeof(_RegContaPS) == 208);
static_assert(offsetof(_RegContaPS, iContaPai) == 4);
static_assert(offsetof(_RegContaPS, szClassificacao) == 14);
static_assert(offsetof(_RegContaPS, szCodigoReduzido) == 46);
static_assert(offsetof(_RegContaPS, szNome) == 58);
static_assert(offsetof(_RegContaPS, cTipo) == 110);
static_assert(offsetof(_RegContaPS, szCodigo) == 132);
static_assert(offsetof(_RegContaPS, cLadoCredito) == 172);
static_assert(offsetof(_RegContaPS, cLadoDebito) == 173);
static_assert(offsetof(_RegContaPS, cNatureza) == 175);
static_assert(offsetof(_RegContaPS, cSuprimeZero) == 177);

static_assert(sizeof(_REGCON_INDEXPS) == 18);
static_assert(offsetof(_REGCON_INDEXPS, ClassificacaoCompactada) == 4);

static_assert(sizeof(_PARAMETROS_PLANOPS) == 1364);
static_assert(offsetof(_PARAMETROS_PLANOPS, cNatureza) == 232 + '0');
static_assert(offsetof(_PARAMETROS_PLANOPS, szMascaraGerencial) == 292);
static_assert(offsetof(_PARAMETROS_PLANOPS, cSaldo) == 708 + '0');

static_assert(sizeof(_SESSAO_PLANOPS) == 32);
static_assert(offsetof(_SESSAO_PLANOPS, iUsuario) == 24);
static_assert(offsetof(_SESSAO_PLANOPS, lNumeroSecao) == 26);
static_assert(offsetof(_SESSAO_PLANOPS, cPlano) == 30);
