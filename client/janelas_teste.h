// For VEKGUI's window tests: the shown top-level window of a name, and a button
// pressed as a click would press it.
// REQUIRES: a display; include in window tests only.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/window.h>

namespace vq::client_test {

inline wxWindow* Janela(const char* nome) {
  for (wxWindow* w : wxTopLevelWindows)
    if (w->GetName() == nome && w->IsShown()) return w;
  return nullptr;
}

inline void Clica(wxWindow* dialogo, int id) {
  wxCommandEvent e(wxEVT_BUTTON, id);
  e.SetEventObject(dialogo->FindWindow(id));
  dialogo->GetEventHandler()->ProcessEvent(e);
}

}  // namespace vq::client_test
