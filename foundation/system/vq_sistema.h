// Information about this machine and its user, and small conversions that the
// family's programs share: addresses, user name, new GUID texts, font heights and
// weight units.
#pragma once

#include <string>

#include "platform/win_types.h"

// This host's IPv4 addresses joined by "  ,  "; "" when the host cannot be looked up.
// When asked, *nome_maquina receives the host name (at most 256 characters).
std::string GetEnderecosIP(std::string* nome_maquina = nullptr);

// The name of the user the program runs as (at most 259 characters).
std::string GetNomeUsuarioWindows();

// A new GUID in its 36-character upper-case text form, without braces; "" on failure.
std::string NovoGUIDTexto();

// The negative font height in device units for a size in points, on a device with
// that many vertical pixels per logical inch: -(points * pixels / 72, rounded).
int AlturaFonte(int iPixelsPorPolegadaY, int iPontos);
