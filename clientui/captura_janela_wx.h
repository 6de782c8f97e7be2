// A picture of a window as the screen shows it, with its child windows, saved as
// a PNG: for the demo on a virtual display and for the window tests.
// REQUIRES: the window is shown; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/window.h>

#include <string>

// Lets pending painting finish, then saves the picture; false when it could not
// be written.
bool SalvaImagemJanela(wxWindow* pJanela, const std::string& caminho);
