// CDC: the device context the owner-drawn controls draw on: text extents, solid
// fills, texts in a rectangle with the platform's DrawText flags, focus rectangles,
// and the text and background colours. The wx view supplies one over a wxDC; tests
// supply a recorder that measures texts by a rule of their own.
//
// Also the rectangle type of the drawing and the system colours the controls use.
// REQUIRES: texts are Windows-1252 bytes.
#pragma once

#include <string_view>

#include "clientui/superficie_texto.h"  // COLORREF, RGB
#include "platform/win_types.h"

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;

  bool operator==(const RECT&) const = default;
};

// DrawText flags.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_NOPREFIX = 0x0800;

class CDC {
 public:
  virtual ~CDC() = default;
  // Width of the text in the current font.
  virtual int GetTextExtent(std::string_view texto) const = 0;
  virtual void FillSolidRect(const RECT& r, COLORREF cor) = 0;
  virtual void DrawText(std::string_view texto, const RECT& r, UINT formato) = 0;
  virtual void DrawFocusRect(const RECT& r) = 0;
  // Each returns the colour it replaces.
  virtual COLORREF SetTextColor(COLORREF cor) = 0;
  virtual COLORREF SetBkColor(COLORREF cor) = 0;
};

// System colours.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;

// The colour of the system's table (the toolkit's colours once the view set them,
// else the platform's classic defaults).
COLORREF GetSysColor(int indice);
// Sets one colour of the table (done by the view from the toolkit's settings).
void SetSysColor(int indice, COLORREF cor);
