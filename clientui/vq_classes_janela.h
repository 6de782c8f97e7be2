// The window classes of the client library and the process-wide table where they
// are registered: "WNDBMPANIMATE" (the status bar's animation window) and
// "VQ_TOOLTIP_WND" (the tooltip window). The toolkit creates windows by type, not
// by class name; the table keeps what a window of the class takes on when it is
// created (style bits, cursor, background colour).
//
// Registering a name that the table holds already leaves the first record alone.
// Safe from any thread.
#pragma once

#include <optional>
#include <string>

#include "platform/win_types.h"

inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

// System colour indexes (the background brush is the index + 1).
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_BTNFACE = 15;

enum class CursorClasse { kSeta };

struct VQ_CLASSE_JANELA {
  std::string nome;
  UINT estilo;
  CursorClasse cursor;
  int iPincelFundo;  // system colour index + 1
};

// TRUE when the class was added; FALSE when the name was registered before.
BOOL RegistraClasse(const VQ_CLASSE_JANELA& classe);
// The registered class of that name (compared with case, as the toolkit does not
// fold it), if any.
std::optional<VQ_CLASSE_JANELA> ClasseRegistrada(const std::string& nome);

inline const char* const kClasseAnimacao = "WNDBMPANIMATE";
inline const char* const kClasseDica = "VQ_TOOLTIP_WND";

// Registers the animation window's class, then the tooltip window's.
void RegistraClassesJanela();
