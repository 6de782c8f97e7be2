// Result codes of the family's stand-ins beyond the platform's own.
#pragma once

#include "platform/win_types.h"

namespace vq::family {

// The company is not registered, or its registration names no data folder.
inline constexpr HRESULT kEmpresaNaoCadastrada = MakeHresult(0x8004D001);
// The company's fixture files could not be read (the call log holds the message).
inline constexpr HRESULT kDadosInvalidos = MakeHresult(0x8004D002);
// A method was called before the object's session was opened.
inline constexpr HRESULT kSessaoNaoAberta = MakeHresult(0x8004D003);
// The chart holds no such account.
inline constexpr HRESULT kContaInexistente = MakeHresult(0x8004D004);
// The company has no such branch.
inline constexpr HRESULT kFilialInexistente = MakeHresult(0x8004D005);
// The company has no such user.
inline constexpr HRESULT kUsuarioInexistente = MakeHresult(0x8004D006);
// No such record (a plan, a plan account, a list position).
inline constexpr HRESULT kRegistroInexistente = MakeHresult(0x8004D007);
// An entry file of the accounting module could not be read.
inline constexpr HRESULT kArquivoIlegivel = MakeHresult(0x8004D008);

}  // namespace vq::family
