// The user's rights that the budget client asks of the user server when it opens a
// company: twelve (system, option) pairs in the document's order, each gating a
// group of commands.
#pragma once

#include <array>

#include "platform/win_types.h"

enum DireitoUsuario : int {
  kDireitoLancamento = 0,      // "OR" 1: budget entry (by competence and by cash)
  kDireitoRelatorios,          // "OR" 2: every report command
  kDireitoPropriedades,        // "OR" 3: the properties dialog
  kDireitoValoresOrcados,      // "OR" 4: budgeted/realised values
  kDireitoPlanoContas,         // "ZB" 8: charts of accounts
  kDireitoEmpresaAtiva,        // "ZB" 33: active company and branches
  kDireitoCadastroUsuario,     // "ZB" 2: user registration
  kDireitoCadastroEmpresa,     // "ZB" 3: company and branch registration
  kDireitoDescricoesPadrao,    // "ZB" 9: standard entry descriptions
  kDireitoCadastroEmpresaAlt,  // "ZB" 42: company and branch registration (alternative)
  kDireitoRelacionamento,      // "ZB" 31: accounting/managerial relationship
  kDireitoRateio,              // "ZB" 30: apportionment percentages
  kQuantidadeDireitos
};

struct PEDIDO_DIREITO {
  const char* sistema;
  LONG opcao;
};

inline constexpr std::array<PEDIDO_DIREITO, kQuantidadeDireitos> kTabelaDireitos = {{
    {"OR", 1}, {"OR", 2}, {"OR", 3}, {"OR", 4}, {"ZB", 8}, {"ZB", 33},
    {"ZB", 2}, {"ZB", 3}, {"ZB", 9}, {"ZB", 42}, {"ZB", 31}, {"ZB", 30},
}};
