// Requests to the family's session server: a text line, a 22-byte record, or the
// record with two numbers, each for a company.
//
// Each request creates the session server, opens the company's session on it and
// makes its one request; the result is the creation's or the opening's failure, or 0
// whatever the request answers. Until the COM runtime is in place every request
// answers E_NOTIMPL.
#pragma once

#include <string>

#include "platform/win_types.h"

// The session server's class and interface.
inline constexpr GUID CLSID_VQSessao = {0x5D91C3AE, 0xE84B, 0x4F26, {0xB7, 0xC0, 0x36, 0x2F, 0x1D, 0x9E, 0x8A, 0x54}};
inline constexpr GUID IID_IVQSessao = {0x5D91C3AD, 0xE84B, 0x4F26, {0xB7, 0xC0, 0x36, 0x2F, 0x1D, 0x9E, 0x8A, 0x54}};

#pragma pack(push, 1)
// Five 32-bit values and one 16-bit value, passed by value.
struct REGISTRO_SESSAO {
  LONG iValor[5];
  SHORT iValor16;
};
#pragma pack(pop)
static_assert(sizeof(REGISTRO_SESSAO) == 22);

// The text goes cut to its first 79 characters.
HRESULT EnviaSessaoTexto(const std::string& empresa, LONG iNumero, const std::string& texto);
HRESULT EnviaSessaoRegistro(const std::string& empresa, const REGISTRO_SESSAO& registro);
HRESULT EnviaSessaoRegistroEx(const std::string& empresa, const REGISTRO_SESSAO& registro, LONG iValor1,
                              LONG iValor2);
