// REG_DATA_VALORES: one monthly value of a budget line as ORDATVAL.DAT stores
// it (16 bytes, little-endian, record 0 the header). A line's values are a run
// of consecutive records; nothing in a record names its line.
#pragma once

#include <cstddef>

#include "platform/currency.h"
#include "platform/win_types.h"

#pragma pack(push, 1)
struct REG_DATA_VALORES {
  CY vValor;  // four implied decimals
  USHORT iMesAno;  // month number
  BYTE cFlags;  // bit 0: deleted; written as 0
  BYTE cReservado[5];
};
#pragma pack(pop)

static_assert(sizeof(REG_DATA_VALORES) == 16);
static_assert(offsetof(REG_DATA_VALORES, iMesAno) == 8);
static_assert(offsetof(REG_DATA_VALORES, cFlags) == 10);
static_assert(offsetof(REG_DATA_VALORES, cReservado) == 11);

constexpr BYTE kValorExcluido = 0x01;
