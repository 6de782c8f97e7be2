// The main menu of VEKGUI (resource 128): "&Arquivo", "E&xibir", "&Cadastros",
// "&Movimentos", "&Relatórios" (menu_relatorios_wx.h) and "Aj&uda", with each
// command's status-bar prompt; the frame runs and enables the commands.
//
// The toolkit takes window and menu ids below 32767 only, so a command stands in
// the menu and the tool bar under IdComandoWx of its id: the budget's commands
// (32768 and up) shifted as the report menu shifts them, the class library's ones
// (about, exit, help, the status bar) under the toolkit's ids of the same meaning.
// REQUIRES: the toolkit runs; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/menu.h>

#include <array>

#include "client/ids_comandos.h"

class CMainFrameWx;

int IdComandoWx(int iComando);
// The command of a toolkit id; 0 for none.
int ComandoDoIdWx(int iIdWx);

// The commands of the menu besides the reports, in menu order.
extern const std::array<int, 24> kComandosMenu;

// The menu bar, the report menu in its place.
wxMenuBar* CriaMenuPrincipal(CMainFrameWx& quadro);
