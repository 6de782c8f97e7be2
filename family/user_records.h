// Records of the family's user connection and company library, used in-process
// only: the 256-byte user record and the company's installed-systems record.
//
// Packed to 1 byte; texts are Windows-1252, NUL-padded; bytes without a field are
// reserved and zero. The user record carries the password only as the digest the
// company keeps, never in clear.
// REQUIRES: records are zero-filled before their fields are set.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

#pragma pack(push, 1)

// One user of a company (CConexaoUsuario::Le, CDadosUsuario::GetDados).
struct REGUSU_PS {
  USHORT iUsuario;
  char szNome[41];
  char szLogin[21];
  char szSenha[33];      // the password's digest as hexadecimal text
  char cSupervisor;      // 'S' or 'N'
  BYTE cReservado[51];
  char szApelido[18];    // the login again, where the report dialogs read the alias
  char szSenhaApelido[33];  // the password's digest again, beside the alias
  BYTE cReservado2[56];
};

// The systems a company has installed (CVQDadosInicializacao::GetTipoDavevuzi).
struct TIPOS_DAVEVUZI {
  BYTE cReservado1[12];
  char cContabil;     // nonzero: budgets by competence against the accounting books
  BYTE cReservado2[7];
  char cCaixa;        // nonzero: budgets by cash
  char cCompetencia;  // nonzero: budget entry by competence
  BYTE cReservado3[9];
  char cGerencial;    // 'S': the relationship registrations are not offered
};

#pragma pack(pop)

static_assert(sizeof(REGUSU_PS) == 256);
static_assert(offsetof(REGUSU_PS, szSenha) == 64);
static_assert(offsetof(REGUSU_PS, szApelido) == 149);
static_assert(offsetof(REGUSU_PS, szSenhaApelido) == 167);
static_assert(sizeof(TIPOS_DAVEVUZI) == 32);
static_assert(offsetof(TIPOS_DAVEVUZI, cContabil) == 12);
static_assert(offsetof(TIPOS_DAVEVUZI, cCaixa) == 20);
static_assert(offsetof(TIPOS_DAVEVUZI, cCompetencia) == 21);
static_assert(offsetof(TIPOS_DAVEVUZI, cGerencial) == 31);
