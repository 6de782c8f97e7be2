// CVQJanelasX11: the display's top-level windows for the process manager
// (process_manager.h), through the X11 protocol (Xlib).
//
// With a window manager that keeps the EWMH client list, the windows are that
// list, and activation asks the manager (_NET_ACTIVE_WINDOW, which also
// restores a minimised window) besides raising the window. Without one (a bare
// virtual display), the windows are the root window's mapped-or-not children
// that are not override-redirect, and activation raises the window and gives
// it the input focus itself. A window's process is its _NET_WM_PID; its owner
// its WM_TRANSIENT_FOR; its title _NET_WM_NAME or WM_NAME.
//
// Built with the views because it needs the display's library. Each call
// opens its own connection to the display named by DISPLAY.
#pragma once

#include "clientui/process_manager.h"

class CVQJanelasX11 : public CVQJanelasSistema {
 public:
  std::vector<JANELA_SISTEMA> JanelasDeTopo() override;
  bool Restaura(std::uint64_t janela) override;
  bool Ativa(std::uint64_t janela) override;

  // Installs one as the process's windows (DefineJanelasSistema).
  static void Instala();
};
