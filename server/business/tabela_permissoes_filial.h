// The branch-permission table that the family's branch-permission server
// returns for a user: a word this system does not use, then one byte per
// branch 0..999; 1 lets the user see the branch's budget lines.
#pragma once

#include <array>

#include "platform/win_types.h"

using TabelaPermissoesFilial = std::array<BYTE, 1002>;

// Whether the table lets the user see the branch; branches past 999 are hidden.
inline bool FilialVisivel(const TabelaPermissoesFilial& tabela, USHORT filial) {
  return filial < tabela.size() - 2 && tabela[2 + filial] == 1;
}
