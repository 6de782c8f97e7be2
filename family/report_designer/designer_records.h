// The records that cross into the report-designer library (a binary interface laid
// out for a 32-bit process, little-endian): CONFIG_MODELADOR, the 164-byte request
// handed by pointer, its 87-byte ITEM_MODELADOR elements, and RETORNO_MODELADOR, the
// 268-byte answer.
//
// The item array's address travels in a 32-bit field. Items are therefore kept in a
// block in the lowest 4 GB of the address space (mapped so on purpose); where no
// such block can be had, AdicionaItem fails and the record carries no items.
//
// REQUIRES: one thread at a time per record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win_types.h"

#pragma pack(push, 1)

struct ITEM_MODELADOR {
  char szNome[36];
  char szValor[51];
};
static_assert(sizeof(ITEM_MODELADOR) == 87);
static_assert(offsetof(ITEM_MODELADOR, szValor) == 36);

struct RETORNO_MODELADOR {
  std::int32_t iAcao;      // the designer's action code
  char szArquivo[264];     // the chosen model file
};
static_assert(sizeof(RETORNO_MODELADOR) == 268);
static_assert(offsetof(RETORNO_MODELADOR, szArquivo) == 4);

// The request as the designer sees it. Its owner (CConfigModelador) manages the item
// block; the designer only reads it.
struct CONFIG_MODELADOR {
  std::uint32_t iTamanho;   // 164
  char szModulo[4];
  char szFamilia[8];
  char szTitulo[80];
  std::int32_t iTipo;
  char szEmpresa[24];
  std::uint32_t iUsuario;
  std::uint32_t iReservado;
  std::int32_t iOpcao1;
  std::int32_t iOpcao2;
  std::uint32_t iFlag;
  std::uint32_t iEnderecoItens;  // 0 without items
  std::uint32_t iQtdeItens;
  std::int32_t iOpcao3;
  std::int32_t iOpcao4;
  std::int32_t iOpcao5;
};
static_assert(sizeof(CONFIG_MODELADOR) == 164);
static_assert(offsetof(CONFIG_MODELADOR, szModulo) == 4);
static_assert(offsetof(CONFIG_MODELADOR, szFamilia) == 8);
static_assert(offsetof(CONFIG_MODELADOR, szTitulo) == 16);
static_assert(offsetof(CONFIG_MODELADOR, iTipo) == 96);
static_assert(offsetof(CONFIG_MODELADOR, szEmpresa) == 100);
static_assert(offsetof(CONFIG_MODELADOR, iUsuario) == 124);
static_assert(offsetof(CONFIG_MODELADOR, iReservado) == 128);
static_assert(offsetof(CONFIG_MODELADOR, iOpcao1) == 132);
static_assert(offsetof(CONFIG_MODELADOR, iOpcao2) == 136);
static_assert(offsetof(CONFIG_MODELADOR, iFlag) == 140);
static_assert(offsetof(CONFIG_MODELADOR, iEnderecoItens) == 144);
static_assert(offsetof(CONFIG_MODELADOR, iQtdeItens) == 148);
static_assert(offsetof(CONFIG_MODELADOR, iOpcao3) == 152);
static_assert(offsetof(CONFIG_MODELADOR, iOpcao5) == 160);

#pragma pack(pop)

// The items of a record, from its 32-bit address field (null without items).
inline const ITEM_MODELADOR* ItensModelador(const CONFIG_MODELADOR& config) {
  return reinterpret_cast<const ITEM_MODELADOR*>(static_cast<std::uintptr_t>(config.iEnderecoItens));
}

// The designer library's export "MostraConfiguradorRelatorio".
using PFN_MOSTRA_CONFIGURADOR = RETORNO_MODELADOR (*)(CONFIG_MODELADOR*);
inline constexpr const char* kExportModelador = "MostraConfiguradorRelatorio";
