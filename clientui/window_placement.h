// WINDOWPLACEMENT: a window's placement as the platform records it (after its
// length: flags, show command, minimised and maximised positions, the normal
// rectangle), and its profile text: ten decimal numbers separated by commas, in
// the format "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d". A text is read when it begins with
// ten numbers in that format; what follows them is not looked at.
#pragma once

#include <optional>
#include <string>

#include "platform/process.h"  // SW_HIDE, SW_SHOWNORMAL, SW_SHOW
#include "platform/win_types.h"

inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// Show commands beside those of process.h.

inline constexpr UINT SW_SHOWMINIMIZED = 2;
inline constexpr UINT SW_SHOWMAXIMIZED = 3;
inline constexpr UINT SW_MINIMIZE = 6;
inline constexpr UINT SW_SHOWMINNOACTIVE = 7;
inline constexpr UINT SW_RESTORE = 9;

struct POINT_JANELA {
  LONG x;
  LONG y;
};
struct RECT_JANELA {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT_JANELA ptMinPosition;
  POINT_JANELA ptMaxPosition;
  RECT_JANELA rcNormalPosition;
};

// The text of the ten fields. It may exceed the 67 characters of the old buffer
// for extreme coordinates; it is written whole, never cut.
std::string TextoPlacement(const WINDOWPLACEMENT& wp);
// The placement of a text that begins with ten numbers (length set), else none.
std::optional<WINDOWPLACEMENT> LePlacement(const std::string& texto);
