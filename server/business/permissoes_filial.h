// The branch permissions of a user, asked of the family's branch-permission
// server (slot 3 opens the user's session there, slot 8 answers the user's
// table of visible branches). One creation attempt, in any class context.
//
// A company name longer than the server's 31-character field is refused
// (E_INVALIDARG): cut, it would name another company.
#pragma once

#include <string>

#include "platform/win_types.h"
#include "server/business/tabela_permissoes_filial.h"

// 0 with the table filled, or the failing HRESULT of the creation or a call
// (the table is then left as it was).
HRESULT BuscaPermissoesFilial(const std::string& empresa, USHORT usuario, LONG numeroSecao,
                              TabelaPermissoesFilial& tabela);
