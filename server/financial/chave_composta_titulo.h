// The key of an account's amounts in one branch and month: the accumulated
// entries that CFinanceiro builds from the financial module, and the open
// title totals that the accounting report subtracts (flag 1 for titles
// flagged 'S', 0 for the others). Every part is kept at its full width, so no
// two tuples share a key.
//
// REQUIRES: iContaGerencial is 0 wherever managerial accounts are not asked
// for, in the map and in the lookups alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/currency.h"
#include "platform/win_types.h"

struct ChaveCompostaTitulo {
  DWORD iConta = 0;
  DWORD iContaGerencial = 0;
  WORD iFilial = 0;
  WORD iMesAno = 0;
  BYTE cMarca = 0;

  bool operator==(const ChaveCompostaTitulo&) const = default;
};

struct HashChaveCompostaTitulo {
  std::size_t operator()(const ChaveCompostaTitulo& c) const noexcept {
    // Branch, month and flag fill 40 bits; the accounts are mixed in whole.
    const std::uint64_t curtos =
        (static_cast<std::uint64_t>(c.iFilial) << 24) | (static_cast<std::uint64_t>(c.iMesAno) << 8) | c.cMarca;
    std::uint64_t h = (curtos * 0x9E3779B97F4A7C15ull) ^ (c.iConta * 0xC2B2AE3D27D4EB4Full) ^
                      ((static_cast<std::uint64_t>(c.iContaGerencial) << 32 | c.iContaGerencial) * 0x165667B19E3779F9ull);
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// Open title amounts by key; a key that is absent counts as 0.
using MapaTotaisTitulos = std::unordered_map<ChaveCompostaTitulo, CY, HashChaveCompostaTitulo>;

inline CY TotalDoTitulo(const MapaTotaisTitulos& totais, const ChaveCompostaTitulo& chave) {
  const auto it = totais.find(chave);
  CY total;
  total.int64 = it == totais.end() ? 0 : it->second.int64;
  return total;
}
