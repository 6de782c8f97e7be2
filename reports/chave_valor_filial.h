// The key of one per-branch value of the accounting report: the value kind
// (0 budgeted .. 4 open), the account (or plan-account id), the column (a
// month slot 0 to 23, or the marker column 25) and the branch code. Every part
// keeps its full width, so no two tuples share a key (a decimal number made of
// them would let account 123456 and branch 1 run into each other).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/currency.h"
#include "platform/win_types.h"

struct ChaveValorFilial {
  BYTE iTipoValor = 0;
  ULONG iConta = 0;
  USHORT iColuna = 0;
  USHORT iFilial = 0;

  bool operator==(const ChaveValorFilial&) const = default;
};

struct HashChaveValorFilial {
  std::size_t operator()(const ChaveValorFilial& c) const noexcept {
    const std::uint64_t curtos = (static_cast<std::uint64_t>(c.iTipoValor) << 32) |
                                 (static_cast<std::uint64_t>(c.iColuna) << 16) | c.iFilial;
    const std::uint64_t h = (curtos * 0x9E3779B97F4A7C15ull) ^ (c.iConta * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

using MapaValoresFilial = std::unordered_map<ChaveValorFilial, CY, HashChaveValorFilial>;
