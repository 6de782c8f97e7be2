// The resources of VEKGUI: the form's background picture (500 x 227 PNG with
// transparency). Their bytes are drawn and compiled in at build time.
#pragma once

inline constexpr unsigned kIdImagemFundo = 145;
inline constexpr const char* kTipoImagemFundo = "PNG";

// Makes the resources known to the resource table; called once at start-up.
void RegistraRecursosVekgui();
