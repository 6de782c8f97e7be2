// The branch permissions of a user, asked of the family's branch-permission
// server: the company, user and session identify the user's session there,
// and the answer is the user's table of visible branches.
//
// A company name longer than the server's 31-character field is refused
// (E_INVALIDARG): cut, it would name another company.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"
#include "platform/com/unknown.h"
#include "server/tabela_permissoes_filial.h"

// 0 with the table filled, or the failing HRESULT of the creation or a call.
HRESULT BuscaPermissoesFilial(const std::string& empresa, USHORT usuario, LONG numeroSecao,
                              TabelaPermissoesFilial& tabela);

// The server's interface as this system calls it, by slot. Kept out of an
// anonymous namespace: an interface there with no implementation in its file
// would be devirtualised into its pure slots.
namespace vq::server::permissao_filial {

#pragma pack(push, 2)
struct IdentificacaoPermissao {
  char szEmpresa[32];  // NUL-terminated
  USHORT iUsuario;
  LONG lNumeroSecao;
};
#pragma pack(pop)
static_assert(sizeof(IdentificacaoPermissao) == 38);
static_assert(offsetof(IdentificacaoPermissao, iUsuario) == 32);
static_assert(offsetof(IdentificacaoPermissao, lNumeroSecao) == 34);

// 3 opens the user's session, 8 answers the user's table; 4 to 7 are not called.
struct IPermissaoFilial : IUnknown {
  virtual HRESULT Inicializa(IdentificacaoPermissao identificacao) = 0;
  virtual HRESULT Slot4() = 0;
  virtual HRESULT Slot5() = 0;
  virtual HRESULT Slot6() = 0;
  virtual HRESULT Slot7() = 0;
  virtual HRESULT BuscaPermissoes(USHORT usuario, TabelaPermissoesFilial* tabela) = 0;

 protected:
  ~IPermissaoFilial() = default;
};

}  // namespace vq::server::permissao_filial
