// EscolhePasta: lets the user choose a folder, starting at the last one chosen.
//
// The last choice is kept in the current user's value "LastDirectorySearch" of
// "Software\VQ Davevuzi\Norvo Zivadadorer". The library has no window of its own: a
// program with a user interface installs the picker; without one the picker cannot be
// shown and the choice counts as cancelled.
//
// REQUIRES: DefineEscolhedorPasta is called before other threads choose folders.
#pragma once

#include <functional>
#include <string>

// Shows the picker (file-system folders only) at the initial folder; true with the
// chosen folder, false when cancelled.
using EscolhedorPasta = std::function<bool(const std::string& inicial, std::string& escolhida)>;

void DefineEscolhedorPasta(EscolhedorPasta escolhedor);

// The chosen folder, or the remembered one when none was chosen; remembered again.
std::string EscolhePasta();
