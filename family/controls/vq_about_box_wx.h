// The control library's about box on the toolkit: a modal dialog with the
// program's title, its module and the family's name, and OK.
// REQUIRES: user-interface thread; the toolkit is running.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/window.h>

#include <string>

// Shows the about box of the program (title and module code Windows-1252).
void VQAboutBox(const std::string& titulo, const std::string& modulo, UINT iIcone, wxWindow* pDono = nullptr);
