// REG_MANUTENCAO: one budget line as ORMANUT.DAT and ORCAIXA.DAT store it
// (128 bytes, little-endian, record 0 the header).
//
// The start of a line's run of values is split in two fields, a low word at
// offset 12 and a high byte at offset 68, in a base of 65535: the largest start
// they hold is kMaiorInicioValores. InicioValores and CodificaInicioValores
// convert between the start and the pair.
#pragma once

#include <bit>
#include <cstddef>

#include "platform/win_types.h"

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

#pragma pack(push, 1)
struct REG_MANUTENCAO {
  ULONG ipContabil;
  ULONG ipGerencial;
  ULONG ipPercentualctContabil;
  USHORT ipMesAnoValorBaixo;  // start of the run, low part
  USHORT ipFilial;
  BYTE iQuantidadeMAV;
  BYTE cFlags;  // bit 0: deleted
  char cDescricao[50];  // no terminating zero when all 50 are used
  BYTE ipMesAnoValorAlto;  // start of the run, high part
  BYTE cReservado[49];
  ULONG ipContabilOrcamento;  // base line of a percentage line; 0 = none
  ULONG ipGerencialOrcamento;
  USHORT ipFilialOrcamento;
};
#pragma pack(pop)

static_assert(sizeof(REG_MANUTENCAO) == 128);
static_assert(offsetof(REG_MANUTENCAO, ipGerencial) == 4);
static_assert(offsetof(REG_MANUTENCAO, ipPercentualctContabil) == 8);
static_assert(offsetof(REG_MANUTENCAO, ipMesAnoValorBaixo) == 12);
static_assert(offsetof(REG_MANUTENCAO, ipFilial) == 14);
static_assert(offsetof(REG_MANUTENCAO, iQuantidadeMAV) == 16);
static_assert(offsetof(REG_MANUTENCAO, cFlags) == 17);
static_assert(offsetof(REG_MANUTENCAO, cDescricao) == 18);
static_assert(offsetof(REG_MANUTENCAO, ipMesAnoValorAlto) == 68);
static_assert(offsetof(REG_MANUTENCAO, cReservado) == 69);
static_assert(offsetof(REG_MANUTENCAO, ipContabilOrcamento) == 118);
static_assert(offsetof(REG_MANUTENCAO, ipGerencialOrcamento) == 122);
static_assert(offsetof(REG_MANUTENCAO, ipFilialOrcamento) == 126);

constexpr BYTE kManutencaoExcluida = 0x01;

// Largest start of a run the split fields hold: 255 * 65535 + 65535.
constexpr ULONG kMaiorInicioValores = 16776960;

// The start stored in a line (any pair is accepted).
constexpr ULONG InicioValores(const REG_MANUTENCAO& reg) {
  return static_cast<ULONG>(reg.ipMesAnoValorAlto) * 65535u + reg.ipMesAnoValorBaixo;
}

// Stores a start in the line's split fields; false, leaving them as they were,
// when it is above kMaiorInicioValores.
bool CodificaInicioValores(ULONG inicio, REG_MANUTENCAO& reg);
