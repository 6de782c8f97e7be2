// The menu "&Relatórios" of the main frame: its ten report commands with their
// status-bar prompts, run and enabled through the frame's document.
// REQUIRES: the toolkit runs; the frame outlives nothing it binds.
#pragma once

class CMainFrameWx;
class wxMenu;

// The menu, built for the frame (which binds its commands and their enabling).
wxMenu* CriaMenuRelatorios(CMainFrameWx& quadro);
// Appends the menu to the frame's menu bar (creating the bar when there is none).
void AdicionaMenuRelatorios(CMainFrameWx& quadro);

inline constexpr const char* kTituloMenuRelatorios = "&Relatórios";

// The toolkit takes menu ids below 32767 only: the commands' ids (32823 and up)
// stand in the menu shifted by this much.
inline constexpr int kDeslocamentoIdMenu = 20000;
inline constexpr int IdMenuWx(int comando) { return comando - kDeslocamentoIdMenu; }
