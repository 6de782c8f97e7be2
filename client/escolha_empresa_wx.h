// The company picker's window: the program installs it as the family's company
// chooser, so that "&Abrir Empresa..." and a start without -E show the companies
// registered on this machine and let the user pick one and give the user code.
// REQUIRES: the toolkit is running; user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

// Shows the companies (Windows-1252 names); true with the choice, false on cancel.
bool EscolheEmpresa(const std::vector<std::string>& empresas, std::string* pEscolhida, WORD* piUsuario);

// Installs EscolheEmpresa as the family's company chooser.
void InstalaEscolhaEmpresa();
