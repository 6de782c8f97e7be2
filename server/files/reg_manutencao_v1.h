// REG_MANUTENCAO_V1: a budget line of the files' first format (72 bytes,
// 16-bit accounts), and its conversion to the current 128-byte line.
#pragma once

#include <cstddef>

#include "server/files/reg_manutencao.h"

#pragma pack(push, 1)
struct REG_MANUTENCAO_V1 {
  USHORT ipContabil;
  USHORT ipGerencial;
  USHORT ipPercentualctContabil;
  USHORT ipMesAnoValorBaixo;
  USHORT ipFilial;
  BYTE iQuantidadeMAV;
  BYTE cFlags;
  char cDescricao[50];
  BYTE ipMesAnoValorAlto;
  BYTE cNaoLido[3];
  USHORT ipContabilOrcamento;
  USHORT ipGerencialOrcamento;
  USHORT ipFilialOrcamento;
};
#pragma pack(pop)

static_assert(sizeof(REG_MANUTENCAO_V1) == 72);
static_assert(offsetof(REG_MANUTENCAO_V1, ipMesAnoValorBaixo) == 6);
static_assert(offsetof(REG_MANUTENCAO_V1, ipFilial) == 8);
static_assert(offsetof(REG_MANUTENCAO_V1, iQuantidadeMAV) == 10);
static_assert(offsetof(REG_MANUTENCAO_V1, cFlags) == 11);
static_assert(offsetof(REG_MANUTENCAO_V1, cDescricao) == 12);
static_assert(offsetof(REG_MANUTENCAO_V1, ipMesAnoValorAlto) == 62);
static_assert(offsetof(REG_MANUTENCAO_V1, ipContabilOrcamento) == 66);
static_assert(offsetof(REG_MANUTENCAO_V1, ipGerencialOrcamento) == 68);
static_assert(offsetof(REG_MANUTENCAO_V1, ipFilialOrcamento) == 70);

// The line in the current format: every field widened without sign, the
// description copied up to its terminating zero (all 50 bytes when it has
// none), every other byte zero.
REG_MANUTENCAO ConverteManutencaoV1(const REG_MANUTENCAO_V1& antigo);
