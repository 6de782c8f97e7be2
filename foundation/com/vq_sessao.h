// Requests to the family's session server: a text line, a 22-byte record, or the
// record with two numbers, each for a company.
//
// Each request creates the session server (InstanciaServidor with diagnostics and
// retries, class context 23), opens the company's session on it (slot 3) and
// makes its one request (slot 7, 14 or 15). The result is the creation's or the
// opening's failure, or 0 whatever the request answers.
#pragma once

#include <string>

#include "family/family_servers.h"
#include "platform/win_types.h"

// The session server's class and interface.
inline constexpr const GUID& CLSID_VQSessao = CLSID_VQZB_Sessao;
inline constexpr const GUID& IID_IVQSessao = IID_IVQZB_Sessao;

// Five 32-bit values and one 16-bit value, passed by value.
using REGISTRO_SESSAO = _REG_SESSAOPS;

// Texts are Windows-1252; the request text goes cut to its first 79 characters.
HRESULT EnviaSessaoTexto(const std::string& empresa, LONG iNumero, const std::string& texto);
HRESULT EnviaSessaoRegistro(const std::string& empresa, const REGISTRO_SESSAO& registro);
HRESULT EnviaSessaoRegistroEx(const std::string& empresa, const REGISTRO_SESSAO& registro, LONG iValor1,
                              LONG iValor2);
